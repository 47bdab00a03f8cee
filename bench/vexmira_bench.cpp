// Cost of building Vexmira's point clouds, without a window, against a
// baseline that reads the same input and writes the same number of 24-byte
// entries into a buffer sized beforehand; and the peak heap that a build
// holds against the 24 bytes per entry that the finished cloud needs.
//
// Inputs: a 4000 x 3000 height image with 10% no-data pixels (sampled at
// step 1, 2 and 4), and 12 million point records in 4 groups, with and
// without colour.
#include <benchmark/benchmark.h>

#include <Eigen/Core>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clouds.h"
#include "counting_allocator.h"
#include "ratio_reporter.h"
#include "vexmira_image.h"

namespace {

using open3d::geometry::PointCloud;
using vexmira_bench::kImageHeight;
using vexmira_bench::kImageNoData;
using vexmira_bench::kImagePitchCol;
using vexmira_bench::kImagePitchRow;
using vexmira_bench::kImageWidth;

constexpr int32_t kRecordCount = 12000000;
constexpr int32_t kGroupCount = 4;
constexpr double kBytesPerEntry = sizeof(Eigen::Vector3d);  // 24
constexpr double kMiB = 1024.0 * 1024.0;
// Slack for the allocator's rounding when comparing a peak with capacities.
constexpr double kAllocatorSlack = 1.01;

std::vector<Point3DRecord>& Records() {
    static std::vector<Point3DRecord> records = [] {
        std::vector<Point3DRecord> values(kRecordCount);
        for (int32_t k = 0; k < kRecordCount; ++k) {
            values[k] = Point3DRecord{k * 0.001,
                                      (k % 4000) * 0.01,
                                      (k % 977) * 0.1,
                                      uint8_t(k),
                                      uint8_t(k >> 8),
                                      uint8_t(k >> 16),
                                      0,
                                      0};
        }
        return values;
    }();
    return records;
}

const int32_t* GroupCounts() {
    static const int32_t counts[kGroupCount] = {kRecordCount / 4, kRecordCount / 4,
                                                kRecordCount / 4, kRecordCount / 4};
    return counts;
}

void SetColour(bool coloured) {
    for (Point3DRecord& record : Records()) record.hasColor = coloured ? 1 : 0;
}

// Peak heap held by one build, measured on the first iteration.
struct PeakProbe {
    size_t before = 0;
    size_t peak = 0;
    void Start() {
        alloc_count::ResetPeak();
        before = alloc_count::LiveBytes();
    }
    void Stop() { peak = alloc_count::PeakBytes() - before; }
};

// What the finished clouds hold, in entries of 24 bytes.
struct CloudSizes {
    double entries = 0;      // points and colours
    double capacity = 0;     // of all their lists together
    double largestList = 0;  // capacity of the largest single list

    void Add(const std::vector<Eigen::Vector3d>& list) {
        entries += double(list.size());
        capacity += double(list.capacity());
        largestList = std::max(largestList, double(list.capacity()));
    }
};

// A list that grows by doubling holds its old and its new storage at once
// while it moves, half its final capacity more; the clouds are built one
// after another, so only one list moves at a time. A peak above that means
// a further copy of a cloud's contents.
bool NoCopyBeyondGrowth(const PeakProbe& probe, const CloudSizes& sizes) {
    const double growthOnly = (sizes.capacity + sizes.largestList / 2) * kBytesPerEntry;
    return probe.peak <= growthOnly * kAllocatorSlack;
}

void ReportMemory(benchmark::State& state, const PeakProbe& probe, const CloudSizes& sizes) {
    const double needed = sizes.entries * kBytesPerEntry;
    state.counters["entries"] = sizes.entries;
    state.counters["peak_MiB"] = probe.peak / kMiB;
    state.counters["need_MiB"] = needed / kMiB;
    state.counters["peak_per_need"] = needed > 0 ? probe.peak / needed : 0;
    state.counters["copy_free"] = NoCopyBeyondGrowth(probe, sizes) ? 1 : 0;
}

void ImageCloud(benchmark::State& state) {
    const auto step = static_cast<int32_t>(state.range(0));
    const vexmira::HeightImage image{vexmira_bench::BenchHeightImage().data(), kImageWidth,
                                     kImageHeight, kImagePitchRow, kImagePitchCol};
    PeakProbe probe;
    CloudSizes sizes;
    bool first = true;
    for (auto _ : state) {
        if (first) probe.Start();
        auto cloud = std::make_shared<PointCloud>();
        vexmira::AppendHeightPoints(image, step, *cloud);
        benchmark::DoNotOptimize(cloud->points_.data());
        state.PauseTiming();
        if (first) probe.Stop();
        first = false;
        sizes = CloudSizes();
        sizes.Add(cloud->points_);
        cloud.reset();
        state.ResumeTiming();
    }
    ReportMemory(state, probe, sizes);
}

void PresizedImage(benchmark::State& state) {
    const auto step = static_cast<int32_t>(state.range(0));
    const int32_t* heights = vexmira_bench::BenchHeightImage().data();
    size_t count = 0;
    for (int64_t row = 0; row < kImageHeight; row += step) {
        for (int64_t col = 0; col < kImageWidth; col += step) {
            count += heights[row * kImageWidth + col] > kImageNoData;
        }
    }
    // Sized and written once before timing, so no page is first touched in the loop.
    std::vector<Eigen::Vector3d> points(count, Eigen::Vector3d::Zero());
    for (auto _ : state) {
        Eigen::Vector3d* out = points.data();
        for (int64_t row = 0; row < kImageHeight; row += step) {
            for (int64_t col = 0; col < kImageWidth; col += step) {
                const int32_t value = heights[row * kImageWidth + col];
                if (value <= kImageNoData) continue;
                *out++ = Eigen::Vector3d(double(row) * kImagePitchRow, double(col) * kImagePitchCol,
                                         double(value) * vexmira::kHeightScale);
            }
        }
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    state.counters["entries"] = double(count);
}

void GroupClouds(benchmark::State& state) {
    const bool coloured = state.range(0) != 0;
    SetColour(coloured);
    PeakProbe probe;
    CloudSizes sizes;
    bool first = true;
    for (auto _ : state) {
        if (first) probe.Start();
        // As in the viewer: every cloud stays alive until the window closes.
        std::vector<std::shared_ptr<PointCloud>> clouds;
        vexmira::GroupScanner scanner(Records().data(), GroupCounts(), kGroupCount, 1);
        for (int32_t k = 0; k < kGroupCount; ++k) {
            clouds.push_back(std::make_shared<PointCloud>());
            scanner.ScanNextGroup(*clouds.back());
        }
        benchmark::DoNotOptimize(clouds.data());
        state.PauseTiming();
        if (first) probe.Stop();
        first = false;
        sizes = CloudSizes();
        for (const auto& cloud : clouds) {
            sizes.Add(cloud->points_);
            sizes.Add(cloud->colors_);
        }
        clouds.clear();
        state.ResumeTiming();
    }
    ReportMemory(state, probe, sizes);
}

void PresizedGroups(benchmark::State& state) {
    const bool coloured = state.range(0) != 0;
    SetColour(coloured);
    const Point3DRecord* records = Records().data();
    std::vector<Eigen::Vector3d> points(kRecordCount, Eigen::Vector3d::Zero());
    std::vector<Eigen::Vector3d> colours(coloured ? kRecordCount : 0, Eigen::Vector3d::Zero());
    for (auto _ : state) {
        Eigen::Vector3d* point = points.data();
        Eigen::Vector3d* colour = colours.data();
        for (int32_t k = 0; k < kRecordCount; ++k) {
            const Point3DRecord& record = records[k];
            *point++ = Eigen::Vector3d(record.x, record.y, record.z);
            if (record.hasColor != 0) {
                *colour++ =
                    Eigen::Vector3d(record.r, record.g, record.b) / vexmira::kColorChannelMax;
            }
        }
        benchmark::DoNotOptimize(points.data());
        benchmark::DoNotOptimize(colours.data());
        benchmark::ClobberMemory();
    }
    state.counters["entries"] = double(points.size() + colours.size());
}

}  // namespace

BENCHMARK(ImageCloud)->ArgName("step")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(PresizedImage)->ArgName("step")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(GroupClouds)->ArgName("colour")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PresizedGroups)->ArgName("colour")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular,
                           "Vexmira cloud build / same reads and writes into a presized buffer:");
    for (const char* step : {"1", "2", "4"}) {
        reporter.AddRatio(std::string("ImageCloud/step:") + step,
                          std::string("PresizedImage/step:") + step);
    }
    for (const char* colour : {"0", "1"}) {
        reporter.AddRatio(std::string("GroupClouds/colour:") + colour,
                          std::string("PresizedGroups/colour:") + colour);
    }
    reporter.AddSummaryCounter("peak_MiB", "peak_MiB");
    reporter.AddSummaryCounter("need_MiB", "need_MiB");
    reporter.AddSummaryCounter("peak_per_need", "peak/need");
    reporter.AddSummaryCounter("copy_free", "copy_free");
    reporter.AddNote(
        "peak: heap held at most while building; need: 24 bytes per point and colour;");
    reporter.AddNote(
        "copy_free 1: the peak holds no copy of a cloud beyond its lists' own growth.");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
