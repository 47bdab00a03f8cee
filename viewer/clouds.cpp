#include "clouds.h"

#include <algorithm>
#include <limits>

namespace vexmira {

namespace {

// The box around the finite points added to it, and how many they are.
class FiniteBox {
public:
    // Takes `point` in when its three coordinates are finite.
    void Add(const Eigen::Vector3d& point) {
        if (!point.allFinite()) return;
        min_ = min_.cwiseMin(point);
        max_ = max_.cwiseMax(point);
        ++count_;
    }

    std::size_t Count() const { return count_; }

    // Both bounds are halved before they are added: their sum overflows
    // where the box reaches beyond half the largest double.
    Eigen::Vector3d Centre() const {
        if (count_ == 0) return Eigen::Vector3d::Zero();
        return min_ / 2 + max_ / 2;
    }

private:
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();
    Eigen::Vector3d min_ = Eigen::Vector3d::Constant(kInfinity);
    Eigen::Vector3d max_ = Eigen::Vector3d::Constant(-kInfinity);
    std::size_t count_ = 0;
};

// Calls `visit(point)` for every sampled pixel that has data, row by row and
// within a row by rising column. Indices and offsets are 64-bit: a 32-bit
// pixel index would wrap for large images, and `row += step` could overflow.
template <typename Visit>
void ForEachSampledPoint(const HeightImage& image, std::int32_t step, const Visit& visit) {
    for (std::int64_t row = 0; row < image.height; row += step) {
        for (std::int64_t col = 0; col < image.width; col += step) {
            const std::int32_t value = image.heights[row * image.width + col];
            if (value <= kNoDataLimit) continue;
            visit(Eigen::Vector3d(static_cast<double>(row) * image.pitchRow,
                                  static_cast<double>(col) * image.pitchCol,
                                  static_cast<double>(value) * kHeightScale));
        }
    }
}

Eigen::Vector3d PositionOf(const Point3DRecord& record) {
    return {record.x, record.y, record.z};
}

}  // namespace

// A first pass counts the points, so the list is allocated once at its final
// size: growing it by doubling would hold up to twice the memory it needs
// and copy every point several times. The same pass finds the box whose
// centre every point is appended less.
Eigen::Vector3d AppendHeightPoints(const HeightImage& image, std::int32_t step,
                                   open3d::geometry::PointCloud& cloud) {
    FiniteBox box;
    ForEachSampledPoint(image, step, [&](const Eigen::Vector3d& point) { box.Add(point); });
    const Eigen::Vector3d origin = box.Centre();
    cloud.points_.reserve(cloud.points_.size() + box.Count());
    ForEachSampledPoint(image, step, [&](const Eigen::Vector3d& point) {
        if (point.allFinite()) cloud.points_.push_back(point - origin);
    });
    return origin;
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
    // once at its final size; the same pass finds the group's box. A record
    // shows when its position less the origin is finite: that leaves out
    // non-finite coordinates, and positions further from the origin than the
    // largest double, which only data with a spread beyond it can have.
    FiniteBox box;
    std::size_t coloured = 0;
    for (std::int64_t offset = 0; offset < count; offset += step_) {
        const Point3DRecord& record = records_[first + offset];
        const Eigen::Vector3d position = PositionOf(record);
        if (!(position - origin_).allFinite()) continue;
        box.Add(position);
        if (record.hasColor != 0) ++coloured;
    }
    if (!originFound_ && box.Count() > 0) {
        origin_ = box.Centre();
        originFound_ = true;
    }
    cloud.points_.reserve(cloud.points_.size() + box.Count());
    cloud.colors_.reserve(cloud.colors_.size() + coloured);

    for (std::int64_t offset = 0; offset < count; offset += step_) {
        const Point3DRecord& record = records_[first + offset];
        const Eigen::Vector3d shifted = PositionOf(record) - origin_;
        if (!shifted.allFinite()) continue;
        cloud.points_.push_back(shifted);
        if (record.hasColor != 0) {
            cloud.colors_.emplace_back(record.r / kColorChannelMax, record.g / kColorChannelMax,
                                       record.b / kColorChannelMax);
        }
    }
}

}  // namespace vexmira
