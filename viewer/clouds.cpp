#include "clouds.h"

#include <algorithm>

namespace vexmira {

// Indices and offsets are 64-bit: a 32-bit pixel index or running record
// index would wrap for large inputs, and `i += step` could overflow.
void AppendHeightPoints(const HeightImage& image, std::int32_t step,
                        open3d::geometry::PointCloud& cloud) {
    for (std::int64_t row = 0; row < image.height; row += step) {
        for (std::int64_t col = 0; col < image.width; col += step) {
            const std::int32_t value = image.heights[row * image.width + col];
            if (value <= kNoDataLimit) continue;
            cloud.points_.emplace_back(static_cast<double>(row) * image.pitchRow,
                                       static_cast<double>(col) * image.pitchCol,
                                       static_cast<double>(value) * kHeightScale);
        }
    }
}

GroupScanner::GroupScanner(const Point3DRecord* records, const std::int32_t* counts,
                           std::int32_t step)
    : records_(records), counts_(counts), step_(step) {}

void GroupScanner::ScanNextGroup(open3d::geometry::PointCloud& cloud) {
    const std::int64_t count = std::max<std::int32_t>(counts_[nextGroup_], 0);
    const std::int64_t first = nextFirstRecord_;
    ++nextGroup_;
    nextFirstRecord_ += count;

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
