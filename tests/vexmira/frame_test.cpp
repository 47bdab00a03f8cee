// The viewer frame in a real window: where Open3D's own view shows every
// point, the frame shows exactly what a plain Open3D program shows; and when
// building a cloud fails, the exception leaves the frame only after the
// clouds and the window are gone (the exports turn standard exceptions into
// -1), and no cloud after the failing one is built.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include <open3d/visualization/visualizer/RenderOption.h>
#include <open3d/visualization/visualizer/Visualizer.h>

#include "support/shown_window.h"
#include "support/test_displays.h"
#include "support/window_probe.h"
#include "viewer_frame.h"

namespace {

using open3d::geometry::PointCloud;
using vexmira::RunViewerFrame;
using vexmira_test::FixtureDisplay;
using vexmira_test::TestDisplay;

struct OtherFailure {};

using Clouds = std::vector<std::shared_ptr<PointCloud>>;

// The clouds in Open3D's visualizer as it comes: added with the box reset,
// on black, run until closed.
std::int32_t ShowInPlainOpenThreeD(const Clouds& clouds, const vexmira::WindowPlacement& at) {
    open3d::visualization::Visualizer visualizer;
    if (!visualizer.CreateVisualizerWindow(vexmira::kWindowTitle, at.width, at.height, at.left,
                                           at.top, true)) {
        return vexmira::kFailed;
    }
    for (const auto& cloud : clouds) visualizer.AddGeometry(cloud, true);
    visualizer.GetRenderOption().background_color_ = Eigen::Vector3d::Zero();
    visualizer.Run();
    return vexmira::kShown;
}

std::int32_t ShowInFrame(const Clouds& clouds, const vexmira::WindowPlacement& at) {
    std::size_t next = 0;
    return RunViewerFrame(at, static_cast<std::int32_t>(clouds.size()),
                          [&](PointCloud& cloud) { cloud = *clouds[next++]; });
}

// A `rows` x `cols` grid 1 apart, low and uneven: seen from above in a
// window about as wide as tall, Open3D's own view shows all of it.
std::shared_ptr<PointCloud> LowHill(int rows, int cols, double x0) {
    auto cloud = std::make_shared<PointCloud>();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            cloud->points_.emplace_back(x0 + row, col, 0.4 * std::sin(row * 0.7) * std::cos(col * 0.5));
        }
    }
    return cloud;
}

std::shared_ptr<PointCloud> Painted(std::shared_ptr<PointCloud> cloud, const Eigen::Vector3d& colour) {
    cloud->colors_.assign(cloud->points_.size(), colour);
    return cloud;
}

TEST(ViewerFrame, ShowsWhatOpenThreeDShowsWhereItsViewTakesInEveryPoint) {
    const std::string display = vexmira_test::FixtureDisplay(TestDisplay::kWithGlx);
    ASSERT_FALSE(display.empty());
    vexmira_test::UseDisplay(display);
    struct Case {
        const char* name;
        Clouds clouds;
        vexmira::WindowPlacement placement;
    } cases[] = {
        {"a low hill", {LowHill(16, 12, 0)}, {400, 300, 10, 20}},
        {"a low hill, wide window", {LowHill(16, 12, 0)}, {640, 300, 10, 20}},
        {"a plain hill beside a green one",
         {LowHill(10, 12, 0), Painted(LowHill(10, 12, 12), {0, 1, 0})},
         {480, 360, 10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plain = vexmira_test::ShowAndClose(
            display, [&] { return ShowInPlainOpenThreeD(c.clouds, c.placement); },
            vexmira_test::PointsOnBlack);
        const auto framed = vexmira_test::ShowAndClose(
            display, [&] { return ShowInFrame(c.clouds, c.placement); }, vexmira_test::PointsOnBlack);
        ASSERT_TRUE(plain.drawn);
        ASSERT_TRUE(framed.drawn);
        std::size_t points = 0;
        for (const auto& cloud : c.clouds) points += cloud->points_.size();
        EXPECT_EQ(vexmira_test::Spots(plain.capture), points);
        EXPECT_TRUE(framed.capture.pixels == plain.capture.pixels) << "the drawings differ";
    }
}

TEST(ViewerFrame, FailureWhileBuildingLeavesAfterTheWindowIsGone) {
    const std::string display = FixtureDisplay(TestDisplay::kWithGlx);
    ASSERT_FALSE(display.empty());
    vexmira_test::UseDisplay(display);
    vexmira_test::WindowProbe probe(display);

    // The first cloud is built and handed over; building the second fails.
    int filled = 0;
    const auto failOnSecond = [&](auto failure) {
        return [&filled, failure](PointCloud& cloud) {
            if (++filled == 2) throw failure;
            cloud.points_.emplace_back(1.0, 2.0, 3.0);
            cloud.points_.emplace_back(2.0, 1.0, 0.0);
        };
    };
    const vexmira::WindowPlacement placement{200, 150, 10, 20};

    filled = 0;
    probe.WatchWindowCreation();
    EXPECT_THROW(RunViewerFrame(placement, 3, failOnSecond(std::bad_alloc())), std::bad_alloc);
    EXPECT_EQ(filled, 2);
    EXPECT_GT(probe.WindowsCreatedSinceWatch(), 0u);
    EXPECT_EQ(probe.FindViewable(vexmira::kWindowTitle), 0u);

    filled = 0;
    EXPECT_THROW(RunViewerFrame(placement, 3, failOnSecond(OtherFailure())), OtherFailure);
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(probe.FindViewable(vexmira::kWindowTitle), 0u);
}

}  // namespace
