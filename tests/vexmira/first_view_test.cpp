// The first view's box, without a window: handed to Open3D's own view
// control, whose camera is then read back, it must put every point's spot
// inside the window with a pixel to spare, keep the centre and the Z range
// of the points' box, and move the eye back no further than that needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <open3d/camera/PinholeCameraParameters.h>
#include <open3d/visualization/visualizer/RenderOption.h>
#include <open3d/visualization/visualizer/ViewControl.h>

#include "first_view.h"

namespace {

using Eigen::Vector3d;
using open3d::geometry::AxisAlignedBoundingBox;
using open3d::visualization::ViewControl;
using vexmira::FirstView;
using Cloud = std::vector<Vector3d>;

const double kSpotSide = open3d::visualization::RenderOption().point_size_;

struct Window {
    int width, height;
};

// Where Open3D's camera puts a point: its pixel, with (0, 0) the middle of
// the top-left pixel.
class Camera {
public:
    Camera(const AxisAlignedBoundingBox& box, Window window) {
        ViewControl view;
        view.Reset();
        view.ChangeWindowSize(window.width, window.height);
        view.ResetBoundingBox();
        view.FitInGeometry(box);
        view.Reset();
        EXPECT_TRUE(view.ConvertToPinholeCameraParameters(parameters_));
        eye_ = view.GetEye().cast<double>();
    }

    Eigen::Vector2d Pixel(const Vector3d& point) const {
        const Eigen::Vector4d seen = parameters_.extrinsic_ * point.homogeneous();
        const Eigen::Vector3d projected = parameters_.intrinsic_.intrinsic_matrix_ * seen.head<3>();
        return projected.head<2>() / projected.z();
    }
    const Vector3d& Eye() const { return eye_; }

private:
    open3d::camera::PinholeCameraParameters parameters_;
    Vector3d eye_;
};

// How far, in pixels, the spot of `point` stays inside the window: from its
// edge nearest a window edge to that window edge (negative: it crosses it).
double SpotClearance(const Camera& camera, const Vector3d& point, Window window) {
    const Eigen::Vector2d pixel = camera.Pixel(point);
    const double toEdge = std::min({pixel.x() + 0.5, window.width - 0.5 - pixel.x(),
                                    pixel.y() + 0.5, window.height - 0.5 - pixel.y()});
    return toEdge - kSpotSide / 2;
}

// The box around all points.
AxisAlignedBoundingBox BoxAround(const std::vector<Cloud>& clouds) {
    Cloud all;
    for (const Cloud& cloud : clouds) all.insert(all.end(), cloud.begin(), cloud.end());
    return AxisAlignedBoundingBox::CreateFromPoints(all);
}

Cloud Cube(const Vector3d& corner, int side) {
    Cloud cloud;
    for (int k = 0; k < side * side * side; ++k) {
        cloud.push_back(corner + Vector3d(k % side, k / side % side, k / (side * side)));
    }
    return cloud;
}

// A `rows` x `cols` grid 1 apart from (0, 0), heights from `height`.
template <typename Height>
Cloud Grid(int rows, int cols, const Height& height) {
    Cloud cloud;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) cloud.emplace_back(row, col, height(row, col));
    }
    return cloud;
}

// A V-shaped row of 12 points in the upright plane X = 0, as a height image
// shows when its rows are 0 apart: its ends stand highest, nearest the eye.
Cloud UprightV() {
    Cloud cloud;
    for (int col = 0; col < 12; ++col) cloud.emplace_back(0, col, std::abs(2 * col - 11));
    return cloud;
}

struct Scene {
    std::string name;
    std::vector<Cloud> clouds;
};

std::vector<Scene> Scenes() {
    return {
        {"7-cube", {Cube({0, 0, 0}, 7)}},
        {"two cubes 1000 apart", {Cube({0, 0, 0}, 7), Cube({1000, 1000, 1000}, 7)}},
        {"7x7 grid with one raised point",
         {Grid(7, 7, [](int row, int col) { return row == 0 && col == 0 ? 6.0 : 0.0; })}},
        {"12x10 sloped grid", {Grid(10, 12, [](int row, int col) { return row * 0.5 + col * 0.3; })}},
        {"low wide hill",
         {Grid(40, 40, [](int row, int col) { return 0.5 * std::sin(row * 0.3) * std::cos(col * 0.2); })}},
        {"tall column", {Grid(2, 2, [](int, int) { return 0.0; }), Cube({0, 0, 0}, 2),
                         Grid(2, 2, [](int, int) { return 40.0; })}},
        {"upright V", {UprightV()}},
        {"flat grid far from the origin",
         {Grid(8, 8, [](int, int) { return 0.0; }), Cloud{Vector3d(5e3, -5e3, 0)}}},
        {"one point", {Cloud{Vector3d(0.5, -2, 3)}}},
        {"empty clouds around a cube", {{}, Cube({-3, -3, -3}, 7), {}}},
    };
}

// 7 and 8 wide: the narrowest windows without and with room for whole spots.
const Window kWindows[] = {{480, 360}, {360, 480}, {800, 120}, {120, 800}, {100, 800},
                           {8192, 8192}, {8192, 9}, {9, 8192}, {8, 601}, {7, 601},
                           {1, 1}, {4, 3}};

// A window wider and taller than a spot and its spare pixels: room for
// every spot whole. In a smaller one only the spots' centres lie inside.
bool SpotsFit(Window window) {
    return window.width > kSpotSide + 2 && window.height > kSpotSide + 2;
}

FirstView TakingIn(const std::vector<Cloud>& clouds, Window window) {
    FirstView firstView(window.width, window.height, kSpotSide);
    for (const Cloud& cloud : clouds) firstView.TakeCloud(cloud);
    return firstView;
}

TEST(FirstView, EverySpotLiesInsideWithAPixelToSpare) {
    for (const Scene& scene : Scenes()) {
        for (const Window window : kWindows) {
            SCOPED_TRACE(scene.name + " in " + std::to_string(window.width) + " x " +
                         std::to_string(window.height));
            const FirstView firstView = TakingIn(scene.clouds, window);
            ASSERT_TRUE(firstView.HasPoints());
            const Camera camera(firstView.ViewBox(), window);
            const double needed = SpotsFit(window) ? 1.0 : -kSpotSide / 2;
            double least = std::numeric_limits<double>::infinity();
            for (const Cloud& cloud : scene.clouds) {
                for (const Vector3d& point : cloud) {
                    least = std::min(least, SpotClearance(camera, point, window));
                }
            }
            EXPECT_GE(least, needed - 1e-6);
        }
    }
}

// Where Open3D's view of the points' box already shows every spot, the box
// is that box. Where it does not, the box has the same centre and Z range,
// and the eye moves back just until the tightest spot has its spare pixel.
// Points that all lie at one height are given depth, so they are left out.
TEST(FirstView, KeepsOpenThreeDsViewOrMovesTheEyeBackJustEnough) {
    for (const Scene& scene : Scenes()) {
        const AxisAlignedBoundingBox around = BoxAround(scene.clouds);
        if (around.min_bound_.z() == around.max_bound_.z()) continue;
        for (const Window window : kWindows) {
            if (!SpotsFit(window)) continue;
            SCOPED_TRACE(scene.name + " in " + std::to_string(window.width) + " x " +
                         std::to_string(window.height));
            const AxisAlignedBoundingBox box = TakingIn(scene.clouds, window).ViewBox();

            const Camera ownView(around, window);
            double leastInOwnView = std::numeric_limits<double>::infinity();
            double least = std::numeric_limits<double>::infinity();
            const Camera camera(box, window);
            for (const Cloud& cloud : scene.clouds) {
                for (const Vector3d& point : cloud) {
                    leastInOwnView = std::min(leastInOwnView, SpotClearance(ownView, point, window));
                    least = std::min(least, SpotClearance(camera, point, window));
                }
            }
            if (leastInOwnView >= 1.0) {
                EXPECT_EQ(box.min_bound_, around.min_bound_);
                EXPECT_EQ(box.max_bound_, around.max_bound_);
                continue;
            }
            EXPECT_NEAR((box.GetCenter() - around.GetCenter()).norm(), 0.0,
                        1e-12 * around.GetMaxExtent());
            EXPECT_EQ(box.min_bound_.z(), around.min_bound_.z());
            EXPECT_EQ(box.max_bound_.z(), around.max_bound_.z());
            EXPECT_GT(camera.Eye().z(), ownView.Eye().z());
            EXPECT_NEAR(least, 1.0, 1e-6);
        }
    }
}

// `points` in clouds of their own by `key`: the points of a cloud share it.
template <typename Key>
std::vector<Cloud> SplitBy(const Cloud& points, const Key& key) {
    std::map<decltype(key(points.front())), Cloud> parts;
    for (const Vector3d& point : points) parts[key(point)].push_back(point);
    std::vector<Cloud> clouds;
    for (auto& part : parts) clouds.push_back(std::move(part.second));
    return clouds;
}

// The box follows from the points alone: the same points as one cloud, as
// flat layers, as upright rows or columns, one cloud per point, or with a
// point inside their box in a cloud of its own, give the very same box, and
// so the same view and the same height colours.
TEST(FirstView, TheBoxDependsOnThePointsAloneNotOnHowTheyAreGrouped) {
    struct PointSet {
        std::string name;
        Cloud points;
        Vector3d inside;  // a point within their box that needs no more room
    } sets[] = {
        {"7-cube", Cube({0, 0, 0}, 7), {3.5, 3.5, 6}},
        {"12x10 sloped grid", Grid(10, 12, [](int row, int col) { return row * 0.5 + col * 0.3; }),
         {4.5, 5.5, 3}},
        {"upright V", UprightV(), {0, 5.5, 6}},
        {"flat grid", Grid(8, 8, [](int, int) { return 2.0; }), {3.5, 3.5, 2}},
    };
    const auto layers = [](const Cloud& points) {
        return SplitBy(points, [](const Vector3d& p) { return p.z(); });
    };
    const auto rows = [](const Cloud& points) {
        return SplitBy(points, [](const Vector3d& p) { return p.x(); });
    };
    const auto columns = [](const Cloud& points) {
        return SplitBy(points, [](const Vector3d& p) { return std::make_pair(p.x(), p.y()); });
    };
    const auto onePerPoint = [](const Cloud& points) {
        return SplitBy(points, [](const Vector3d& p) { return std::make_tuple(p.x(), p.y(), p.z()); });
    };
    for (const PointSet& set : sets) {
        const std::vector<std::pair<std::string, std::vector<Cloud>>> groupings = {
            {"layers", layers(set.points)},
            {"rows", rows(set.points)},
            {"columns", columns(set.points)},
            {"one per point", onePerPoint(set.points)},
            {"with a point inside", {set.points, {set.inside}}},
        };
        for (const Window window : {Window{480, 360}, Window{100, 800}, Window{800, 120}}) {
            const AxisAlignedBoundingBox alone = TakingIn({set.points}, window).ViewBox();
            for (const auto& [grouping, clouds] : groupings) {
                SCOPED_TRACE(set.name + " as " + grouping + " in " + std::to_string(window.width) +
                             " x " + std::to_string(window.height));
                const AxisAlignedBoundingBox box = TakingIn(clouds, window).ViewBox();
                EXPECT_EQ(box.min_bound_, alone.min_bound_);
                EXPECT_EQ(box.max_bound_, alone.max_bound_);
            }
        }
    }
}

TEST(FirstView, NoPointsGiveTheEmptyBox) {
    FirstView firstView(480, 360, kSpotSide);
    firstView.TakeCloud({});
    EXPECT_FALSE(firstView.HasPoints());
    EXPECT_TRUE(firstView.ViewBox().IsEmpty());
}

}  // namespace
