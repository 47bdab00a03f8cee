// Runs Vexmira's cloud builders, without a window, on any sizes, steps and
// group counts, over host buffers that hold exactly what those arguments
// promise, so that the sanitizers catch any read outside them. Values come
// from the input too: any heights, pitches, positions and colour flags.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "clouds.h"

namespace {

// Bounds that keep one input fast; sizes that read nothing (0 or below) are
// taken as they come, whatever their magnitude.
constexpr int32_t kMaxSide = 512;
constexpr int32_t kMaxGroups = 16;
constexpr int32_t kMaxGroupRecords = 2048;

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

int32_t AnySize(FuzzedDataProvider& in, int32_t maxReadable) {
    int32_t size = in.ConsumeIntegral<int32_t>();
    if (size <= 0) return size;
    return 1 + size % maxReadable;
}

// Any step the builders accept: 1 and up, mostly small, sometimes huge.
int32_t AnyStep(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return in.ConsumeIntegralInRange<int32_t>(1, 8);
    return in.ConsumeIntegralInRange<int32_t>(1, std::numeric_limits<int32_t>::max());
}

// A buffer of exactly `count` elements, filled from the input; never null,
// so an empty one still catches a read.
template <typename T>
std::unique_ptr<T[]> ExactBuffer(FuzzedDataProvider& in, size_t count) {
    std::unique_ptr<T[]> buffer(new T[count]);
    std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(count * sizeof(T));
    bytes.resize(count * sizeof(T));
    if (count > 0) std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return buffer;
}

// Every point of a sampled pixel or record is appended, nothing else.
int64_t Sampled(int64_t length, int32_t step) { return length <= 0 ? 0 : (length - 1) / step + 1; }

// The sampled records that a group shows: those whose position is finite.
int64_t SampledAndShown(const Point3DRecord* records, int32_t count, int32_t step) {
    int64_t shown = 0;
    for (int64_t offset = 0; offset < count; offset += step) {
        const Point3DRecord& record = records[offset];
        shown += Eigen::Vector3d(record.x, record.y, record.z).allFinite();
    }
    return shown;
}

// What reaches the viewer is finite: a non-finite coordinate would make the
// box that fits the view infinite.
void CheckFinite(const open3d::geometry::PointCloud& cloud, const Eigen::Vector3d& origin) {
    if (!origin.allFinite()) Broken("the origin is not finite");
    for (const Eigen::Vector3d& point : cloud.points_) {
        if (!point.allFinite()) Broken("a point is not finite");
    }
}

void BuildHeightCloud(FuzzedDataProvider& in) {
    const int32_t width = AnySize(in, kMaxSide);
    const int32_t height = AnySize(in, kMaxSide);
    const int32_t step = AnyStep(in);
    const double pitchRow = in.ConsumeFloatingPoint<double>();
    const double pitchCol = in.ConsumeFloatingPoint<double>();
    const size_t pixels = width > 0 && height > 0 ? size_t(width) * size_t(height) : 0;
    auto heights = ExactBuffer<int32_t>(in, pixels);

    open3d::geometry::PointCloud cloud;
    const Eigen::Vector3d origin =
        vexmira::AppendHeightPoints({heights.get(), width, height, pitchRow, pitchCol}, step, cloud);
    CheckFinite(cloud, origin);
    if (int64_t(cloud.points_.size()) > Sampled(width, step) * Sampled(height, step)) {
        Broken("more points than sampled pixels");
    }
    if (!cloud.colors_.empty()) Broken("a height cloud got colours");
    if (cloud.points_.capacity() != cloud.points_.size()) Broken("the list is not at its final size");
}

void BuildGroupClouds(FuzzedDataProvider& in) {
    const int32_t groupCount = in.ConsumeIntegralInRange<int32_t>(0, kMaxGroups);
    const int32_t step = AnyStep(in);
    std::unique_ptr<int32_t[]> counts(new int32_t[groupCount]);
    size_t records = 0;
    for (int32_t k = 0; k < groupCount; ++k) {
        counts[k] = AnySize(in, kMaxGroupRecords);
        records += size_t(std::max(counts[k], 0));
    }
    auto points = ExactBuffer<Point3DRecord>(in, records);

    vexmira::GroupScanner scanner(points.get(), counts.get(), groupCount, step);
    const Point3DRecord* first = points.get();
    for (int32_t k = 0; k < groupCount; ++k) {
        open3d::geometry::PointCloud cloud;
        scanner.ScanNextGroup(cloud);
        CheckFinite(cloud, scanner.Origin());
        if (int64_t(cloud.points_.size()) != SampledAndShown(first, counts[k], step)) {
            Broken("a group's cloud does not hold the sampled records it shows");
        }
        first += std::max(counts[k], 0);
        if (cloud.colors_.size() > cloud.points_.size()) Broken("more colours than points");
        if (cloud.points_.capacity() != cloud.points_.size() ||
            cloud.colors_.capacity() != cloud.colors_.size()) {
            Broken("a list is not at its final size");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool()) {
        BuildHeightCloud(in);
    } else {
        BuildGroupClouds(in);
    }
    return 0;
}
