/*
 * Gives the library host callbacks that read and write file-level state: the current part pattern,
 * a sample index that each Coord call advances and SetPart resets, and the counts of what was
 * sent. The start helpers initialize the library with those callbacks and call PLMTask until a
 * state predicate holds, for at most a fixed number of steps.
 */
#include "pelmora_script.h"

#include "logic.h"

namespace pelmora_script {
namespace {

constexpr float kPartY = 70.0f;
constexpr int kMaxStepsToState = 200;

Part currentPart = Part::Shuttling;
uint32_t sampleIndex = 0;
Counts counts;

// The predicate is checked before each of up to 200 steps and once more after the last, so the
// result is false only when the state never appeared.
bool StepUntil(bool (*reached)()) {
    for (int i = 0; i < kMaxStepsToState; ++i) {
        if (reached()) return true;
        PLMTask();
    }
    return reached();
}

bool Adjusting() { return stLogic.taskSta == kTaskStaRun && stLogic.adj.adjSta == enLogicAdjIng; }
bool WaitingForHost() { return stLogic.taskSta == kTaskStaWait; }

}  // namespace

void SetPart(Part part) {
    currentPart = part;
    sampleIndex = 0;
}

ST_MateCoord Coord() {
    uint32_t i = sampleIndex++;
    switch (currentPart) {
        case Part::Shuttling:
            // Even samples give x 50 and odd samples give x 80, so the part keeps alternating.
            return ST_MateCoord{i % 2 == 0 ? 50.0f : 80.0f, kPartY, 1};
        case Part::Approaching:
            // For example, samples 0 to 11 give x 20, 30, up to 130, and sample 12 wraps back to x
            // 20.
            return ST_MateCoord{20.0f + 10.0f * static_cast<float>(i % 12), kPartY, 1};
        case Part::Absent:
            break;
    }
    // Absent, and any value not handled above, reports an all-zero coordinate.
    return ST_MateCoord{0.0f, 0.0f, 0};
}

int32_t FedCol(ST_FedColC cmd) {
    ++counts.feederCommands;
    counts.lastAct = cmd.act;
    return 0;
}

int32_t Status(EN_LogicAdjSta) {
    ++counts.statuses;
    return 0;
}

const Counts& Sent() { return counts; }

bool StartAdjusting() {
    SetPart(Part::Shuttling);
    if (PLMInit(Coord, FedCol, Status, enFedMod240, enFedAct0) != 1) return false;
    return StepUntil(Adjusting);
}

bool StartWaiting() {
    if (!StartAdjusting()) return false;
    PLMLogicStaCol(2);
    PLMTask();  // sends the verification command: 6
    PLMTask();  // ends the run: 7
    return WaitingForHost();
}

uint32_t RunHostTour() {
    uint32_t seen = 0;
    // The returned task state is masked to 0..31 so the shift stays within 32 bits; for example, a
    // return of 7 sets bit 7.
    auto step = [&seen]() { seen |= 1u << (PLMTask() & 31); };

    PLMInit(Coord, FedCol, Status, enFedMod240, 11);  // refused: task state 0
    step();
    PLMInit(Coord, FedCol, Status, 7, enFedAct0);  // model out of range: 240 is used
    PLMInit(nullptr, nullptr, nullptr, enFedMod530, enFedAct8);
    for (int i = 0; i < 4; ++i) step();

    StartAdjusting();
    for (int i = 0; i < 8; ++i) step();
    SetPart(Part::Absent);
    for (int i = 0; i < 4; ++i) step();

    SetPart(Part::Approaching);
    // The loop is bounded, so the tour still ends if the waiting state is never reached.
    for (int i = 0; i < kMaxStepsToState && !WaitingForHost(); ++i) step();
    PLMLogicStaCol(2);
    for (int i = 0; i < 3; ++i) step();
    PLMLogicStaCol(1);  // restart after the verification: one motor correction
    step();
    PLMLogicStaCol(3);
    step();
    PLMLogicStaCol(0);
    PLMLogicStaCol(-1);

    PLMLogicParamSet(40, 900, 120, 70000, 450);
    ST_LogicParam read = PLMLogicParamRe();
    // The values just read are written back, so the set call runs a second time with what the
    // library reports.
    PLMLogicParamSet(read.ampInit, read.ampMax, read.freInit, read.freMax, read.runTim);
    return seen;
}

}  // namespace pelmora_script
