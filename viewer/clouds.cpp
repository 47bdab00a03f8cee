#include "clouds.h"

#include <algorithm>

namespace vexmira {

namespace {

// Calls `visit(row, col, value)` for every sampled pixel that has data, row
// by row and within a row by rising column. Indices and offsets are 64-bit:
// a 32-bit pixel index would wrap for large images, and `row += step` could
// overflow.
template <typename Visit>
void ForEachSampledHeight(const HeightImage& image, std::int32_t step, const Visit& visit) {
    for (std::int64_t row = 0; row < image.height; row += step) {
        for (std::int64_t col = 0; col < image.width; col += step) {
            const std::int32_t value = image.heights[row * image.width + col];
            if (value > kNoDataLimit) visit(row, col, value);
        }
    }
}

}  // namespace

// A first pass counts the points, so the list is allocated once at its final
// size: growing it by doubling would hold up to twice the memory it needs
// and copy every point several times.
void AppendHeightPoints(const HeightImage& image, std::int32_t step,
                        open3d::geometry::PointCloud& cloud) {
    std::size_t count = 0;
    ForEachSampledHeight(image, step, [&](std::int64_t, std::int64_t, std::int32_t) { ++count; });
    cloud.points_.reserve(cloud.points_.size() + count);
    ForEachSampledHeight(image, step, [&](std::int64_t row, std::int64_t col, std::int32_t value) {
        cloud.points_.emplace_back(static_cast<double>(row) * image.pitchRow,
                                   static_cast<double>(col) * image.pitchCol,
                                   static_cast<double>(value) * kHeightScale);
    });
}

GroupScanner::GroupScanner(const Point3DRecord* records, const std::int32_t* counts,
                           std::int32_t step)
    : records_(records), counts_(counts), step_(step) {}

void GroupScanner::ScanNextGroup(open3d::geometry::PointCloud& cloud) {
    const std::int64_t count = std::max<std::int32_t>(counts_[nextGroup_], 0);
    const std::int64_t first = nextFirstRecord_;
    ++nextGroup_;
    nextFirstRecord_ += count;

    // Points and colours are counted first, so that each list is allocated
    // once at its final size.
    std::size_t sampled = 0;
    std::size_t coloured = 0;
    for (std::int64_t offset = 0; offset < count; offset += step_) {
        ++sampled;
        if (records_[first + offset].hasColor != 0) ++coloured;
    }
    cloud.points_.reserve(cloud.points_.size() + sampled);
    cloud.colors_.reserve(cloud.colors_.size() + coloured);

    for (std::int64_t offset = 0; offset < count; offset += step_) {
        const Point3DRecord& record = records_[first + offset];
        cloud.points_.emplace_back(record.x, record.y, record.z);
        if (record.hasColor != 0) {
            cloud.colors_.emplace_back(record.r / kColorChannelMax, record.g / kColorChannelMax,
                                       record.b / kColorChannelMax);
        }
    }
}

}  // namespace vexmira
