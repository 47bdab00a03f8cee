#include "first_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <open3d/visualization/visualizer/ViewControl.h>

namespace vexmira {

using open3d::geometry::AxisAlignedBoundingBox;
using open3d::visualization::ViewControl;

namespace {

// How far the box reaches along Z beyond points that all lie in one place.
// The builders put such points at the origin, where this reach keeps its
// depth in single precision.
constexpr double kSpotReach = 0.5;

// A spot's centre keeps half a spot and one pixel more from each edge, so
// that no spot touches the edge whichever way its drawing rounds.
constexpr double kSlackPixels = 2.0;

// Tangent of half Open3D's vertical field of view after a reset.
double TanHalfFieldOfView() {
    return std::tan(ViewControl::FIELD_OF_VIEW_DEFAULT / 2 * EIGEN_PI / 180);
}

// The share of the window's half side, from its middle, in which a spot's
// centre keeps the spot wholly inside. A window no wider than a spot and its
// spare pixels cannot hold one whole; there only the centre is kept inside.
double ShareForSpots(int side, double spotSide) {
    const double margin = spotSide + kSlackPixels;  // both edges
    return side > margin ? 1 - margin / side : 1;
}

}  // namespace

FirstView::FirstView(int windowWidth, int windowHeight, double spotSide)
    : reachX_(ShareForSpots(windowWidth, spotSide) * TanHalfFieldOfView() * windowWidth /
              windowHeight),
      reachY_(ShareForSpots(windowHeight, spotSide) * TanHalfFieldOfView()),
      min_(Eigen::Vector3d::Constant(std::numeric_limits<double>::infinity())),
      max_(-min_),
      support_(Eigen::Vector4d::Constant(-std::numeric_limits<double>::infinity())) {}

void FirstView::TakeCloud(const std::vector<Eigen::Vector3d>& points) {
    // Accumulated in locals, which the compiler keeps in registers.
    Eigen::Vector3d min = min_;
    Eigen::Vector3d max = max_;
    Eigen::Vector4d support = support_;
    for (const Eigen::Vector3d& p : points) {
        min = min.cwiseMin(p);
        max = max.cwiseMax(p);
        const double acrossX = p.x() / reachX_;
        const double acrossY = p.y() / reachY_;
        support = support.cwiseMax(Eigen::Vector4d(p.z() + acrossX, p.z() - acrossX,
                                                   p.z() + acrossY, p.z() - acrossY));
    }
    min_ = min;
    max_ = max;
    support_ = support;
}

AxisAlignedBoundingBox FirstView::ViewBox() const {
    if (!HasPoints()) return AxisAlignedBoundingBox();
    AxisAlignedBoundingBox box(min_, max_);
    if (box.min_bound_.z() == box.max_bound_.z()) {
        // All points at one height leave the height colouring no range:
        // depth along Z of the largest extent shows them in the middle
        // colour of the scale.
        const double extent = box.GetMaxExtent();
        const double reach = extent > 0 ? extent / 2 : kSpotReach;
        box.min_bound_.z() -= reach;
        box.max_bound_.z() += reach;
    }

    // The eye lies on the +Z side of the centre c, at a distance d. A point p
    // is at depth d - (p.z - c.z) in front of it, and its spot lies inside
    // when |p.x - c.x| <= reachX * depth and |p.y - c.y| <= reachY * depth.
    // So d must be at least p.z - c.z + |p.x - c.x| / reachX, and the same
    // along Y, for every p: the supports give the largest of these.
    const Eigen::Vector3d c = box.GetCenter();
    const double needed = std::max({support_[0] - c.z() - c.x() / reachX_,
                                    support_[1] - c.z() + c.x() / reachX_,
                                    support_[2] - c.z() - c.y() / reachY_,
                                    support_[3] - c.z() + c.y() / reachY_});
    // Open3D puts the eye at the zoom times the largest extent over the
    // tangent of half the field of view.
    const double extentNeeded = needed * TanHalfFieldOfView() / ViewControl::ZOOM_DEFAULT;
    if (extentNeeded > box.GetMaxExtent()) {
        box.min_bound_.x() = c.x() - extentNeeded / 2;
        box.max_bound_.x() = c.x() + extentNeeded / 2;
    }
    return box;
}

}  // namespace vexmira
