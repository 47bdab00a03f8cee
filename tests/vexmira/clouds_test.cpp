// The cloud builders, without a window: which pixels and records become
// points, in which order, with which coordinates and colours.
#include <gtest/gtest.h>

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
        AppendHeightPoints({heights.data(), c.width, c.height, 2.0, 3.0}, c.step, cloud);
        ASSERT_EQ(cloud.points_.size(), c.expected.size());
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            const Pixel p = c.expected[k];
            EXPECT_EQ(cloud.points_[k], Vector3d(p.row * 2.0, p.col * 3.0, (100 * p.row + p.col) * 1e-5))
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
    AppendHeightPoints({heights, 4, 2, 0.5, 0.25}, 1, cloud);
    ASSERT_EQ(cloud.points_.size(), 1u);
    EXPECT_EQ(cloud.points_[0].x(), 0.5);
    EXPECT_EQ(cloud.points_[0].y(), 0.75);
    // 3 * 1e-5, which is not the double nearest to 3 / 100000.
    EXPECT_EQ(cloud.points_[0].z(), 3.0000000000000004e-05);
    EXPECT_NE(cloud.points_[0].z(), 3e-05);
}

TEST(HeightImageScan, ValuesAtOrBelowTheNoDataLimitGiveNoPoint) {
    const int32_t heights[] = {-1000000000, -999999999, std::numeric_limits<int32_t>::min(), 0};
    PointCloud cloud;
    AppendHeightPoints({heights, 4, 1, 1.0, 1.0}, 1, cloud);
    ASSERT_EQ(cloud.points_.size(), 2u);
    EXPECT_EQ(cloud.points_[0].y(), 1.0);
    EXPECT_DOUBLE_EQ(cloud.points_[0].z(), -9999.99999);
    EXPECT_EQ(cloud.points_[1], Vector3d(0.0, 3.0, 0.0));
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
    AppendHeightPoints({heights.data(), width, height, 1.0, 1.0}, step, cloud);
    ASSERT_EQ(cloud.points_.size(), 4u);
    EXPECT_EQ(cloud.points_[3], Vector3d(32768.0, 32768.0, 7 * 1e-5));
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

std::vector<PointCloud> ScanGroups(const Point3DRecord* records, const std::vector<int32_t>& counts,
                                   int32_t step) {
    std::vector<PointCloud> clouds(counts.size());
    GroupScanner scanner(records, counts.data(), step);
    for (PointCloud& cloud : clouds) scanner.ScanNextGroup(cloud);
    return clouds;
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
        const std::vector<PointCloud> clouds = ScanGroups(records.data(), c.counts, c.step);
        ASSERT_EQ(clouds.size(), c.expected.size());
        for (std::size_t g = 0; g < clouds.size(); ++g) {
            ASSERT_EQ(clouds[g].points_.size(), c.expected[g].size()) << "cloud " << g;
            for (std::size_t k = 0; k < c.expected[g].size(); ++k) {
                EXPECT_EQ(clouds[g].points_[k], PositionOf(records[c.expected[g][k]]))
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
        const std::vector<PointCloud> clouds = ScanGroups(records.data(), {6}, c.step);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Point3DRecord> records = NamedRecords(11);
        for (std::size_t k = 0; k < records.size(); k += 3) records[k].hasColor = 1;
        for (const PointCloud& cloud : ScanGroups(records.data(), c.counts, c.step)) {
            EXPECT_EQ(cloud.points_.capacity(), cloud.points_.size());
            EXPECT_EQ(cloud.colors_.capacity(), cloud.colors_.size());
        }
    }
}

TEST(GroupScan, ChannelsAreScaledTo0To1) {
    std::vector<Point3DRecord> records(2);
    records[0] = {0.0, 0.0, 0.0, 255, 128, 0, 0, 1};
    records[1] = {1.0, 1.0, 1.0, 0, 0, 0, 0xFF, 1};
    const std::vector<PointCloud> clouds = ScanGroups(records.data(), {2}, 1);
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
    const std::vector<PointCloud> clouds = ScanGroups(records.data(), {2 * step + 1}, step);
    ASSERT_EQ(clouds[0].points_.size(), 3u);
    EXPECT_EQ(clouds[0].points_[2].x(), 42.0);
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

    const std::vector<PointCloud> clouds = ScanGroups(records.data(), counts, static_cast<int32_t>(kStep));
    ASSERT_EQ(clouds[0].points_.size(), 2u);
    ASSERT_EQ(clouds[1].points_.size(), 2u);
    ASSERT_EQ(clouds[2].points_.size(), 1u);
    EXPECT_EQ(clouds[1].points_[0].x(), static_cast<double>(kMax));
    EXPECT_EQ(clouds[1].points_[1].x(), static_cast<double>(kMax + kStep));
    EXPECT_EQ(clouds[2].points_[0].x(), static_cast<double>(2 * int64_t{kMax}));
}

}  // namespace
