// One simulated tuning: the host's side of the protocol, played against the
// simulated feeder and vision of feeder_physics.h, with the library's
// behaviour checked at the boundary.
#ifndef HOST_FEEDER_RUN_H
#define HOST_FEEDER_RUN_H

#include <cstdint>
#include <cstdio>

#include "pelmora.h"
#include "pelmora_library.h"

struct RunOptions {
    int model = 0;  // 0, 1, 2: feeder 240, 380, 530
    int act = 0;
    uint64_t seed = 1;
    int stepBound = 3000;
    double lostFrameChance = 0.03;
    FILE* progress = nullptr;  // one line per host-visible event, or nothing
};

enum class RunOutcome : int32_t {
    Success,    // the host judged a verification run a success and ended the task
    StepBound,  // no successful verification within the step bound
    Violation,  // the library broke a rule of its interface
    Refused,    // PLMInit refused the start
};

// Plain data, so that a child process can hand it to its parent through a pipe.
struct RunResult {
    RunOutcome outcome = RunOutcome::StepBound;
    char detail[160] = {};   // what was violated, when it was
    int steps = 0;           // PLMTask calls
    int feederCommands = 0;  // adjusting commands
    int verificationRuns = 0;
    int wordChanges = 0;  // commands whose motor words differ from the one before
    int picks = 0;        // parts picked from a target area
    int lostFrames = 0;
    bool haveCommand = false;
    ST_FedColC lastCommand = {};
    double feederMs = 0;  // simulated vibration time
    double wallMs = 0;
};

RunResult RunFeederSimulation(const PelmoraLibrary& library, const RunOptions& options);

const char* OutcomeName(RunOutcome outcome);

#endif
