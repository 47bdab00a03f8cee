// The height image that Vexmira's benchmarks show: 4000 x 3000 pixels, every
// tenth of them (by a fixed scramble of its index) without data, the others
// spread over heights of -10 to 10.
#ifndef BENCH_VEXMIRA_IMAGE_H
#define BENCH_VEXMIRA_IMAGE_H

#include <cstdint>
#include <vector>

namespace vexmira_bench {

constexpr std::int32_t kImageWidth = 4000;
constexpr std::int32_t kImageHeight = 3000;
// A pixel at or below this value has no data, as the viewer reads it.
constexpr std::int32_t kImageNoData = -1000000000;
// Spacing between rows and between columns.
constexpr double kImagePitchRow = 0.05;
constexpr double kImagePitchCol = 0.04;

// Built on the first call, row after row.
const std::vector<std::int32_t>& BenchHeightImage();

}  // namespace vexmira_bench

#endif
