// The shipped clock: the platform's monotonic clock.
#include "clock.h"

#include <chrono>

int64_t ClockNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
