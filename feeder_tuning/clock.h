// The monotonic clock used for the part-vanish timing. One function, in a unit
// of its own so that tests can link a controllable clock in its place.
#ifndef PELMORA_CLOCK_H
#define PELMORA_CLOCK_H

#include <cstdint>

// Nanoseconds since the clock's epoch.
int64_t ClockNowNs();

#endif
