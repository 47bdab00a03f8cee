// The exports in a real window on the fixture's virtual X server: the window
// opens with the viewer's title, size and position, shows the clouds on
// black, keeps the call blocked while open and returns 0 once closed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <random>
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
using vexmira_test::EdgeClearance;
using vexmira_test::FixtureDisplay;
using vexmira_test::LitBoundsOf;
using vexmira_test::NextFrame;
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
// the red point and the plain one, which lies highest and so shows in the
// top colour of the height scale, dark red.
TEST_F(ViewerWindow, ReadmeExampleShowsEveryPoint) {
    const ShownWindow image = ShowAndClose(
        display_, [] { return ReadmeExample1(), 0; }, PointsOnBlack);
    ExpectShownAndClosed(image, 1024, 768, 100, 100);
    EXPECT_EQ(Spots(image.capture), 5u);

    const ShownWindow points = ShowAndClose(
        display_, [] { return ReadmeExample2(), 0; }, PointsOnBlack);
    ExpectShownAndClosed(points, 1024, 768, 100, 100);
    EXPECT_EQ(Spots(points.capture), 2u);
    // Each a whole 5 x 5 spot of its colour.
    EXPECT_EQ(points.capture.CountOf(Rgb{255, 0, 0}), 25u);
    EXPECT_EQ(points.capture.CountOf(Rgb{128, 0, 0}), 25u);
}

// ---- every finite point, wherever it lies ---------------------------------

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kSceneWidth = 320;
constexpr int32_t kSceneHeight = 240;

Point3DRecord Plain(double x, double y, double z) { return {x, y, z, 0, 0, 0, 0, 0}; }

// Gives every record the colour `colour`.
void Paint(std::vector<Point3DRecord>& records, Rgb colour) {
    for (Point3DRecord& record : records) {
        record.r = colour.r, record.g = colour.g, record.b = colour.b, record.hasColor = 1;
    }
}

// Point groups as a host hands them to TessivPoint, every record shown.
struct Groups {
    std::vector<Point3DRecord> records;
    std::vector<int32_t> counts;

    Groups& Add(const std::vector<Point3DRecord>& group) {
        records.insert(records.end(), group.begin(), group.end());
        counts.push_back(static_cast<int32_t>(group.size()));
        return *this;
    }
    int32_t Show(int32_t width = kSceneWidth, int32_t height = kSceneHeight) const {
        return TessivPoint(records.data(), counts.data(), static_cast<int32_t>(counts.size()), 1,
                           width, height, 10, 20);
    }
};

// 343 records 1 apart, 7 along each axis from `corner`.
std::vector<Point3DRecord> Cube(double corner) {
    std::vector<Point3DRecord> records;
    for (int k = 0; k < 343; ++k) {
        records.push_back(Plain(corner + k % 7, corner + k / 7 % 7, corner + k / 49));
    }
    return records;
}

std::vector<Point3DRecord> Inserted(std::vector<Point3DRecord> records, std::size_t at,
                                    Point3DRecord record) {
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(at), record);
    return records;
}

// Tells a drawn frame: points on black at once, or black that has lasted a
// few seconds, since a window can be black for a while before its first
// frame. A case that draws nothing then fails in seconds, not after the
// capture's whole patience.
std::function<bool(const Capture&)> PointsOrLastingBlack() {
    using Clock = std::chrono::steady_clock;
    auto blackSince = std::make_shared<Clock::time_point>(Clock::time_point::max());
    return [blackSince](const Capture& capture) {
        if (PointsOnBlack(capture)) return true;
        if (!AllBlack(capture)) {
            *blackSince = Clock::time_point::max();
            return false;
        }
        if (*blackSince == Clock::time_point::max()) *blackSince = Clock::now();
        return Clock::now() - *blackSince > std::chrono::seconds(5);
    };
}

// `shown` draws what `reference` draws: the same pixels lit, in the same
// colours, at the same places.
void ExpectSameDrawing(const ShownWindow& shown, const ShownWindow& reference) {
    ASSERT_TRUE(shown.drawn) << "no frame drawn";
    EXPECT_EQ(shown.capture.NotBlack(), reference.capture.NotBlack()) << "drawn pixels";
    EXPECT_EQ(Spots(shown.capture), Spots(reference.capture));
    ASSERT_EQ(shown.capture.pixels.size(), reference.capture.pixels.size());
    std::size_t differing = 0;
    for (std::size_t k = 0; k < shown.capture.pixels.size(); ++k) {
        differing += !(shown.capture.pixels[k] == reference.capture.pixels[k]);
    }
    EXPECT_EQ(differing, 0u) << "pixels that differ";
}

// A coordinate that is NaN or infinite leaves its record out, whichever axis
// it is on and wherever the record lies: the window draws exactly what the
// same groups draw without it, colours and height colouring included.
TEST_F(ViewerWindow, RecordsWithANonFiniteCoordinateAreLeftOut) {
    const Rgb green{0, 255, 0};
    const std::vector<Point3DRecord> cube = Cube(0.0);
    std::vector<Point3DRecord> greenCube = cube;
    Paint(greenCube, green);
    const Groups cubeAndEmptyGroup = Groups().Add(cube).Add({});
    const Groups emptyGroupAndCube = Groups().Add({}).Add(cube);
    const Groups cubeAlone = Groups().Add(cube);
    const Groups greenCubeAlone = Groups().Add(greenCube);
    struct Case {
        const char* name;
        Groups shown;
        const Groups& reference;
    } cases[] = {
        {"+Inf on x, a group of its own", Groups().Add(cube).Add({Plain(kInf, 0, 0)}), cubeAndEmptyGroup},
        {"-Inf on y, a group of its own", Groups().Add(cube).Add({Plain(0, -kInf, 0)}), cubeAndEmptyGroup},
        {"+Inf on z, a group of its own", Groups().Add(cube).Add({Plain(0, 0, kInf)}), cubeAndEmptyGroup},
        {"Inf on all three axes, a group of its own", Groups().Add(cube).Add({Plain(kInf, kInf, kInf)}), cubeAndEmptyGroup},
        {"Inf, a group of its own before the cube", Groups().Add({Plain(kInf, 0, 0)}).Add(cube), emptyGroupAndCube},
        {"-Inf on x inside the cube's group", Groups().Add(Inserted(cube, 100, Plain(-kInf, 3, 3))), cubeAlone},
        {"+Inf on y, first record of the cube's group", Groups().Add(Inserted(cube, 0, Plain(3, kInf, 3))), cubeAlone},
        {"-Inf on z, last record of the cube's group", Groups().Add(Inserted(cube, 343, Plain(3, 3, -kInf))), cubeAlone},
        {"NaN on x, a group of its own", Groups().Add(cube).Add({Plain(kNaN, 0, 0)}), cubeAndEmptyGroup},
        {"NaN on y, first record of the cube's group", Groups().Add(Inserted(cube, 0, Plain(3, kNaN, 3))), cubeAlone},
        {"NaN on z inside the cube's group", Groups().Add(Inserted(cube, 100, Plain(3, 3, kNaN))), cubeAlone},
        {"NaN on all three axes inside the cube's group", Groups().Add(Inserted(cube, 100, Plain(kNaN, kNaN, kNaN))), cubeAlone},
        // Left out whole: the group still has a colour for every record shown.
        {"uncoloured Inf inside a green group", Groups().Add(Inserted(greenCube, 50, Plain(kInf, 0, 0))), greenCubeAlone},
    };
    std::map<const Groups*, ShownWindow> references;  // each drawn once
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reference = references.find(&c.reference);
        if (reference == references.end()) {
            const auto show = [&] { return c.reference.Show(); };
            reference =
                references.emplace(&c.reference, ShowAndClose(display_, show, PointsOnBlack)).first;
        }
        ExpectShownAndClosed(reference->second, kSceneWidth, kSceneHeight, 10, 20);
        const ShownWindow shown =
            ShowAndClose(display_, [&] { return c.shown.Show(); }, PointsOrLastingBlack());
        ExpectShownAndClosed(shown, kSceneWidth, kSceneHeight, 10, 20);
        ExpectSameDrawing(shown, reference->second);
    }
    EXPECT_GT(references.at(&greenCubeAlone).capture.CountOf(green), 0u);
}

// Data far from the origin draws exactly what the same data draws at it,
// down to the finest spread that doubles hold at that distance: each scene
// is drawn at distance 0 first, then at each of its distances.
TEST_F(ViewerWindow, DataFarFromTheOriginShowsAsItDoesAtTheOrigin) {
    constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
    const auto pair = [](double spacing) {
        return [spacing](double d) {
            return Groups().Add({Plain(d, d, d), Plain(d + spacing, d, d)}).Show();
        };
    };
    // 20 x 20 records on a side of 1, all at height `d`.
    const auto flatGrid = [](double d) {
        std::vector<Point3DRecord> grid;
        for (int k = 0; k < 400; ++k) grid.push_back(Plain(k % 20 / 19.0, k / 20 / 19.0, d));
        return Groups().Add(grid).Show();
    };
    // 20 x 20 records 1 apart from (d, d, d), their heights 1 apart as well.
    const auto slopedGrid = [](double d) {
        std::vector<Point3DRecord> grid;
        for (int k = 0; k < 400; ++k) grid.push_back(Plain(d + k % 20, d + k / 20, d + k % 3));
        return Groups().Add(grid).Show();
    };
    const auto cube = [](double d) { return Groups().Add(Cube(d)).Show(); };
    // Two groups, each half of the cube.
    const auto splitCube = [](double d) {
        const std::vector<Point3DRecord> all = Cube(d);
        const auto middle = all.begin() + 171;
        return Groups().Add({all.begin(), middle}).Add({middle, all.end()}).Show();
    };
    // 100 x 80 pixels, every height `d`, shown at step 5.
    const auto flatImage = [](double pitch) {
        return [pitch](double d) {
            const std::vector<int32_t> heights(100 * 80, static_cast<int32_t>(d));
            return TessivImage(heights.data(), 100, 80, pitch, pitch, 5, kSceneWidth, kSceneHeight,
                               10, 20);
        };
    };
    // The same image with the sampled pixels at three heights: `d` and 1 and 2 below it.
    const auto steppedImage = [](double d) {
        std::vector<int32_t> heights(100 * 80);
        for (std::size_t k = 0; k < heights.size(); ++k) {
            heights[k] = static_cast<int32_t>(d) - static_cast<int32_t>(k / 5 % 3);
        }
        return TessivImage(heights.data(), 100, 80, 1e-5, 1e-5, 5, kSceneWidth, kSceneHeight, 10,
                           20);
    };
    const double two52 = std::ldexp(1.0, 52);
    struct Case {
        const char* name;
        std::function<int32_t(double)> showAt;  // the scene placed at a distance
        std::vector<double> distances;
    } cases[] = {
        // The finest step between doubles is 1 from 2^52 on, 2^-30 from 2^22
        // on and 2^100 from 2^152 on: each pair reaches where doubles end.
        {"pair 1 apart", pair(1.0), {1e6, -1e9, 1e12, two52}},
        {"pair 2^-30 apart", pair(std::ldexp(1.0, -30)), {1e3, 1e6, std::ldexp(1.0, 22)}},
        {"pair 2^100 apart", pair(std::ldexp(1.0, 100)), {1e40, -std::ldexp(1.0, 152)}},
        {"flat grid at height d", flatGrid, {1e6, 1e15, 1e300, std::numeric_limits<double>::max()}},
        {"sloped grid from (d, d, d)", slopedGrid, {1e6, -1e12, two52 - 32}},
        {"cube from (d, d, d)", cube, {1e8 - 3, 1e12, -1e15, two52 - 8}},
        {"cube in two groups from (d, d, d)", splitCube, {1e8, two52 - 8}},
        {"flat image at pitch 0.0001, every height d", flatImage(1e-4), {1e6, 1e9, kInt32Max}},
        {"flat image at pitch 1e-9, every height d", flatImage(1e-9), {kInt32Max}},
        {"image stepped down from height d", steppedImage, {1e6, kInt32Max}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownWindow atOrigin =
            ShowAndClose(display_, [&] { return c.showAt(0.0); }, PointsOnBlack);
        ExpectShownAndClosed(atOrigin, kSceneWidth, kSceneHeight, 10, 20);
        for (double d : c.distances) {
            char distance[32];
            std::snprintf(distance, sizeof distance, "at %.17g", d);
            SCOPED_TRACE(distance);
            const ShownWindow far =
                ShowAndClose(display_, [&] { return c.showAt(d); }, PointsOrLastingBlack());
            ExpectShownAndClosed(far, kSceneWidth, kSceneHeight, 10, 20);
            ExpectSameDrawing(far, atOrigin);
        }
    }
}

// ---- what single precision draws -------------------------------------------

// The scenes whose limits the README states, each sized by its spread (its
// largest extent): a pair along X, flat 7 x 7 and 8 x 8 grids, a 12 x 10
// image at one height, and a 7 x 7 x 7 cube.
enum class Scene { kPair, kGrid7, kGrid8, kImage, kCube };

const char* NameOf(Scene scene) {
    switch (scene) {
        case Scene::kPair:
            return "pair";
        case Scene::kGrid7:
            return "7 x 7 grid";
        case Scene::kGrid8:
            return "8 x 8 grid";
        case Scene::kImage:
            return "12 x 10 image";
        case Scene::kCube:
            return "7 x 7 x 7 cube";
    }
    return "?";
}

// `side` x `side` x `layers` records, `spacing` apart.
Groups Lattice(int side, int layers, double spacing) {
    std::vector<Point3DRecord> records;
    for (int k = 0; k < side * side * layers; ++k) {
        records.push_back(
            Plain(k % side * spacing, k / side % side * spacing, k / (side * side) * spacing));
    }
    return Groups().Add(records);
}

int32_t ShowAtSpread(Scene scene, double spread, int32_t width, int32_t height) {
    static const std::vector<int32_t> kFlatImage(12 * 10, 0);
    switch (scene) {
        case Scene::kPair:
            return Groups().Add({Plain(0, 0, 0), Plain(spread, 0, 0)}).Show(width, height);
        case Scene::kGrid7:
            return Lattice(7, 1, spread / 6).Show(width, height);
        case Scene::kGrid8:
            return Lattice(8, 1, spread / 7).Show(width, height);
        case Scene::kImage:
            return TessivImage(kFlatImage.data(), 12, 10, spread / 11, spread / 11, 1, width,
                               height, 10, 20);
        case Scene::kCube:
            return Lattice(7, 7, spread / 6).Show(width, height);
    }
    return -1;
}

// What a scene draws at a spread, against the same scene at spread 1 in the
// same window: every spot and lit pixel of it (in full), some of its lit
// pixels but not all (in part), one spot of a lone point's pixels (all its
// points merged), or nothing.
enum class Shows { kInFull, kInPart, kOneSpot, kNothing };

struct Limit {
    Scene scene;
    double spread;
    Shows shows;
};

// The README's figures for one end of the range in one window.
struct StatedLimits {
    const char* name;
    int32_t width, height;
    std::vector<Limit> limits;
};

// One case per stated figure. At the fine end a coordinate measured from
// the centre of all points shows apart from it only from 2^-126 on: a pair
// needs a spread of twice that, the 7 x 7 grid and cube six times, the
// 8 x 8 grid 14 times and the image 22 times. At the far end the eye stands
// further back in a narrower window and before data with depth, and the
// largest spread that shows falls with it.
std::vector<StatedLimits> ReadmeLimits() {
    using S = Scene;
    using W = Shows;
    const auto finest = [](double below) {
        return std::vector<Limit>{
            {S::kPair, 2.4e-38, W::kInFull},  {S::kGrid7, 7.1e-38, W::kInFull},
            {S::kCube, 7.1e-38, W::kInFull},  {S::kGrid8, 1.7e-37, W::kInFull},
            {S::kImage, 2.6e-37, W::kInFull}, {S::kPair, below, W::kOneSpot},
            {S::kGrid7, below, W::kOneSpot},  {S::kGrid8, below, W::kOneSpot},
            {S::kImage, below, W::kOneSpot},  {S::kCube, below, W::kOneSpot}};
    };
    const auto nothingAt = [](std::vector<Limit> limits, double spread) {
        for (S scene : {S::kPair, S::kGrid7, S::kGrid8, S::kImage, S::kCube}) {
            limits.push_back({scene, spread, W::kNothing});
        }
        return limits;
    };
    const auto flatInFull = [](std::vector<Limit> limits, double spread) {
        for (S scene : {S::kPair, S::kGrid7, S::kGrid8, S::kImage}) {
            limits.push_back({scene, spread, W::kInFull});
        }
        return limits;
    };
    std::vector<Limit> fine320 = finest(1e-38);
    // Just below each spread in full, the points nearest the centre merge.
    fine320.insert(fine320.end(), {{S::kPair, 2.3e-38, W::kInPart},
                                   {S::kGrid7, 7e-38, W::kInPart},
                                   {S::kCube, 7e-38, W::kInPart},
                                   {S::kGrid8, 1.6e-37, W::kInPart},
                                   {S::kImage, 2.5e-37, W::kInPart}});
    std::vector<Limit> far320 =
        flatInFull({{S::kCube, 2e37, W::kInFull}, {S::kCube, 3e37, W::kInPart}}, 5e37);
    std::vector<Limit> far100 =
        flatInFull({{S::kCube, 5e36, W::kInFull}, {S::kCube, 1e37, W::kInPart}}, 1e37);
    std::vector<Limit> far20 =
        flatInFull({{S::kCube, 5e35, W::kInFull}, {S::kCube, 1e36, W::kNothing}}, 1e36);
    return {
        {"FineEnd320x240", 320, 240, nothingAt(fine320, 5e-39)},
        {"FineEnd100x800", 100, 800, nothingAt(finest(2e-39), 1e-39)},
        {"FineEnd20x800", 20, 800, nothingAt(finest(3e-40), 1e-40)},
        {"FarEnd320x240", 320, 240, nothingAt(far320, 1e38)},
        {"FarEnd100x800", 100, 800, nothingAt(far100, 2e37)},
        {"FarEnd20x800", 20, 800, nothingAt(far20, 2e36)},
    };
}

// Names the figures in test names and messages, not their bytes.
void PrintTo(const StatedLimits& stated, std::ostream* out) { *out << stated.name; }

class ReadmeLimitsShow : public ViewerWindow, public ::testing::WithParamInterface<StatedLimits> {};

// Each figure the README states of what single precision draws, in its
// window: each scene drawn at the stated spread, against the same scene at
// spread 1 there.
TEST_P(ReadmeLimitsShow, TheFinestSpacingsAndLargestSpreadsTheReadmeStatesShow) {
    const StatedLimits& stated = GetParam();
    const int32_t width = stated.width, height = stated.height;
    const auto draw = [&](const std::function<int32_t()>& call) {
        const ShownWindow shown = ShowAndClose(display_, call, PointsOrLastingBlack());
        ExpectShownAndClosed(shown, width, height, 10, 20);
        return shown.capture;
    };
    const Capture lonePoint =
        draw([&] { return Groups().Add({Plain(0, 0, 0)}).Show(width, height); });
    std::map<Scene, Capture> inFull;  // each scene at spread 1, drawn once
    for (const Limit& limit : stated.limits) {
        char trace[80];
        std::snprintf(trace, sizeof trace, "%s at a spread of %g", NameOf(limit.scene),
                      limit.spread);
        SCOPED_TRACE(trace);
        if (inFull.count(limit.scene) == 0) {
            inFull[limit.scene] =
                draw([&] { return ShowAtSpread(limit.scene, 1.0, width, height); });
        }
        const Capture& full = inFull[limit.scene];
        const Capture shown =
            draw([&] { return ShowAtSpread(limit.scene, limit.spread, width, height); });
        switch (limit.shows) {
            case Shows::kInFull:
                EXPECT_EQ(Spots(shown), Spots(full));
                EXPECT_EQ(shown.NotBlack(), full.NotBlack());
                break;
            case Shows::kInPart:
                EXPECT_GT(shown.NotBlack(), 0u);
                EXPECT_LT(shown.NotBlack(), full.NotBlack());
                break;
            case Shows::kOneSpot:
                EXPECT_EQ(Spots(shown), 1u);
                EXPECT_EQ(shown.NotBlack(), lonePoint.NotBlack());
                break;
            case Shows::kNothing:
                EXPECT_EQ(shown.NotBlack(), 0u);
                break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(InTheirWindows, ReadmeLimitsShow, ::testing::ValuesIn(ReadmeLimits()),
                         [](const ::testing::TestParamInfo<StatedLimits>& info) {
                             return std::string(info.param.name);
                         });

// ---- the first view ---------------------------------------------------------

// The README's two groups: a red point at the origin and a plain one at (1, 1, 1).
const Point3DRecord kReadmePoints[] = {{0, 0, 0, 255, 0, 0, 0, 1}, {1, 1, 1, 0, 0, 0, 0, 0}};
const int32_t kReadmeCounts[] = {1, 1};

// 12 x 10 pixels, every height different: row * 50000 + column * 30000.
std::vector<int32_t> SlopedImage() {
    std::vector<int32_t> heights;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 12; ++col) heights.push_back(row * 50000 + col * 30000);
    }
    return heights;
}

// 12 x 10 pixels in a V across the columns, the ends 11 high and the middle
// 1, each row 0.1 higher than the one before.
std::vector<int32_t> VImage() {
    std::vector<int32_t> heights;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 12; ++col) {
            heights.push_back(100000 * std::abs(2 * col - 11) + 10000 * row);
        }
    }
    return heights;
}


// The first view takes in every point, wholly, whatever the window's shape:
// each case counts the spots that show, and the spot nearest an edge lies
// exactly one black pixel from it. Open3D's own view cuts off points nearer
// the eye than the middle of the data, and in a window narrower than tall
// all beyond its width.
TEST_F(ViewerWindow, TheFirstViewTakesInEveryPointInAWindowOfAnyShape) {
    const Rgb red{255, 0, 0};
    const Rgb green{0, 255, 0};
    // A 7-cube, grey but for its two top rows along X: the points nearest the eye.
    std::vector<Point3DRecord> cube = Cube(0.0);
    Paint(cube, Rgb{128, 128, 128});
    for (Point3DRecord& record : cube) {
        if (record.z == 6 && (record.y == 0 || record.y == 6)) record.r = 255, record.g = record.b = 0;
    }
    std::vector<Point3DRecord> greenCube = Cube(0.0);
    Paint(greenCube, green);
    std::vector<Point3DRecord> redCube = Cube(1000.0);
    Paint(redCube, red);
    const Groups redTopRows = Groups().Add(cube);
    const Groups cubesApart = Groups().Add(greenCube).Add(redCube);
    // 7 x 7 pixels at height 0, but for the first at 600000 (Z = 6).
    std::vector<int32_t> raised(49, 0);
    raised[0] = 600000;
    const std::vector<int32_t> sloped = SlopedImage();

    const auto showRaised = [&](int32_t width, int32_t height) {
        return TessivImage(raised.data(), 7, 7, 1, 1, 1, width, height, 10, 20);
    };
    const auto showSloped = [&](int32_t width, int32_t height) {
        return TessivImage(sloped.data(), 12, 10, 1, 1, 1, width, height, 10, 20);
    };
    const auto showReadmePoints = [](int32_t width, int32_t height) {
        return TessivPoint(kReadmePoints, kReadmeCounts, 2, 1, width, height, 10, 20);
    };
    // Upright planes: the image's rows 0 apart, and the same V as points in
    // the plane Y = 0.
    const std::vector<int32_t> vImage = VImage();
    const auto showUprightImage = [&](int32_t width, int32_t height) {
        return TessivImage(vImage.data(), 12, 10, 0, 1, 1, width, height, 10, 20);
    };
    std::vector<Point3DRecord> vPoints;
    for (int k = 0; k < 12; ++k) vPoints.push_back(Plain(k, 0, std::abs(2 * k - 11)));
    const Groups uprightPoints = Groups().Add(vPoints);
    const auto allSpots = [](const Capture& capture) { return Spots(capture); };
    struct Case {
        const char* name;
        std::function<int32_t(int32_t, int32_t)> show;  // in a window of this width and height
        int32_t width, height;
        std::function<std::size_t(const Capture&)> count;
        std::size_t expected;
    } cases[] = {
        {"the cube's red top rows", [&](int32_t w, int32_t h) { return redTopRows.Show(w, h); },
         480, 360, [&](const Capture& capture) { return Spots(capture, red); }, 14},
        {"a green and a red cube 1000 apart", [&](int32_t w, int32_t h) { return cubesApart.Show(w, h); },
         480, 360, [&](const Capture& capture) { return Spots(capture, green) + Spots(capture, red); }, 2},
        {"a raised pixel", showRaised, 480, 360, allSpots, 49},
        {"the README's points, tall window", showReadmePoints, 100, 800, allSpots, 2},
        {"the README's points, less tall", showReadmePoints, 200, 800, allSpots, 2},
        {"12 x 10 image, tall window", showSloped, 100, 800, allSpots, 120},
        {"12 x 10 image, less tall", showSloped, 200, 800, allSpots, 120},
        {"the README's points, wide window", showReadmePoints, 800, 120, allSpots, 2},
        {"a raised pixel, wide window", showRaised, 800, 120, allSpots, 49},
        {"an image with its rows 0 apart", showUprightImage, 800, 600, allSpots, 12},
        {"points in the plane Y = 0, tall window", [&](int32_t w, int32_t h) { return uprightPoints.Show(w, h); },
         100, 800, allSpots, 12},
        // The narrowest window with room for a whole spot and a pixel either side.
        {"the README's points, 8 pixels wide: one spot", showReadmePoints, 8, 601, allSpots, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShownWindow shown = ShowAndClose(
            display_, [&] { return c.show(c.width, c.height); }, PointsOrLastingBlack());
        ExpectShownAndClosed(shown, c.width, c.height, 10, 20);
        EXPECT_EQ(c.count(shown.capture), c.expected);
        EXPECT_EQ(EdgeClearance(shown.capture), 1);
    }
}

// The pixels of `shown` that differ from `reference`, leaving out those of
// `colour` and their neighbours: a spot's edge pixels blend its colour with
// what lies behind, where it does not cover them whole.
std::size_t DifferingAwayFrom(const Capture& shown, const Capture& reference, Rgb colour) {
    const auto near = [&](int x, int y) {
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, shown.height - 1); ++ny) {
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, shown.width - 1); ++nx) {
                if (shown.pixels[shown.At(nx, ny)] == colour) return true;
            }
        }
        return false;
    };
    std::size_t differing = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const std::size_t at = shown.At(x, y);
            if (!(shown.pixels[at] == reference.pixels[at]) && !near(x, y)) ++differing;
        }
    }
    return differing;
}

// The same points draw the same picture however they are grouped: the cube
// as one group, as 7 flat layers and as 49 upright columns, pixel for pixel,
// in a wide, a square and a tall window. Green points inside the cube's box,
// a marker on its top or an upright square, in a group of their own, add
// their own pixels and change no other: not the view, not the colours.
TEST_F(ViewerWindow, HowThePointsAreGroupedChangesNothingElseThatShows) {
    const Rgb green{0, 255, 0};
    std::vector<Point3DRecord> marker = {Plain(3.5, 3.5, 6)};
    Paint(marker, green);
    std::vector<Point3DRecord> square = {Plain(1.5, 3.5, 1.5), Plain(4.5, 3.5, 1.5),
                                         Plain(1.5, 3.5, 4.5), Plain(4.5, 3.5, 4.5)};
    Paint(square, green);
    const std::vector<Point3DRecord> cube = Cube(0.0);
    Groups layers, columns;
    for (int z = 0; z < 7; ++z) layers.Add({cube.begin() + 49 * z, cube.begin() + 49 * (z + 1)});
    for (int k = 0; k < 49; ++k) {
        std::vector<Point3DRecord> column;
        for (int z = 0; z < 7; ++z) column.push_back(cube[49 * z + k]);
        columns.Add(column);
    }
    const Groups cubeAlone = Groups().Add(cube);
    struct Case {
        const char* name;
        Groups groups;
        std::size_t greenSpots;
    } cases[] = {
        {"7 layers", layers, 0},
        {"49 columns", columns, 0},
        {"a green marker on the top", Groups().Add(cube).Add(marker), 1},
        {"a green upright square inside", Groups().Add(cube).Add(square), 4},
    };
    for (const auto& [width, height] : {std::pair{480, 360}, {400, 400}, {200, 500}}) {
        const ShownWindow reference = ShowAndClose(
            display_, [&] { return cubeAlone.Show(width, height); }, PointsOnBlack);
        ExpectShownAndClosed(reference, width, height, 10, 20);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(width) + " x " +
                         std::to_string(height));
            const ShownWindow shown = ShowAndClose(
                display_, [&] { return c.groups.Show(width, height); }, PointsOnBlack);
            ExpectShownAndClosed(shown, width, height, 10, 20);
            EXPECT_EQ(Spots(shown.capture, green), c.greenSpots);
            EXPECT_EQ(DifferingAwayFrom(shown.capture, reference.capture, green), 0u)
                << "pixels away from the green ones that differ from the cube's own";
        }
    }
}

// `records` cut into consecutive groups of `sizes`, which add up to all of
// them; with `reversed` the groups are handed over last first.
Groups SplitInto(const std::vector<Point3DRecord>& records, const std::vector<int>& sizes,
                 bool reversed = false) {
    std::vector<std::vector<Point3DRecord>> groups;
    auto next = records.begin();
    for (int size : sizes) {
        groups.emplace_back(next, next + size);
        next += size;
    }
    if (reversed) std::reverse(groups.begin(), groups.end());
    Groups split;
    for (const auto& group : groups) split.Add(group);
    return split;
}

// Random cuts of `count` records into 2 to 40 groups, the same every run.
std::vector<std::vector<int>> RandomSplits(int count, int splits) {
    std::mt19937 random(26);
    std::vector<std::vector<int>> all;
    for (int s = 0; s < splits; ++s) {
        const int groups = std::uniform_int_distribution<int>(2, 40)(random);
        std::vector<int> cuts = {0, count};
        for (int k = 1; k < groups; ++k)
            cuts.push_back(std::uniform_int_distribution<int>(0, count)(random));
        std::sort(cuts.begin(), cuts.end());
        std::vector<int> sizes;
        for (std::size_t k = 1; k < cuts.size(); ++k) sizes.push_back(cuts[k] - cuts[k - 1]);
        all.push_back(sizes);
    }
    return all;
}

// The same points draw the same picture, pixel for pixel, however they are
// split into groups and in whichever order the groups come: every point
// reaches Open3D less the same origin, so with the same single-precision
// value and the same height colour. The scenes are those where another
// shift rounds otherwise: points with long fractions, a cube spanning
// 1e36, points at twice the finest spacing that shows, and a jittered grid
// cut at random.
TEST_F(ViewerWindow, EverySplitAndOrderOfTheSamePointsDrawsTheSamePicture) {
    const std::vector<Point3DRecord> longFractions = {
        Plain(0.8020202883071026, 5.115234501098414, 2.9799665642649664),
        Plain(8.797918291110268, 5.825656612524383, 1.1653089955654323),
        Plain(7.350381515484785, 4.6476230298135155, 1.3215674861361584)};
    std::vector<Point3DRecord> hugeCube;
    for (const Point3DRecord& record : Cube(0.0)) {
        hugeCube.push_back(Plain(record.x * 1e36 / 6, record.y * 1e36 / 6, record.z * 1e36 / 6));
    }
    const std::vector<Point3DRecord> fineEnd = {Plain(0, 0, 0), Plain(4.8e-38, 0, 0),
                                                Plain(3.57e-38, 4.8e-38, 0)};
    // 6 x 6 x 3 records, 1 apart across and 0.123 apart in height from 7.7,
    // each moved by up to 0.3 of its spacing along every axis.
    std::vector<Point3DRecord> jittered;
    std::mt19937 random(108);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    for (int k = 0; k < 108; ++k) {
        const double x = k % 6 + jitter(random), y = k / 6 % 6 + jitter(random);
        jittered.push_back(Plain(x, y, 7.7 + 0.123 * (k / 36 + jitter(random))));
    }
    const auto ends = [](int count) {
        return std::vector<std::vector<int>>{{1, count - 1}, {count - 1, 1}};
    };
    struct Case {
        const char* name;
        const std::vector<Point3DRecord>& records;
        std::vector<std::vector<int>> splits;  // each also in reverse order
        std::vector<std::pair<int32_t, int32_t>> windows;
    } cases[] = {
        {"three points with long fractions", longFractions, {{1, 1, 1}, {1, 2}}, {{480, 360}}},
        {"a cube spanning 1e36", hugeCube, ends(343), {{480, 360}}},
        {"three points 4.8e-38 apart", fineEnd, {{1, 2}, {2, 1}, {1, 1, 1}}, {{480, 360}}},
        {"a jittered grid", jittered, RandomSplits(108, 3), {{480, 360}, {400, 400}, {200, 500}}},
    };
    for (const Case& c : cases) {
        for (const auto& [width, height] : c.windows) {
            SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(width) + " x " +
                         std::to_string(height));
            const Groups oneGroup = Groups().Add(c.records);
            const ShownWindow reference = ShowAndClose(
                display_, [&] { return oneGroup.Show(width, height); }, PointsOnBlack);
            ExpectShownAndClosed(reference, width, height, 10, 20);
            for (const std::vector<int>& sizes : c.splits) {
                for (bool reversed : {false, true}) {
                    SCOPED_TRACE(std::to_string(sizes.size()) + " groups" +
                                 (reversed ? ", last first" : ""));
                    const Groups split = SplitInto(c.records, sizes, reversed);
                    const ShownWindow shown = ShowAndClose(
                        display_, [&] { return split.Show(width, height); }, PointsOnBlack);
                    ExpectShownAndClosed(shown, width, height, 10, 20);
                    ExpectSameDrawing(shown, reference);
                }
            }
        }
    }
}

// The columns from the leftmost lit pixel to the rightmost.
int LitWidth(const Capture& capture) {
    const vexmira_test::LitBounds lit = LitBoundsOf(capture);
    return lit.right - lit.left + 1;
}

// Open3D's controls start from the first view: one notch of the wheel away
// from the user zooms out a little from it, without a jump, and the reset
// key (R) brings the first view back exactly, not Open3D's own.
TEST_F(ViewerWindow, TheWheelZoomsFromTheFirstViewAndTheResetKeyBringsItBack) {
    const std::vector<int32_t> sloped = SlopedImage();
    Capture first, zoomedOut, reset;
    const ShownWindow shown = ShowAndClose(
        display_, [&] { return TessivImage(sloped.data(), 12, 10, 1, 1, 1, 200, 800, 10, 20); },
        PointsOnBlack, [&](vexmira_test::WindowProbe& probe, vexmira_test::XWindowId window) {
            first = probe.Grab(window);
            probe.TurnWheel(window, true);
            zoomedOut = NextFrame(probe, window, first);
            probe.PressKey(window, "r");
            reset = NextFrame(probe, window, zoomedOut);
        });
    ExpectShownAndClosed(shown, 200, 800, 10, 20);
    EXPECT_EQ(Spots(first), 120u);

    EXPECT_FALSE(zoomedOut.pixels == first.pixels) << "the wheel changed nothing";
    EXPECT_EQ(Spots(zoomedOut), 120u);
    const double shrink = static_cast<double>(LitWidth(zoomedOut)) / LitWidth(first);
    EXPECT_GT(shrink, 0.9);
    EXPECT_LT(shrink, 1.0);

    EXPECT_TRUE(reset.pixels == first.pixels) << "the reset key did not bring back the first view";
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
