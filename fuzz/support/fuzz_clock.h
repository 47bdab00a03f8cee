// The clock of the fuzz targets: it moves only when the input says so, so
// that an input replays the same way every time.
#ifndef FUZZ_FUZZ_CLOCK_H
#define FUZZ_FUZZ_CLOCK_H

#include <cstdint>

void FuzzClockSetNs(int64_t ns);
void FuzzClockAdvanceMs(uint32_t ms);

#endif
