// A scripted host for Pelmora: callbacks that report a part moving in a fixed
// pattern, count what the library sends, and helpers that bring the library
// into the task states that the benchmarks and the allocation check measure.
// All scenarios use act 0 on model 240, whose target is the high-X band
// (x >= 130) and whose wanted movement is X positive with Y still.
#ifndef BENCH_PELMORA_SCRIPT_H
#define BENCH_PELMORA_SCRIPT_H

#include <cstdint>

#include "pelmora.h"

namespace pelmora_script {

enum class Part {
    Shuttling,    // x 50, 80, 50, ... at y 70: outside the target, never arriving
    Absent,       // no part found
    Approaching,  // x 20, 30, ... 130 at y 70, then again from 20: wanted moves, then arrival
};

void SetPart(Part part);

// The three host callbacks.
ST_MateCoord Coord();
int32_t FedCol(ST_FedColC cmd);
int32_t Status(EN_LogicAdjSta sta);

struct Counts {
    uint64_t feederCommands = 0;
    uint64_t statuses = 0;
    int32_t lastAct = -1;
};
const Counts& Sent();

// PLMInit with the script's callbacks, then steps with a shuttling part until
// the adjustment is adjusting. True when it got there.
bool StartAdjusting();
// StartAdjusting, then the verification run up to the waiting task state 7.
bool StartWaiting();

// Drives every host call once or more: starts (also refused ones and a model
// out of range), running steps with and without a part, an arrival, the
// verification, every command and the parameter calls. Returns the task
// states seen, one bit per state.
uint32_t RunHostTour();

}  // namespace pelmora_script

#endif
