// The exports in a real window on the fixture's virtual X server: the window
// opens with the viewer's title, size and position, shows the clouds on
// black, keeps the call blocked while open and returns 0 once closed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "support/shown_window.h"
#include "support/test_displays.h"
#include "vexmira.h"

// The README's example, compiled from README.md (see CMakeLists.txt): the
// height image, then two groups of one point each.
extern "C" void ReadmeExample1(void);
extern "C" void ReadmeExample2(void);

namespace {

using vexmira_test::AllBlack;
using vexmira_test::Capture;
using vexmira_test::FixtureDisplay;
using vexmira_test::PointsOnBlack;
using vexmira_test::Rgb;
using vexmira_test::ShowAndClose;
using vexmira_test::ShownWindow;
using vexmira_test::Spots;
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

// Data without extent along Z, or without any extent, shows every point:
// uncoloured points at one height in one colour of the height scale,
// coloured ones in their own colour.
TEST_F(ViewerWindow, FlatDataAndSinglePointsShowEveryPoint) {
    const Rgb green{0, 255, 0};
    const std::vector<int32_t> flatAt0(100, 0);
    const std::vector<int32_t> flatAt123456(100, 123456);
    std::vector<int32_t> sloped(100);
    for (int k = 0; k < 100; ++k) sloped[k] = 1000 * k;
    const Point3DRecord plainPoint[] = {{0.5, -2.0, 3.0, 0, 0, 0, 0, 0}};
    const Point3DRecord greenPoint[] = {{0.5, -2.0, 3.0, 0, 255, 0, 0, 1}};
    const Point3DRecord farPoint[] = {{1e6, -1e6, 1e6, 0, 0, 0, 0, 0}};
    const Point3DRecord greenSquare[] = {{0, 0, 1, 0, 255, 0, 0, 1}, {1, 0, 1, 0, 255, 0, 0, 1},
                                         {0, 1, 1, 0, 255, 0, 0, 1}, {1, 1, 1, 0, 255, 0, 0, 1}};
    const Point3DRecord greenInOnePlace[] = {{2, 3, 1, 0, 255, 0, 0, 1}, {2, 3, 1, 0, 255, 0, 0, 1},
                                             {2, 3, 1, 0, 255, 0, 0, 1}, {2, 3, 1, 0, 255, 0, 0, 1}};
    // Two single points, each its own cloud, one plain and one green.
    const Point3DRecord twoPoints[] = {{0, 0, 0, 0, 0, 0, 0, 0}, {4, 2, 1, 0, 255, 0, 0, 1}};
    const int32_t one[] = {1};
    const int32_t four[] = {4};
    const int32_t oneAndOne[] = {1, 1};
    struct Case {
        const char* name;
        std::function<int32_t()> call;
        std::size_t spots;
        bool green;  // green pixels show
    } cases[] = {
        {"10x10 image of 0", [&] { return TessivImage(flatAt0.data(), 10, 10, 1, 1, 1, 400, 300, 10, 20); }, 100, false},
        {"10x10 image of 123456", [&] { return TessivImage(flatAt123456.data(), 10, 10, 1, 1, 1, 400, 300, 10, 20); }, 100, false},
        {"10x10 sloped image", [&] { return TessivImage(sloped.data(), 10, 10, 1, 1, 1, 400, 300, 10, 20); }, 100, false},
        {"one plain point", [&] { return TessivPoint(plainPoint, one, 1, 1, 400, 300, 10, 20); }, 1, false},
        {"one green point", [&] { return TessivPoint(greenPoint, one, 1, 1, 400, 300, 10, 20); }, 1, true},
        {"one point at 1e6", [&] { return TessivPoint(farPoint, one, 1, 1, 400, 300, 10, 20); }, 1, false},
        {"4 green points at z = 1", [&] { return TessivPoint(greenSquare, four, 1, 1, 400, 300, 10, 20); }, 4, true},
        {"4 green points in one place", [&] { return TessivPoint(greenInOnePlace, four, 1, 1, 400, 300, 10, 20); }, 1, true},
        {"two single-point groups", [&] { return TessivPoint(twoPoints, oneAndOne, 2, 1, 400, 300, 10, 20); }, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownWindow shown = ShowAndClose(display_, c.call, PointsOnBlack);
        ExpectShownAndClosed(shown, 400, 300, 10, 20);
        EXPECT_EQ(Spots(shown.capture), c.spots);
        EXPECT_EQ(shown.capture.CountOf(green) > 0, c.green);
    }
}

// The README's example exactly as written: the five pixels with data, then
// the red point and the plain one.
TEST_F(ViewerWindow, ReadmeExampleShowsEveryPoint) {
    const ShownWindow image = ShowAndClose(
        display_, [] { return ReadmeExample1(), 0; }, PointsOnBlack);
    ExpectShownAndClosed(image, 1024, 768, 100, 100);
    EXPECT_EQ(Spots(image.capture), 5u);

    const Rgb red{255, 0, 0};
    const ShownWindow points = ShowAndClose(
        display_, [] { return ReadmeExample2(), 0; }, PointsOnBlack);
    ExpectShownAndClosed(points, 1024, 768, 100, 100);
    EXPECT_EQ(Spots(points.capture), 2u);
    EXPECT_GT(points.capture.CountOf(red), 0u);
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

// Runs `body` in a child process of its own and tells how it ended: "exit N"
// with `body`'s result, "signal N", or "still running" when it did not end
// within `patience` (it is killed then).
std::string EndOfChild(const std::function<int()>& body, std::chrono::seconds patience) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) _exit(body());
    if (child < 0) return "fork failed";
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return "still running";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "ended otherwise";
}

// No int32 window size may crash or end the host process, so each size runs
// in a process of its own. A width or height outside 1 to 8192 is refused
// before any window is created; the sizes at the bounds open and close, and
// so does any position.
TEST_F(ViewerWindow, NoWindowSizeEndsTheProcess) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        int32_t width, height, left, top;
        bool accepted;
    } cases[] = {
        {"width -1", -1, 480, 0, 0, false},
        {"height -1", 640, -1, 0, 0, false},
        {"width 0", 0, 480, 0, 0, false},
        {"height 0", 640, 0, 0, 0, false},
        {"smallest int32 sides", kMin, kMin, 0, 0, false},
        {"width one above 8192", 8193, 100, 0, 0, false},
        {"height one above 8192", 100, 8193, 0, 0, false},
        {"32767 x 32767", 32767, 32767, 0, 0, false},
        {"65536 x 100", 65536, 100, 0, 0, false},
        {"100000 x 100000", 100000, 100000, 0, 0, false},
        {"largest int32 sides", kMax, kMax, 0, 0, false},
        {"1 x 1", 1, 1, 10, 20, true},
        {"width 8192", 8192, 48, 0, 0, true},
        {"height 8192", 48, 8192, 0, 0, true},
        {"smallest int32 position", 64, 48, kMin, kMin, true},
        {"largest int32 position", 64, 48, kMax, kMax, true},
    };
    const std::vector<int32_t> heights = Hill(8, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refused = [&] {
            vexmira_test::WindowProbe probe(display_);
            probe.WatchWindowCreation();
            const int32_t image =
                TessivImage(heights.data(), 8, 8, 1, 1, 1, c.width, c.height, c.left, c.top);
            const int32_t points = TessivPoint(nullptr, nullptr, 0, 1, c.width, c.height, c.left, c.top);
            const std::size_t windows = probe.WindowsCreatedSinceWatch();
            if (image == -1 && points == -1 && windows == 0) return 0;
            std::fprintf(stderr, "%s: TessivImage %d, TessivPoint %d, windows created %zu\n", c.name,
                         image, points, windows);
            return 1;
        };
        // Closed as soon as it is seen: a window beyond the screen cannot be captured.
        const auto shownAndClosed = [&] {
            const ShownWindow shown = ShowAndClose(
                display_,
                [&] { return TessivImage(heights.data(), 8, 8, 1, 1, 1, c.width, c.height, c.left, c.top); },
                [](const Capture&) { return true; });
            if (shown.appeared && shown.result == 0 && shown.geometry.width == c.width &&
                shown.geometry.height == c.height) {
                return 0;
            }
            std::fprintf(stderr, "%s: appeared %d, %d x %d, result %d\n", c.name, shown.appeared,
                         shown.geometry.width, shown.geometry.height, shown.result);
            return 1;
        };
        EXPECT_EQ(EndOfChild(c.accepted ? std::function<int()>(shownAndClosed) : refused,
                             std::chrono::seconds(30)),
                  "exit 0");
    }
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
