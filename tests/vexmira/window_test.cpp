// The exports in a real window on the fixture's virtual X server: the window
// opens with the viewer's title, size and position, shows the clouds on
// black, keeps the call blocked while open and returns 0 once closed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/shown_window.h"
#include "support/test_displays.h"
#include "vexmira.h"

namespace {

using vexmira_test::AllBlack;
using vexmira_test::Capture;
using vexmira_test::FixtureDisplay;
using vexmira_test::PointsOnBlack;
using vexmira_test::Rgb;
using vexmira_test::ShowAndClose;
using vexmira_test::ShownWindow;
using vexmira_test::TestDisplay;
using vexmira_test::UseDisplay;

// An uneven surface: uncoloured clouds are coloured by height, and a flat one
// would not show.
std::vector<int32_t> Hill(int width, int height) {
    std::vector<int32_t> heights;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            heights.push_back(static_cast<int32_t>(100000 * std::sin(row * 0.7) * std::cos(col * 0.5)));
        }
    }
    return heights;
}

// `count` records on a small uneven grid, shifted along X by `x0`.
std::vector<Point3DRecord> GridGroup(int count, double x0, Rgb colour, bool coloured) {
    std::vector<Point3DRecord> records;
    for (int k = 0; k < count; ++k) {
        Point3DRecord record{};
        record.x = x0 + k % 6;
        record.y = k / 6;
        record.z = std::sin(k * 0.4);
        record.r = colour.r;
        record.g = colour.g;
        record.b = colour.b;
        record.hasColor = coloured ? 1 : 0;
        records.push_back(record);
    }
    return records;
}

void Append(std::vector<Point3DRecord>& all, const std::vector<Point3DRecord>& group) {
    all.insert(all.end(), group.begin(), group.end());
}

class ViewerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        display_ = FixtureDisplay(TestDisplay::kWithGlx);
        ASSERT_FALSE(display_.empty());
        UseDisplay(display_);
    }

    // The window was shown where asked, drawn, held the call and was closed.
    static void ExpectShownAndClosed(const ShownWindow& shown, int width, int height, int left,
                                     int top) {
        ASSERT_TRUE(shown.appeared) << "no viewable window titled 3D_SHOW_WINDOWS";
        EXPECT_EQ(shown.geometry.width, width);
        EXPECT_EQ(shown.geometry.height, height);
        EXPECT_EQ(shown.geometry.left, left);
        EXPECT_EQ(shown.geometry.top, top);
        EXPECT_TRUE(shown.drawn) << "black pixels " << shown.capture.CountOf(vexmira_test::kBlack)
                                 << " of " << shown.capture.pixels.size();
        EXPECT_FALSE(shown.returnedBeforeClose);
        EXPECT_EQ(shown.result, 0);
    }

    std::string display_;
};

TEST_F(ViewerWindow, HeightImageShowsOnBlackUntilClosed) {
    std::vector<int32_t> heights = Hill(12, 10);
    heights[5] = -1000000000;  // a pixel without data among them
    const ShownWindow shown = ShowAndClose(
        display_,
        [&] { return TessivImage(heights.data(), 12, 10, 0.5, 0.5, 1, 320, 240, 40, 60); },
        PointsOnBlack);
    ExpectShownAndClosed(shown, 320, 240, 40, 60);
}

// A fully coloured group shows its records' colour exactly (channels scaled
// from 0..255); a partly coloured one and an uncoloured one show the height
// colouring instead, so the partial group's colour never appears.
TEST_F(ViewerWindow, PointGroupsShowTheirColoursOnBlackUntilClosed) {
    const Rgb green{40, 200, 120};
    const Rgb orange{230, 120, 20};
    std::vector<Point3DRecord> records;
    Append(records, GridGroup(30, 0.0, green, true));
    std::vector<Point3DRecord> partial = GridGroup(30, 8.0, orange, true);
    for (std::size_t k = 0; k < partial.size(); k += 2) partial[k].hasColor = 0;
    Append(records, partial);
    Append(records, GridGroup(30, 16.0, green, false));
    const int32_t counts[] = {30, 30, 30};

    const ShownWindow shown = ShowAndClose(
        display_, [&] { return TessivPoint(records.data(), counts, 3, 1, 400, 300, 100, 150); },
        [&](const Capture& capture) { return PointsOnBlack(capture) && capture.CountOf(green) > 0; });
    ExpectShownAndClosed(shown, 400, 300, 100, 150);

    const std::size_t greenPixels = shown.capture.CountOf(green);
    EXPECT_GT(greenPixels, 100u);
    EXPECT_EQ(shown.capture.CountOf(orange), 0u);
    EXPECT_EQ(shown.capture.CountOf(Rgb{255, 255, 255}), 0u);
    // The two height-coloured groups are drawn too.
    EXPECT_GT(shown.capture.NotBlack(), 2 * greenPixels);
}

TEST_F(ViewerWindow, NothingToShowGivesABlackWindowUntilClosed) {
    const int32_t noData[] = {-1000000000, -2000000000};
    struct Case {
        const char* name;
        std::function<int32_t()> call;
    } cases[] = {
        {"image of width 0", [] { return TessivImage(nullptr, 0, 5, 1, 1, 1, 200, 150, 10, 20); }},
        {"image of no data", [&] { return TessivImage(noData, 2, 1, 1, 1, 1, 200, 150, 10, 20); }},
        {"no groups", [] { return TessivPoint(nullptr, nullptr, 0, 1, 200, 150, 10, 20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectShownAndClosed(ShowAndClose(display_, c.call, AllBlack), 200, 150, 10, 20);
    }
}

TEST_F(ViewerWindow, NegativeGroupCountClosesTheWindowAgainWithoutRunningIt) {
    vexmira_test::WindowProbe probe(display_);
    probe.WatchWindowCreation();
    EXPECT_EQ(TessivPoint(nullptr, nullptr, -1, 1, 200, 150, 10, 20), -1);
    EXPECT_GT(probe.WindowsCreatedSinceWatch(), 0u);
    EXPECT_EQ(probe.FindViewable("3D_SHOW_WINDOWS"), 0u);
}

TEST_F(ViewerWindow, RefusedCallsOpenNoWindow) {
    const int32_t heights[] = {1, 2, 3, 4};
    const Point3DRecord points[2] = {};
    const int32_t counts[] = {0, 2};
    struct Case {
        const char* name;
        std::function<int32_t()> call;
    } cases[] = {
        {"image step 0", [&] { return TessivImage(heights, 2, 2, 1, 1, 0, 200, 150, 10, 20); }},
        {"image step -1", [&] { return TessivImage(heights, 2, 2, 1, 1, -1, 200, 150, 10, 20); }},
        {"null heights", [] { return TessivImage(nullptr, 2, 2, 1, 1, 1, 200, 150, 10, 20); }},
        {"points step 0", [&] { return TessivPoint(points, counts, 2, 0, 200, 150, 10, 20); }},
        {"null counts", [&] { return TessivPoint(points, nullptr, 2, 1, 200, 150, 10, 20); }},
        {"null points", [&] { return TessivPoint(nullptr, counts, 2, 1, 200, 150, 10, 20); }},
    };
    vexmira_test::WindowProbe probe(display_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe.WatchWindowCreation();
        EXPECT_EQ(c.call(), -1);
        EXPECT_EQ(probe.WindowsCreatedSinceWatch(), 0u);
    }
}

TEST_F(ViewerWindow, TwoWindowsOneAfterTheOther) {
    const std::vector<int32_t> heights = Hill(8, 8);
    const std::vector<Point3DRecord> records = GridGroup(24, 0.0, Rgb{0, 0, 0}, false);
    const int32_t counts[] = {24};
    ExpectShownAndClosed(
        ShowAndClose(display_,
                     [&] { return TessivImage(heights.data(), 8, 8, 1, 1, 1, 240, 180, 30, 30); },
                     PointsOnBlack),
        240, 180, 30, 30);
    ExpectShownAndClosed(
        ShowAndClose(display_,
                     [&] { return TessivPoint(records.data(), counts, 1, 1, 260, 200, 50, 70); },
                     PointsOnBlack),
        260, 200, 50, 70);
}

// Without a window system, or one without OpenGL, no window can be created:
// both exports give up at once.
TEST(ViewerWithoutWindow, BothExportsReturnMinusOne) {
    const int32_t heights[] = {1, 2, 3, 4};
    Point3DRecord points[2] = {};
    points[1].x = 1.0;
    const int32_t counts[] = {2};
    struct Case {
        const char* name;
        std::string display;
    } cases[] = {
        {"no display", ""},
        {"display without GLX", FixtureDisplay(TestDisplay::kWithoutGlx)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDisplay(c.display);
        EXPECT_EQ(TessivImage(heights, 2, 2, 1, 1, 1, 200, 150, 10, 20), -1);
        EXPECT_EQ(TessivPoint(points, counts, 1, 1, 200, 150, 10, 20), -1);
    }
}

}  // namespace
