// The two exports: check the arguments, then run the viewer frame with the
// matching cloud builder.
#include "vexmira.h"

#include <exception>

#include "clouds.h"
#include "viewer_frame.h"

namespace {

bool AnyGroupHasRecords(const std::int32_t* groupCounts, std::int32_t groupCount) {
    for (std::int32_t k = 0; k < groupCount; ++k) {
        if (groupCounts[k] > 0) return true;
    }
    return false;
}

// The library's boundary: a standard exception (memory running out, say)
// ends the call with -1, everything released on the way out; exceptions of
// other types pass to the host.
template <typename Show>
std::int32_t ResultOf(const Show& show) {
    try {
        return show();
    } catch (const std::exception&) {
        return vexmira::kFailed;
    }
}

}  // namespace

// A step below 1 would never advance or would walk backwards out of the
// buffers, and a null buffer that would be read cannot be: both are refused
// before any window opens.
extern "C" VXM_API int32_t TessivImage(const int32_t* heights, int32_t width, int32_t height,
                                       double pitchRow, double pitchCol, int32_t step,
                                       int32_t windowWidth, int32_t windowHeight,
                                       int32_t windowLeft, int32_t windowTop) {
    using namespace vexmira;
    if (step < 1) return kFailed;
    if (heights == nullptr && width > 0 && height > 0) return kFailed;

    const HeightImage image{heights, width, height, pitchRow, pitchCol};
    return ResultOf([&] {
        return RunViewerFrame({windowWidth, windowHeight, windowLeft, windowTop}, 1,
                              [&](open3d::geometry::PointCloud& cloud) {
                                  AppendHeightPoints(image, step, cloud);
                              });
    });
}

extern "C" VXM_API int32_t TessivPoint(const Point3DRecord* points, const int32_t* groupCounts,
                                       int32_t groupCount, int32_t step,
                                       int32_t windowWidth, int32_t windowHeight,
                                       int32_t windowLeft, int32_t windowTop) {
    using namespace vexmira;
    if (step < 1) return kFailed;
    if (groupCounts == nullptr && groupCount > 0) return kFailed;
    if (points == nullptr && AnyGroupHasRecords(groupCounts, groupCount)) return kFailed;

    GroupScanner scanner(points, groupCounts, groupCount, step);
    return ResultOf([&] {
        return RunViewerFrame({windowWidth, windowHeight, windowLeft, windowTop}, groupCount,
                              [&](open3d::geometry::PointCloud& cloud) {
                                  scanner.ScanNextGroup(cloud);
                              });
    });
}
