// The view a window opens with, decided from the clouds once all are built.
//
// Open3D derives its whole view from one box: it looks down -Z at the box's
// centre, from as far as makes the box's largest extent fill a fixed share
// of the vertical field of view at the centre's depth, and it colours
// uncoloured points by where they lie in the box's Z range. Its own box, the
// one around the clouds, fails in two ways:
// - Points nearer the eye than the centre, and points beyond the sides of a
//   window narrower than tall, can fall outside the window.
// - A cloud without volume (one point, points in one plane) counts as empty:
//   Open3D drops it from the box or lets it replace the others, so the view
//   and the colours would depend on how the points are grouped.
// So the view is given a box of our own: the one around all points, whatever
// cloud each is in; given depth along Z only where all of them lie at one
// height, since a box without depth gives the height colouring no range and
// it paints black; and widened along X, about its centre, just as far as
// puts the eye where every point's spot lies wholly inside the window.
// Widening along X keeps the centre, the direction and the Z range, so the
// picture only moves back; and since the view is still Open3D's view of a
// box, its wheel zooms from it and its reset key brings back this same view.
#ifndef VEXMIRA_FIRST_VIEW_H
#define VEXMIRA_FIRST_VIEW_H

#include <vector>

#include <Eigen/Core>
#include <open3d/geometry/BoundingVolume.h>

namespace vexmira {

class FirstView {
public:
    // The window's drawing area in pixels, and the side of the square spot
    // that each point is drawn as.
    FirstView(int windowWidth, int windowHeight, double spotSide);

    // Takes in one cloud's points, in one pass.
    void TakeCloud(const std::vector<Eigen::Vector3d>& points);

    // The bounds start crossed, lowest above highest, until a point comes.
    bool HasPoints() const { return min_.x() <= max_.x(); }

    // The box to hand the view, once every cloud is taken in. Without points
    // it is the empty box.
    open3d::geometry::AxisAlignedBoundingBox ViewBox() const;

private:
    // Reach of the eye's view, per unit of depth, to where a spot's centre
    // may lie: across the window (X) and up it (Y).
    double reachX_;
    double reachY_;
    Eigen::Vector3d min_;
    Eigen::Vector3d max_;
    // The largest of z + x / reachX, z - x / reachX, z + y / reachY and
    // z - y / reachY over all points. From them, once the centre is known,
    // follows how far from it the eye must be for every point to show.
    Eigen::Vector4d support_;
};

}  // namespace vexmira

#endif
