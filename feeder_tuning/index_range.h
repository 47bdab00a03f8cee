// The one test of an index against a table: every table lookup with an index
// that a host may have passed (an act, a model, a motor, a command ...) is
// checked with it before the table is touched.
#ifndef PELMORA_INDEX_RANGE_H
#define PELMORA_INDEX_RANGE_H

#include <cstdint>

// True when `index` names one of the `count` rows 0..count-1. Indexes reach
// the library as signed 32-bit values; compared as unsigned, a negative one
// is refused together with those past the end.
constexpr bool IndexInRange(int32_t index, int32_t count) {
    return static_cast<uint32_t>(index) < static_cast<uint32_t>(count);
}

#endif
