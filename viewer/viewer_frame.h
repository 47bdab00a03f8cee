// The window frame that both exports run: create the window, build and add
// the clouds one by one, black background, blocking event loop, teardown.
#ifndef VEXMIRA_VIEWER_FRAME_H
#define VEXMIRA_VIEWER_FRAME_H

#include <cstdint>
#include <functional>

#include <open3d/geometry/PointCloud.h>

namespace vexmira {

constexpr char kWindowTitle[] = "3D_SHOW_WINDOWS";
constexpr std::int32_t kShown = 0;
constexpr std::int32_t kFailed = -1;

// The window's width and height, in pixels, lie within these bounds. Below 1
// the window system refuses or aborts the process; X keeps sizes in 16 bits,
// and far above the bound a size wraps or ends the process from inside X.
// On Mesa's software renderer a window draws only while its colour buffer,
// its sides rounded up to 64, holds at most 2^27 pixels (8192 x 16384 and
// 11584 x 11584 draw, 11585 x 11585 stays black); every size within this
// bound draws. Positions are not limited.
constexpr std::int32_t kMinWindowSide = 1;
constexpr std::int32_t kMaxWindowSide = 8192;

struct WindowPlacement {
    std::int32_t width;
    std::int32_t height;
    std::int32_t left;
    std::int32_t top;
};

// Fills the next cloud, which starts empty; called once per cloud, in order.
using CloudFiller = std::function<void(open3d::geometry::PointCloud&)>;

// Opens the window, makes `cloudCount` empty clouds, fills each one in turn
// and hands it to the viewer before the next is filled, then runs the
// window until the user closes it. Returns kShown then; kFailed, before any
// window is created, for a width or height outside kMinWindowSide to
// kMaxWindowSide; kFailed when the window cannot be created or for a negative
// `cloudCount`. An exception (memory running out while a cloud is filled,
// say) leaves after the clouds and the window are released.
std::int32_t RunViewerFrame(const WindowPlacement& placement, std::int32_t cloudCount,
                            const CloudFiller& fillNext);

}  // namespace vexmira

#endif
