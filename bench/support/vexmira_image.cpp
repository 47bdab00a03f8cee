/*
 * Builds the benchmark height image once, in a function-local static that is initialized on the
 * first call. Each pixel's value comes from its index alone: a multiplicative scramble of the
 * index marks about one in ten pixels as having no data, and every other pixel gets (k * 7919) %
 * 2000000 - 1000000, a raw value in -1000000..999999.
 */
#include "vexmira_image.h"

#include <cstddef>

namespace vexmira_bench {

namespace {

bool HasNoData(std::uint64_t pixel) { return (pixel * 2654435761u >> 16) % 10 == 0; }

}  // namespace

const std::vector<std::int32_t>& BenchHeightImage() {
    static const std::vector<std::int32_t> image = [] {
        std::vector<std::int32_t> values(std::size_t(kImageWidth) * kImageHeight);
        for (std::size_t k = 0; k < values.size(); ++k) {
            values[k] = HasNoData(k) ? kImageNoData
                                     : static_cast<std::int32_t>((k * 7919) % 2000000) - 1000000;
        }
        return values;
    }();
    return image;
}

}  // namespace vexmira_bench
