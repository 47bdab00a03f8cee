// The viewer frame when building a cloud fails, in a real window: the
// exception leaves the frame only after the clouds and the window are gone
// (the exports turn standard exceptions into -1), and no cloud after the
// failing one is built.
#include <gtest/gtest.h>

#include <new>

#include "support/test_displays.h"
#include "support/window_probe.h"
#include "viewer_frame.h"

namespace {

using open3d::geometry::PointCloud;
using vexmira::RunViewerFrame;
using vexmira_test::FixtureDisplay;
using vexmira_test::TestDisplay;

struct OtherFailure {};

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
