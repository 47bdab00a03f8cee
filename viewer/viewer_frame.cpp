#include "viewer_frame.h"

#include <memory>
#include <vector>

#include <open3d/visualization/visualizer/RenderOption.h>
#include <open3d/visualization/visualizer/ViewControl.h>
#include <open3d/visualization/visualizer/Visualizer.h>

#include "first_view.h"

namespace vexmira {

using open3d::geometry::PointCloud;
using CloudList = std::vector<std::shared_ptr<PointCloud>>;

namespace {

bool SideAccepted(std::int32_t side) { return side >= kMinWindowSide && side <= kMaxWindowSide; }

// Gives the view the box that FirstView decides from all clouds; a scene
// without points keeps Open3D's view.
void DecideFirstView(open3d::visualization::Visualizer& visualizer, const CloudList& clouds) {
    open3d::visualization::ViewControl& view = visualizer.GetViewControl();
    FirstView firstView(view.GetWindowWidth(), view.GetWindowHeight(),
                        visualizer.GetRenderOption().point_size_);
    for (const auto& cloud : clouds) firstView.TakeCloud(cloud->points_);
    if (!firstView.HasPoints()) return;
    view.ResetBoundingBox();
    view.FitInGeometry(firstView.ViewBox());  // a cleared box takes the one given as it is
    view.Reset();
}

}  // namespace

std::int32_t RunViewerFrame(const WindowPlacement& placement, std::int32_t cloudCount,
                            const CloudFiller& fillNext) {
    if (!SideAccepted(placement.width) || !SideAccepted(placement.height)) return kFailed;
    // Declared before the clouds, so the clouds are released first and the
    // visualizer, with its window and its shares of the clouds, last; also
    // when an exception leaves.
    open3d::visualization::Visualizer visualizer;
    // Without a window the visualizer has no render option or view, and
    // touching either crashes: give up before anything else is done.
    if (!visualizer.CreateVisualizerWindow(kWindowTitle, placement.width, placement.height,
                                           placement.left, placement.top, true)) {
        return kFailed;
    }
    if (cloudCount < 0) return kFailed;

    CloudList clouds;
    clouds.reserve(static_cast<std::size_t>(cloudCount));
    for (std::int32_t k = 0; k < cloudCount; ++k) {
        clouds.push_back(std::make_shared<PointCloud>());
    }
    // Each cloud is built in the object the viewer will share, so the points
    // are never copied.
    for (const auto& cloud : clouds) {
        fillNext(*cloud);
        visualizer.AddGeometry(cloud, true);
    }
    DecideFirstView(visualizer, clouds);

    visualizer.GetRenderOption().background_color_ = Eigen::Vector3d::Zero();
    visualizer.Run();
    clouds.clear();
    return kShown;
}

}  // namespace vexmira
