#include "viewer_frame.h"

#include <memory>
#include <vector>

#include <open3d/geometry/BoundingVolume.h>
#include <open3d/visualization/visualizer/RenderOption.h>
#include <open3d/visualization/visualizer/ViewControl.h>
#include <open3d/visualization/visualizer/Visualizer.h>

namespace vexmira {

using open3d::geometry::AxisAlignedBoundingBox;
using open3d::geometry::PointCloud;
using CloudList = std::vector<std::shared_ptr<PointCloud>>;

namespace {

// How far the view's box reaches along Z beyond points that all lie in one
// place. The builders put such points at the origin, where this reach keeps
// its depth in single precision.
constexpr double kSpotReach = 0.5;

bool SideAccepted(std::int32_t side) { return side >= kMinWindowSide && side <= kMaxWindowSide; }

// Open3D takes a box without volume (one point, points in one plane) for an
// empty one, which it drops from the view or lets replace the others: points
// then fall outside the view, or the height colouring gets no range and
// paints them black. So where a cloud has no volume, the view is fitted to
// the box around all points, reaching along Z by half its largest extent.
void FitViewWhereCloudsHaveNoVolume(open3d::visualization::Visualizer& visualizer,
                                    const CloudList& clouds) {
    AxisAlignedBoundingBox around;
    bool anyPoint = false;
    bool anyWithoutVolume = false;
    for (const auto& cloud : clouds) {
        if (cloud->points_.empty()) continue;
        const AxisAlignedBoundingBox box = cloud->GetAxisAlignedBoundingBox();
        anyWithoutVolume = anyWithoutVolume || box.IsEmpty();
        if (anyPoint) {
            around.min_bound_ = around.min_bound_.cwiseMin(box.min_bound_);
            around.max_bound_ = around.max_bound_.cwiseMax(box.max_bound_);
        } else {
            around = box;
            anyPoint = true;
        }
    }
    if (!anyWithoutVolume) return;

    const double extent = around.GetMaxExtent();
    const double reach = extent > 0 ? extent / 2 : kSpotReach;
    around.min_bound_.z() -= reach;
    around.max_bound_.z() += reach;
    open3d::visualization::ViewControl& view = visualizer.GetViewControl();
    view.ResetBoundingBox();
    view.FitInGeometry(around);  // a cleared box takes the one given as it is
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
    // are never copied; resetting the bounding box on every add makes the
    // first view take in all clouds.
    for (const auto& cloud : clouds) {
        fillNext(*cloud);
        visualizer.AddGeometry(cloud, true);
    }
    FitViewWhereCloudsHaveNoVolume(visualizer, clouds);

    visualizer.GetRenderOption().background_color_ = Eigen::Vector3d::Zero();
    visualizer.Run();
    clouds.clear();
    return kShown;
}

}  // namespace vexmira
