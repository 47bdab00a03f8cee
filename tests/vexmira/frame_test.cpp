// The viewer frame's failures in a real window: a standard exception while
// the clouds are built ends the call with -1 after the window is gone; other
// exceptions pass to the caller.
#include <gtest/gtest.h>

#include <new>

#include "support/test_displays.h"
#include "support/window_probe.h"
#include "viewer_frame.h"

namespace {

using open3d::geometry::PointCloud;
using vexmira::RunViewerFrame;
using vexmira::WindowPlacement;
using vexmira_test::FixtureDisplay;
using vexmira_test::TestDisplay;

class ViewerFrame : public ::testing::Test {
protected:
    void SetUp() override {
        display_ = FixtureDisplay(TestDisplay::kWithGlx);
        ASSERT_FALSE(display_.empty());
        vexmira_test::UseDisplay(display_);
    }

    std::string display_;
    const WindowPlacement placement_{200, 150, 10, 20};
};

// The first cloud is built and handed over; building the second throws.
TEST_F(ViewerFrame, StandardExceptionWhileBuildingReleasesEverythingAndGivesMinusOne) {
    int filled = 0;
    const auto throwOnSecond = [&](PointCloud& cloud) {
        if (++filled == 2) throw std::bad_alloc();
        cloud.points_.emplace_back(1.0, 2.0, 3.0);
        cloud.points_.emplace_back(2.0, 1.0, 0.0);
    };
    vexmira_test::WindowProbe probe(display_);
    probe.WatchWindowCreation();
    EXPECT_EQ(RunViewerFrame(placement_, 3, throwOnSecond), -1);
    EXPECT_EQ(filled, 2);
    EXPECT_GT(probe.WindowsCreatedSinceWatch(), 0u);
    EXPECT_EQ(probe.FindViewable(vexmira::kWindowTitle), 0u);
}

TEST_F(ViewerFrame, OtherExceptionsPassToTheCaller) {
    const auto throwInt = [](PointCloud&) { throw 7; };
    EXPECT_THROW(RunViewerFrame(placement_, 1, throwInt), int);
    vexmira_test::WindowProbe probe(display_);
    EXPECT_EQ(probe.FindViewable(vexmira::kWindowTitle), 0u);
}

}  // namespace
