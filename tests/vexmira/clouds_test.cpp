// The cloud builders, without a window: which pixels and records become
// points, in which order, with which coordinates and colours. Every point is
// appended less the origin that the builder reports, so a point is expected
// at its host position less that origin, computed the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "clouds.h"
#include "support/mapped_buffer.h"

namespace {

using Eigen::Vector3d;
using open3d::geometry::PointCloud;
using vexmira::AppendHeightPoints;
using vexmira::GroupScanner;
using vexmira::HeightImage;
using vexmira_test::MappedBuffer;

constexpr int32_t kNoData = -1000000000;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Pixel {
    int row, col;
};

// ---- height image ----------------------------------------------------------

// Heights that name their pixel, so a point tells which pixel it came from.
std::vector<int32_t> NamedHeights(int width, int height) {
    std::vector<int32_t> heights;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) heights.push_back(100 * row + col);
    }
    return heights;
}

TEST(HeightImageScan, SamplesEveryStepthRowAndColumnInImageOrder) {
    struct Case {
        const char* name;
        int width, height, step;
        std::vector<Pixel> expected;
    } cases[] = {
        {"3x3 step 2", 3, 3, 2, {{0, 0}, {0, 2}, {2, 0}, {2, 2}}},
        {"3x3 step 1", 3, 3, 1,
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
        {"4 wide 3 high step 3", 4, 3, 3, {{0, 0}, {0, 3}}},
        {"step beyond the image", 3, 2, 5, {{0, 0}}},
        {"width 0", 0, 3, 1, {}},
        {"negative height", 3, -2, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int32_t> heights = NamedHeights(c.width, c.height);
        PointCloud cloud;
        const Vector3d origin =
            AppendHeightPoints({heights.data(), c.width, c.height, 2.0, 3.0}, c.step, cloud);
        ASSERT_EQ(cloud.points_.size(), c.expected.size());
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            const Pixel p = c.expected[k];
            EXPECT_EQ(cloud.points_[k],
                      Vector3d(p.row * 2.0, p.col * 3.0, (100 * p.row + p.col) * 1e-5) - origin)
                << "point " << k;
        }
        EXPECT_TRUE(cloud.colors_.empty());
        EXPECT_TRUE(cloud.normals_.empty());
    }
}

TEST(HeightImageScan, RowGivesXColumnGivesYHeightScaledByMultiplication) {
    // 4 wide, 2 high: the last pixel is row 1, column 3.
    const int32_t heights[] = {kNoData, kNoData, kNoData, kNoData, kNoData, kNoData, kNoData, 3};
    PointCloud cloud;
    // A single point is its own box's centre: the origin is the point.
    const Vector3d origin = AppendHeightPoints({heights, 4, 2, 0.5, 0.25}, 1, cloud);
    ASSERT_EQ(cloud.points_.size(), 1u);
    EXPECT_EQ(cloud.points_[0], Vector3d::Zero());
    EXPECT_EQ(origin.x(), 0.5);
    EXPECT_EQ(origin.y(), 0.75);
    // 3 * 1e-5, which is not the double nearest to 3 / 100000.
    EXPECT_EQ(origin.z(), 3.0000000000000004e-05);
    EXPECT_NE(origin.z(), 3e-05);
}

TEST(HeightImageScan, ValuesAtOrBelowTheNoDataLimitGiveNoPoint) {
    const int32_t heights[] = {-1000000000, -999999999, std::numeric_limits<int32_t>::min(), 0};
    PointCloud cloud;
    const Vector3d origin = AppendHeightPoints({heights, 4, 1, 1.0, 1.0}, 1, cloud);
    ASSERT_EQ(cloud.points_.size(), 2u);
    EXPECT_EQ(cloud.points_[0], Vector3d(0.0, 1.0, -999999999 * 1e-5) - origin);
    EXPECT_EQ(cloud.points_[1], Vector3d(0.0, 3.0, 0.0) - origin);
}

TEST(HeightImageScan, SkippedRowsAreNotRead) {
    // One page per row; rows 1 and 3 fault when read.
    const int width = static_cast<int>(MappedBuffer<int32_t>::PageSize() / sizeof(int32_t));
    MappedBuffer<int32_t> heights(static_cast<std::size_t>(width) * 5);
    ASSERT_NE(heights.data(), nullptr);
    ASSERT_TRUE(heights.Forbid(1));
    ASSERT_TRUE(heights.Forbid(3));
    PointCloud cloud;
    AppendHeightPoints({heights.data(), width, 5, 1.0, 1.0}, 2, cloud);
    EXPECT_EQ(cloud.points_.size(), 3u * ((width + 1) / 2));
}

TEST(HeightImageScan, PixelIndicesBeyond32BitsDoNotWrap) {
    // 65536 x 32769 pixels: the last sampled pixel lies past index 2^31.
    const int width = 65536, height = 32769, step = 32768;
    MappedBuffer<int32_t> heights(static_cast<std::size_t>(width) * height);
    ASSERT_NE(heights.data(), nullptr);
    heights[int64_t{32768} * width + 32768] = 7;
    PointCloud cloud;
    const Vector3d origin = AppendHeightPoints({heights.data(), width, height, 1.0, 1.0}, step, cloud);
    ASSERT_EQ(cloud.points_.size(), 4u);
    EXPECT_EQ(cloud.points_[3], Vector3d(32768.0, 32768.0, 7 * 1e-5) - origin);
}

TEST(HeightImageScan, ListIsAllocatedAtItsFinalSize) {
    struct Case {
        const char* name;
        int32_t step;
    } cases[] = {{"step 1", 1}, {"step 2", 2}, {"step 3", 3}};
    // 7 x 5 with every fourth pixel without data.
    std::vector<int32_t> heights = NamedHeights(7, 5);
    for (std::size_t k = 0; k < heights.size(); k += 4) heights[k] = kNoData;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointCloud cloud;
        AppendHeightPoints({heights.data(), 7, 5, 1.0, 1.0}, c.step, cloud);
        EXPECT_GT(cloud.points_.size(), 0u);
        EXPECT_EQ(cloud.points_.capacity(), cloud.points_.size());
    }
}

// A pixel whose position is not finite, from a pitch that is NaN or infinite
// or an index times a pitch beyond the largest double, is left out: the list
// holds only the others, and so does the box whose centre is the origin.
TEST(HeightImageScan, PixelsWithoutAFinitePositionAreLeftOut) {
    struct Case {
        const char* name;
        double pitchRow, pitchCol;
        std::vector<Pixel> expected;
    } cases[] = {
        {"NaN row pitch", kNaN, 1.0, {}},
        {"infinite column pitch", 1.0, kInf, {}},  // column 0 gives NaN, the others infinity
        {"row 2 beyond the largest double", 1e308, 1.0, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
        {"column 2 beyond the lowest double", 1.0, -1e308, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
    };
    const std::vector<int32_t> heights = NamedHeights(3, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointCloud cloud;
        const Vector3d origin =
            AppendHeightPoints({heights.data(), 3, 3, c.pitchRow, c.pitchCol}, 1, cloud);
        EXPECT_TRUE(origin.allFinite());
        ASSERT_EQ(cloud.points_.size(), c.expected.size());
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            const Pixel p = c.expected[k];
            EXPECT_EQ(cloud.points_[k],
                      Vector3d(p.row * c.pitchRow, p.col * c.pitchCol, (100 * p.row + p.col) * 1e-5) - origin)
                << "point " << k;
        }
        EXPECT_EQ(cloud.points_.capacity(), cloud.points_.size());
    }
}

// Pixels at the top of the height range lie far from the origin compared
// with their spread; appended less the centre of their box, they lie around
// (0, 0, 0) and keep the distances between them.
TEST(HeightImageScan, PointsLieAroundTheCentreOfTheirBox) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    const int32_t heights[] = {kTop, kTop - 1, kTop - 2, kTop - 3, kTop - 4, kNoData};
    PointCloud cloud;
    const Vector3d origin = AppendHeightPoints({heights, 3, 2, 1e-4, 1e-4}, 1, cloud);
    ASSERT_EQ(cloud.points_.size(), 5u);
    EXPECT_NEAR(origin.z(), (kTop - 2) * 1e-5, 1e-9);
    Vector3d low = cloud.points_[0], high = cloud.points_[0];
    for (std::size_t k = 0; k < cloud.points_.size(); ++k) {
        const Vector3d host(static_cast<double>(k / 3) * 1e-4, static_cast<double>(k % 3) * 1e-4,
                            heights[k] * 1e-5);
        EXPECT_EQ(cloud.points_[k], host - origin) << "point " << k;
        low = low.cwiseMin(cloud.points_[k]);
        high = high.cwiseMax(cloud.points_[k]);
    }
    // Symmetric about 0, to within the rounding of the centre at 21474.
    EXPECT_NEAR(low.x() + high.x(), 0.0, 1e-11);
    EXPECT_NEAR(low.y() + high.y(), 0.0, 1e-11);
    EXPECT_NEAR(low.z() + high.z(), 0.0, 1e-11);
    EXPECT_EQ(cloud.points_[0].z() - cloud.points_[4].z(), heights[0] * 1e-5 - heights[4] * 1e-5);
}

// ---- point groups ----------------------------------------------------------

// Records whose positions name them and whose spare byte is set, which
// nothing may read.
std::vector<Point3DRecord> NamedRecords(int count) {
    std::vector<Point3DRecord> records(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        records[k].x = k;
        records[k].y = 10.0 * k;
        records[k].z = -0.5 * k;
        records[k].r = static_cast<uint8_t>(k);
        records[k].g = static_cast<uint8_t>(2 * k);
        records[k].b = static_cast<uint8_t>(3 * k);
        records[k].unused = 0xA5;
    }
    return records;
}

struct ScannedGroups {
    std::vector<PointCloud> clouds;
    Vector3d origin;  // what every position was appended less
};

ScannedGroups ScanGroups(const Point3DRecord* records, const std::vector<int32_t>& counts,
                         int32_t step) {
    ScannedGroups scanned{std::vector<PointCloud>(counts.size()), Vector3d::Zero()};
    GroupScanner scanner(records, counts.data(), static_cast<int32_t>(counts.size()), step);
    for (PointCloud& cloud : scanned.clouds) scanner.ScanNextGroup(cloud);
    scanned.origin = scanner.Origin();
    return scanned;
}

Vector3d PositionOf(const Point3DRecord& record) { return {record.x, record.y, record.z}; }
Vector3d ColourOf(const Point3DRecord& record) {
    return Vector3d(record.r, record.g, record.b) / 255.0;
}

TEST(GroupScan, EachGroupIsSampledFromItsOwnFirstRecord) {
    struct Case {
        const char* name;
        std::vector<int32_t> counts;
        int32_t step;
        std::vector<std::vector<int>> expected;  // record indices per cloud
    } cases[] = {
        {"{3, 3} step 2", {3, 3}, 2, {{0, 2}, {3, 5}}},
        {"{3, 3} step 1", {3, 3}, 1, {{0, 1, 2}, {3, 4, 5}}},
        {"{2, 0, 1}", {2, 0, 1}, 1, {{0, 1}, {}, {2}}},
        {"{2, -4, 1}: a negative count acts as 0", {2, -4, 1}, 1, {{0, 1}, {}, {2}}},
        {"{1, 4} step 3", {1, 4}, 3, {{0}, {1, 4}}},
        {"no groups", {}, 1, {}},
    };
    const std::vector<Point3DRecord> records = NamedRecords(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScannedGroups scanned = ScanGroups(records.data(), c.counts, c.step);
        const std::vector<PointCloud>& clouds = scanned.clouds;
        ASSERT_EQ(clouds.size(), c.expected.size());
        for (std::size_t g = 0; g < clouds.size(); ++g) {
            ASSERT_EQ(clouds[g].points_.size(), c.expected[g].size()) << "cloud " << g;
            for (std::size_t k = 0; k < c.expected[g].size(); ++k) {
                EXPECT_EQ(clouds[g].points_[k], PositionOf(records[c.expected[g][k]]) - scanned.origin)
                    << "cloud " << g << " point " << k;
            }
            EXPECT_TRUE(clouds[g].colors_.empty());
            EXPECT_TRUE(clouds[g].normals_.empty());
        }
    }
}

// Only sampled records with colour add a colour entry, in record order,
// scaled from 0..255 to 0..1.
TEST(GroupScan, ColourEntriesComeFromSampledColouredRecordsOnly) {
    struct Case {
        const char* name;
        std::vector<int> coloured;  // records with hasColor set
        int32_t step;
        std::vector<int> expected;  // records whose colours appear
    } cases[] = {
        {"all coloured", {0, 1, 2, 3, 4, 5}, 1, {0, 1, 2, 3, 4, 5}},
        {"some coloured", {1, 4}, 1, {1, 4}},
        {"coloured records passed over", {1, 3, 4}, 2, {4}},
        {"none coloured", {}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Point3DRecord> records = NamedRecords(6);
        for (int k : c.coloured) records[k].hasColor = (k % 2 == 0) ? 1 : -3;
        const std::vector<PointCloud> clouds = ScanGroups(records.data(), {6}, c.step).clouds;
        ASSERT_EQ(clouds[0].colors_.size(), c.expected.size());
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            EXPECT_EQ(clouds[0].colors_[k], ColourOf(records[c.expected[k]])) << "colour " << k;
        }
    }
}

// Each group's lists are allocated once, at exactly the points and colours
// that its sampled records give.
TEST(GroupScan, ListsAreAllocatedAtTheirFinalSize) {
    struct Case {
        const char* name;
        std::vector<int32_t> counts;
        int32_t step;
    } cases[] = {
        {"mixed colour, step 1", {5, 0, 6}, 1},
        {"mixed colour, step 2", {5, -1, 6}, 2},
        {"one record per group", {1, 1, 1, 1}, 3},
        {"non-finite records among them", {11}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Point3DRecord> records = NamedRecords(11);
        for (std::size_t k = 0; k < records.size(); k += 3) records[k].hasColor = 1;
        records[3].y = kNaN;  // coloured
        records[4].z = -kInf;
        for (const PointCloud& cloud : ScanGroups(records.data(), c.counts, c.step).clouds) {
            EXPECT_EQ(cloud.points_.capacity(), cloud.points_.size());
            EXPECT_EQ(cloud.colors_.capacity(), cloud.colors_.size());
        }
    }
}

TEST(GroupScan, ChannelsAreScaledTo0To1) {
    std::vector<Point3DRecord> records(2);
    records[0] = {0.0, 0.0, 0.0, 255, 128, 0, 0, 1};
    records[1] = {1.0, 1.0, 1.0, 0, 0, 0, 0xFF, 1};
    const std::vector<PointCloud> clouds = ScanGroups(records.data(), {2}, 1).clouds;
    ASSERT_EQ(clouds[0].colors_.size(), 2u);
    EXPECT_EQ(clouds[0].colors_[0], Vector3d(1.0, 128 / 255.0, 0.0));
    EXPECT_EQ(clouds[0].colors_[1], Vector3d(0.0, 0.0, 0.0));
}

TEST(GroupScan, SkippedRecordsAreNotRead) {
    // 128 records per page; with step 256 a group of 513 records is read at
    // records 0, 256 and 512 only, and pages 1 and 3, all skipped records,
    // fault when read.
    const std::size_t perPage = MappedBuffer<Point3DRecord>::PageSize() / sizeof(Point3DRecord);
    MappedBuffer<Point3DRecord> records(5 * perPage);
    ASSERT_NE(records.data(), nullptr);
    ASSERT_TRUE(records.Forbid(1));
    ASSERT_TRUE(records.Forbid(3));
    const int32_t step = static_cast<int32_t>(2 * perPage);
    records[2 * step].x = 42.0;
    const ScannedGroups scanned = ScanGroups(records.data(), {2 * step + 1}, step);
    ASSERT_EQ(scanned.clouds[0].points_.size(), 3u);
    EXPECT_EQ(scanned.clouds[0].points_[2].x(), 42.0 - scanned.origin.x());
}

TEST(GroupScan, RecordIndicesBeyond32BitsDoNotWrap) {
    // Three groups over 2^32 - 1 records; with step 2^30 the sampled records
    // of the second and third group lie past index 2^31.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kStep = int64_t{1} << 30;
    const std::vector<int32_t> counts = {kMax, kMax, 1};
    MappedBuffer<Point3DRecord> records(2 * static_cast<std::size_t>(kMax) + 1);
    ASSERT_NE(records.data(), nullptr);
    const int64_t sampled[] = {0, kStep, kMax, kMax + kStep, 2 * int64_t{kMax}};
    for (int64_t index : sampled) records[index].x = static_cast<double>(index);

    const ScannedGroups scanned = ScanGroups(records.data(), counts, static_cast<int32_t>(kStep));
    const std::vector<PointCloud>& clouds = scanned.clouds;
    const double originX = scanned.origin.x();
    ASSERT_EQ(clouds[0].points_.size(), 2u);
    ASSERT_EQ(clouds[1].points_.size(), 2u);
    ASSERT_EQ(clouds[2].points_.size(), 1u);
    EXPECT_EQ(clouds[1].points_[0].x(), static_cast<double>(kMax) - originX);
    EXPECT_EQ(clouds[1].points_[1].x(), static_cast<double>(kMax + kStep) - originX);
    EXPECT_EQ(clouds[2].points_[0].x(), static_cast<double>(2 * int64_t{kMax}) - originX);
}

// A record with a non-finite coordinate is left out whole, its colour too,
// so a group keeps one colour for every point it shows.
TEST(GroupScan, RecordsWithANonFinitePositionAreLeftOutWithTheirColours) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, Vector3d>> nonFinite;  // record, its position
        int32_t step;
        std::vector<int> expected;  // records shown
    } cases[] = {
        {"+Inf on x", {{1, {kInf, 0, 0}}}, 1, {0, 2, 3, 4, 5}},
        {"-Inf on y, first record", {{0, {0, -kInf, 0}}}, 1, {1, 2, 3, 4, 5}},
        {"NaN on z, last record", {{5, {0, 0, kNaN}}}, 1, {0, 1, 2, 3, 4}},
        {"NaN and Inf on all three axes", {{2, {kNaN, kNaN, kNaN}}, {3, {kInf, kInf, -kInf}}}, 1, {0, 1, 4, 5}},
        {"one the step passes over", {{1, {kNaN, 0, 0}}}, 2, {0, 2, 4}},
        {"every record",
         {{0, {kNaN, 0, 0}}, {1, {kInf, 0, 0}}, {2, {0, kNaN, 0}}, {3, {0, -kInf, 0}}, {4, {0, 0, kNaN}}, {5, {0, 0, kInf}}},
         1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Point3DRecord> records = NamedRecords(6);
        for (Point3DRecord& record : records) record.hasColor = 1;
        for (const auto& [record, position] : c.nonFinite) {
            records[record].x = position.x();
            records[record].y = position.y();
            records[record].z = position.z();
        }
        const ScannedGroups scanned = ScanGroups(records.data(), {6}, c.step);
        const PointCloud& cloud = scanned.clouds[0];
        EXPECT_TRUE(scanned.origin.allFinite());
        ASSERT_EQ(cloud.points_.size(), c.expected.size());
        ASSERT_EQ(cloud.colors_.size(), c.expected.size());
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            EXPECT_EQ(cloud.points_[k], PositionOf(records[c.expected[k]]) - scanned.origin) << "point " << k;
            EXPECT_EQ(cloud.colors_[k], ColourOf(records[c.expected[k]])) << "colour " << k;
        }
    }
}

// Splits of the same records into groups: as one group, one record a group,
// the first record apart, the last apart, and among empty groups and groups
// with a negative count.
std::vector<std::vector<int32_t>> SplitsOf(int32_t count) {
    return {{count},
            std::vector<int32_t>(static_cast<std::size_t>(count), 1),
            {1, count - 1},
            {count - 1, 1},
            {0, 2, -5, count - 3, 1, 0}};
}

// All groups are appended less one origin, so they keep their places to one
// another: the centre of the box around every finite record, whichever
// group holds it. So every split of the same records appends the same
// points, and none is left out but those with a non-finite coordinate, even
// where the records span all that doubles hold.
TEST(GroupScan, EverySplitSharesTheCentreOfTheBoxAroundAllFiniteRecords) {
    const double far = 1e15;
    const double max = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        std::vector<Point3DRecord> records;  // 5 or more
        Vector3d origin;
    } cases[] = {
        {"far from (0, 0, 0), a non-finite record first",
         {{kNaN, 0, 0, 0, 0, 0, 0, 0},
          {far, far, far, 0, 0, 0, 0, 0},
          {far + 2, far + 4, far, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 0, 0},
          {far, 0, kInf, 0, 0, 0, 0, 0}},
         {far / 2 + 1, far / 2 + 2, far / 2}},
        {"from the largest double to its negative",
         {{max, 0, 0, 0, 0, 0, 0, 0},
          {-max, -max, 0, 0, 0, 0, 0, 0},
          {0, max, max, 0, 0, 0, 0, 0},
          {1, 2, 3, 0, 0, 0, 0, 0},
          {0, 0, -kInf, 0, 0, 0, 0, 0}},
         {0, 0, max / 2}},
        {"from half the largest double to its negative",
         {{-max, 0, 0, 0, 0, 0, 0, 0},
          {5, 0, 0, 0, 0, 0, 0, 0},
          {max / 2, 0, 0, 0, 0, 0, 0, 0},
          {-1, 0, 0, 0, 0, 0, 0, 0},
          {kNaN, kNaN, kNaN, 0, 0, 0, 0, 0}},
         {-max / 4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vector3d> finite;
        for (const Point3DRecord& record : c.records) {
            if (PositionOf(record).allFinite()) finite.push_back(PositionOf(record));
        }
        for (const std::vector<int32_t>& counts :
             SplitsOf(static_cast<int32_t>(c.records.size()))) {
            SCOPED_TRACE("split into " + std::to_string(counts.size()) + " groups");
            const ScannedGroups scanned = ScanGroups(c.records.data(), counts, 1);
            EXPECT_EQ(scanned.origin, c.origin);
            std::vector<Vector3d> appended;
            for (const PointCloud& cloud : scanned.clouds) {
                appended.insert(appended.end(), cloud.points_.begin(), cloud.points_.end());
            }
            ASSERT_EQ(appended.size(), finite.size());
            for (std::size_t k = 0; k < finite.size(); ++k) {
                EXPECT_TRUE(appended[k].allFinite()) << "point " << k;
                EXPECT_EQ(appended[k], finite[k] - c.origin) << "point " << k;
            }
        }
    }
}

}  // namespace
