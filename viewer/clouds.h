// Turning the host's buffers into point clouds. These builders only append
// to a cloud they are given, so the viewer frame can hand them the very
// object that the visualizer will share, and tests can run them without a
// window.
#ifndef VEXMIRA_CLOUDS_H
#define VEXMIRA_CLOUDS_H

#include <cstdint>

#include <open3d/geometry/PointCloud.h>

#include "vexmira.h"

namespace vexmira {

// A height at or below this value marks a pixel without data.
constexpr std::int32_t kNoDataLimit = -1000000000;
// A height times this factor is the point's Z.
constexpr double kHeightScale = 1e-5;
// Record colour channels are 0..255; the viewer reads colours on 0..1.
constexpr double kColorChannelMax = 255.0;

struct HeightImage {
    const std::int32_t* heights;  // rows one after another, no gap
    std::int32_t width;           // values per row
    std::int32_t height;          // rows
    double pitchRow;              // row index to X
    double pitchCol;              // column index to Y
};

// Appends one point per sampled pixel that has data: every `step`-th row,
// and within it every `step`-th column, both from 0. The row gives X, the
// column Y, the height times kHeightScale Z. `step` must be at least 1.
void AppendHeightPoints(const HeightImage& image, std::int32_t step,
                        open3d::geometry::PointCloud& cloud);

// Walks consecutive groups of records, one group per call. Each group is
// sampled from its own first record; a count of 0 or below is an empty
// group. Records the step passes over are not read.
class GroupScanner {
public:
    // `step` must be at least 1; `counts` holds one entry per group scanned.
    GroupScanner(const Point3DRecord* records, const std::int32_t* counts, std::int32_t step);

    // Appends the next group's sampled positions to `cloud`, and the colour
    // of each sampled record that has one.
    void ScanNextGroup(open3d::geometry::PointCloud& cloud);

private:
    const Point3DRecord* records_;
    const std::int32_t* counts_;
    std::int32_t step_;
    std::int64_t nextGroup_ = 0;
    std::int64_t nextFirstRecord_ = 0;
};

}  // namespace vexmira

#endif
