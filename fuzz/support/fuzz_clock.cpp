/*
 * ClockNowNs reports a counter that only the two FuzzClock setters move.
 */
#include "fuzz_clock.h"

#include "clock.h"

namespace {
int64_t nowNs = 0;
}

int64_t ClockNowNs() { return nowNs; }
void FuzzClockSetNs(int64_t ns) { nowNs = ns; }
void FuzzClockAdvanceMs(uint32_t ms) { nowNs += static_cast<int64_t>(ms) * 1000000; }
