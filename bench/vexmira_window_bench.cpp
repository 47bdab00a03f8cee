// Vexmira's whole calls, from the call to the first frame drawn in the
// window, with the peak memory held until then:
// - TessivImage on the 4000 x 3000 height image (step 1, 10.8 million
//   points), next to a plain Open3D program that shows the same points from a
//   cloud reserved to its exact size, in a window of the same size;
// - TessivPoint with 100, 1,000 and 2,000 empty groups, each next to a call
//   without groups, for the cost of one group.
//
// The first frame is the first buffer swap of the window: this program
// provides glfwSwapBuffers, which the visualizer calls, forwards to GLFW's,
// notes the time and the memory, and asks the window to close. Memory is the
// peak heap (every allocation in the process is counted) and the peak
// resident set, both from the start of the call. Needs an X display with
// OpenGL (scripts/bench starts one).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <malloc.h>

// GLFW's declarations only: Open3D's headers bring their own OpenGL loader.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <open3d/geometry/PointCloud.h>
#include <open3d/visualization/visualizer/RenderOption.h>
#include <open3d/visualization/visualizer/Visualizer.h>

#include "clouds.h"
#include "counting_allocator.h"
#include "ratio_reporter.h"
#include "vexmira.h"
#include "vexmira_image.h"

namespace {

using vexmira_bench::kImageHeight;
using vexmira_bench::kImageNoData;
using vexmira_bench::kImagePitchCol;
using vexmira_bench::kImagePitchRow;
using vexmira_bench::kImageWidth;

constexpr int32_t kWindowWidth = 1024;
constexpr int32_t kWindowHeight = 768;
constexpr double kMiB = 1024.0 * 1024.0;

// The peak resident set since the last reset, in bytes (VmHWM).
double PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib * 1024.0;
        }
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

// Starts the peak resident set again from what is resident now.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// What one call cost until its first frame.
struct FirstFrame {
    double seconds = 0;
    double heapBytes = 0;      // peak heap above what was held before the call
    double residentBytes = 0;  // peak resident set of the process
};

// The call being watched, and whether its first frame has come.
struct Watch {
    bool active = false;
    std::chrono::steady_clock::time_point start;
    std::size_t heapBefore = 0;
    FirstFrame frame;
};
Watch g_watch;

// Runs `call` and returns what it cost until its first frame; marks the
// benchmark failed when no frame came.
template <typename Call>
FirstFrame UntilFirstFrame(benchmark::State& state, const Call& call) {
    malloc_trim(0);  // what earlier calls freed leaves the resident set
    ResetPeakResident();
    alloc_count::ResetPeak();
    g_watch = Watch();
    g_watch.heapBefore = alloc_count::LiveBytes();
    g_watch.active = true;
    g_watch.start = std::chrono::steady_clock::now();
    call();
    const bool drawn = !g_watch.active;
    g_watch.active = false;
    if (!drawn) state.SkipWithError("no frame was drawn: is there an X display with OpenGL?");
    return g_watch.frame;
}

void ReportFrame(benchmark::State& state, const FirstFrame& frame) {
    state.SetIterationTime(frame.seconds);
    state.counters["heap_MiB"] = frame.heapBytes / kMiB;
    state.counters["rss_MiB"] = frame.residentBytes / kMiB;
}

void ImageCallToFirstFrame(benchmark::State& state) {
    const std::vector<int32_t>& heights = vexmira_bench::BenchHeightImage();
    for (auto _ : state) {
        ReportFrame(state, UntilFirstFrame(state, [&] {
                        TessivImage(heights.data(), kImageWidth, kImageHeight, kImagePitchRow,
                                    kImagePitchCol, 1, kWindowWidth, kWindowHeight, 0, 0);
                    }));
    }
}

// What a host would write with Open3D alone: count the points, reserve the
// cloud to exactly that, fill it, show it.
void ShowWithOpen3D(const std::vector<int32_t>& heights) {
    auto cloud = std::make_shared<open3d::geometry::PointCloud>();
    std::size_t count = 0;
    for (int32_t value : heights) count += value > kImageNoData;
    cloud->points_.reserve(count);
    for (int64_t row = 0; row < kImageHeight; ++row) {
        for (int64_t col = 0; col < kImageWidth; ++col) {
            const int32_t value = heights[row * kImageWidth + col];
            if (value <= kImageNoData) continue;
            cloud->points_.emplace_back(double(row) * kImagePitchRow, double(col) * kImagePitchCol,
                                        double(value) * vexmira::kHeightScale);
        }
    }
    open3d::visualization::Visualizer visualizer;
    if (!visualizer.CreateVisualizerWindow("Open3D", kWindowWidth, kWindowHeight, 0, 0, true)) {
        return;
    }
    visualizer.AddGeometry(cloud, true);
    visualizer.GetRenderOption().background_color_ = Eigen::Vector3d::Zero();
    visualizer.Run();
}

void PlainOpen3DToFirstFrame(benchmark::State& state) {
    const std::vector<int32_t>& heights = vexmira_bench::BenchHeightImage();
    for (auto _ : state) {
        ReportFrame(state, UntilFirstFrame(state, [&] { ShowWithOpen3D(heights); }));
    }
}

// N empty groups, against no group at all in the same iteration: the
// difference, divided by N, is the cost of one group.
void EmptyGroupsToFirstFrame(benchmark::State& state) {
    const auto groups = static_cast<int32_t>(state.range(0));
    const std::vector<int32_t> counts(static_cast<std::size_t>(groups), 0);
    FirstFrame none, all;
    for (auto _ : state) {
        none = UntilFirstFrame(state, [] {
            TessivPoint(nullptr, nullptr, 0, 1, kWindowWidth, kWindowHeight, 0, 0);
        });
        all = UntilFirstFrame(state, [&] {
            TessivPoint(nullptr, counts.data(), groups, 1, kWindowWidth, kWindowHeight, 0, 0);
        });
        ReportFrame(state, all);
    }
    state.counters["ms_per_group"] = (all.seconds - none.seconds) * 1e3 / groups;
    state.counters["heap_KiB_per_group"] = (all.heapBytes - none.heapBytes) / 1024 / groups;
    state.counters["rss_KiB_per_group"] = (all.residentBytes - none.residentBytes) / 1024 / groups;
}

}  // namespace

// The visualizer's buffer swap, seen first: the frame just drawn is the first
// of the watched call.
extern "C" void glfwSwapBuffers(GLFWwindow* window) {
    static const auto glfwSwap =
        reinterpret_cast<void (*)(GLFWwindow*)>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
    glfwSwap(window);
    if (!g_watch.active) return;
    g_watch.active = false;
    g_watch.frame.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - g_watch.start).count();
    g_watch.frame.heapBytes = double(alloc_count::PeakBytes() - g_watch.heapBefore);
    g_watch.frame.residentBytes = PeakResidentBytes();
    glfwSetWindowShouldClose(window, GLFW_TRUE);
    glfwPostEmptyEvent();  // the event loop may be waiting for one
}

BENCHMARK(ImageCallToFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainOpen3DToFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EmptyGroupsToFirstFrame)
    ->ArgName("groups")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Mesa's software renderer draws on threads of its own unless told not
    // to, and they hold a varying number of 36 MiB blocks when the heap
    // peaks: five runs of one call peaked at 797 to 982 MiB. Drawn on the
    // calling thread, the peaks repeat to within a MiB.
    setenv("LP_NUM_THREADS", "0", 0);
    // The repetitions of the call and of the plain program take turns, so
    // that a change in the machine's load falls on both; a flag given on the
    // command line comes later and wins.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int argCount = static_cast<int>(args.size());
    benchmark::Initialize(&argCount, args.data());
    if (benchmark::ReportUnrecognizedArguments(argCount, args.data())) return 1;
    RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular,
                           "Vexmira's TessivImage call / the plain Open3D program, to the first frame:");
    const std::string call = "ImageCallToFirstFrame/iterations:1/manual_time";
    const std::string plain = "PlainOpen3DToFirstFrame/iterations:1/manual_time";
    reporter.AddRatio(call, plain);
    reporter.AddCounterRatio(call, plain, "heap_MiB");
    reporter.AddCounterRatio(call, plain, "rss_MiB");
    reporter.AddSummaryCounter("ms_per_group", "ms/group");
    reporter.AddSummaryCounter("heap_KiB_per_group", "heap KiB/group");
    reporter.AddSummaryCounter("rss_KiB_per_group", "rss KiB/group");
    reporter.AddNote("heap: peak heap of the call until its first frame; rss: peak resident set;");
    reporter.AddNote("per group: N empty groups less no group, over N, to the first frame.");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
