// A clock that stands still until a test moves it. Starts at a point far from
// the epoch, as the real monotonic clock does on a running machine.
#include "clock.h"
#include "test_support.h"

namespace {
int64_t fakeNowNs = INT64_C(1000000) * 1000000;  // 1,000,000 s
}

int64_t ClockNowNs() { return fakeNowNs; }
void FakeClockSetNs(int64_t ns) { fakeNowNs = ns; }
void FakeClockAdvanceMs(int64_t ms) { fakeNowNs += ms * 1000000; }
int64_t FakeClockNowNs() { return fakeNowNs; }
