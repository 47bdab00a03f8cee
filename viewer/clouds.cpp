#include "clouds.h"

#include <algorithm>
#include <limits>

namespace vexmira {

namespace {

// The box around the finite points added to it, and how many they are.
class FiniteBox {
public:
    // Takes `point` in when its three coordinates are finite, and says
    // whether it did.
    bool Add(const Eigen::Vector3d& point) {
        if (!point.allFinite()) return false;
        min_ = min_.cwiseMin(point);
        max_ = max_.cwiseMax(point);
        ++count_;
        return true;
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

// Calls `visit(record)` for every sampled record of a group that starts at
// `first` and holds `count` records (none for 0 or below). Offsets are
// 64-bit: `offset += step` could overflow 32 bits.
template <typename Visit>
void ForEachSampledRecord(const Point3DRecord* first, std::int32_t count, std::int32_t step,
                          const Visit& visit) {
    for (std::int64_t offset = 0; offset < count; offset += step) visit(first[offset]);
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
                           std::int32_t groupCount, std::int32_t step)
    : records_(records), counts_(counts), groupCount_(groupCount), step_(step) {}

// The origin must be known before the first point is appended, and it
// depends on every group. One pass over all groups finds it, together with
// each group's point and colour counts, so that each list is then allocated
// once at its final size and every record is read twice in all.
void GroupScanner::CountAllGroups() {
    groups_.resize(static_cast<std::size_t>(std::max<std::int32_t>(groupCount_, 0)));
    FiniteBox box;
    const Point3DRecord* first = records_;
    for (std::size_t k = 0; k < groups_.size(); ++k) {
        CountedGroup& group = groups_[k];
        group.first = first;
        group.count = counts_[k];
        ForEachSampledRecord(first, group.count, step_, [&](const Point3DRecord& record) {
            if (!box.Add(PositionOf(record))) return;
            ++group.points;
            if (record.hasColor != 0) ++group.colours;
        });
        first += std::max<std::int32_t>(group.count, 0);
    }
    origin_ = box.Centre();
}

void GroupScanner::ScanNextGroup(open3d::geometry::PointCloud& cloud) {
    if (nextGroup_ == 0) CountAllGroups();
    const CountedGroup& group = groups_[nextGroup_++];

    cloud.points_.reserve(cloud.points_.size() + group.points);
    cloud.colors_.reserve(cloud.colors_.size() + group.colours);
    ForEachSampledRecord(group.first, group.count, step_, [&](const Point3DRecord& record) {
        const Eigen::Vector3d position = PositionOf(record);
        if (!position.allFinite()) return;
        cloud.points_.push_back(position - origin_);
        if (record.hasColor != 0) {
            cloud.colors_.emplace_back(record.r / kColorChannelMax, record.g / kColorChannelMax,
                                       record.b / kColorChannelMax);
        }
    });
}

}  // namespace vexmira
