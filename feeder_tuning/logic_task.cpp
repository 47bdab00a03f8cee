// The spine of the tuning: the single logic state, its start (LogicInit), the
// periodic step that the host's PLMTask drives (LogicTask), the host's
// commands and the part-vanish rule. The work on a sample is done by the
// classification and the decision; this file decides when they run and what
// follows from the adjust state they leave.
#include <cstdio>
#include <cstring>

#include "clock.h"
#include "host_call.h"
#include "logic.h"

ST_Logic stLogic;

ST_LogicAdj::ST_LogicAdj() : vanishTim(0) {}

ST_Logic::ST_Logic() : restartTim(0) { adj.vanishTim = 0; }

ST_LogMateReco::ST_LogMateReco() : tim(0) {}

namespace {

// A running step without a sample counts a part vanish once more than this
// many whole milliseconds have passed since the last counted one.
constexpr int64_t kVanishIntervalMs = 5000;
constexpr int64_t kNsPerMs = 1000000;
// The vanish that forces a motor correction and starts the count again.
constexpr uint8_t kVanishCorrectAt = 3;

template <typename T>
void Zero(T& value) {
    std::memset(&value, 0, sizeof value);
}

// What LogicInit clears before anything else; vanishCnt, restartCnt,
// vanishTim and the classification block are deliberately left to carry over.
void ResetRunState() {
    stLogic.restartTim = 0;
    stLogic.fedMod = enFedMod240;
    Zero(stLogic.modWordA);
    Zero(stLogic.modWordB);
    Zero(stLogic.runTim);
    Zero(stLogic.pixArea);
    stLogic.taskSta = kTaskStaIdle;
    stLogic.act = enFedAct0;
    Zero(stLogic.actUnit);
}

void ResetAdjustment() {
    stLogic.adj.adjNum = 0;
    stLogic.adj.adjSta = enLogicAdjInit;
    stLogic.adj.moveSeen = 0;
    Zero(stLogic.adj.firstMov);
    stLogic.adj.newData = 0;
    Zero(stLogic.mate);
    stLogic.adjEndCb = nullptr;
}

// One correction of the act's configured motors, with the size classes of the
// last classified sample. Used by a restart after a verification run and by
// every third counted vanish.
void CorrectMotors() {
    const ST_ActManageUnit unit = stLogic.actUnit[stLogic.act];
    const int32_t done = LogicValAnaHandle_MotCol(stLogic.act, unit, enAdjCfg0, stLogic.movX.cls,
                                                  stLogic.movY.cls, stLogic.fedMod);
    std::printf(done != 0 ? "... ... Mot Adj... ... \n" : "... ... Mot Adj Fail... ... \n");
}

// The run time of the feeder commands sent while adjusting. The no-model
// value has no row; 0 is passed on, and the store refuses that model anyway.
uint16_t AdjustRunTim() {
    return LogicModelHasRow(stLogic.fedMod) ? stLogic.runTim[stLogic.fedMod] : 0;
}

// Task state 4 with a new sample. Without a model there are no thresholds or
// steps to judge it by, so it is only consumed; the adjust state is then acted
// on as always, unless a status callback of the decision started the tuning
// over.
void RunWithSample() {
    stLogic.adj.newData = 0;
    stLogic.adj.vanishCnt = 0;
    if (LogicModelHasRow(stLogic.fedMod)) {
        const TuningWatch tuning;
        LogicValDim(stLogic);
        LogicValAnaHandle(&stLogic);
        if (tuning.Replaced()) return;
    }
    switch (stLogic.adj.adjSta) {
        case enLogicAdjIng:
            std::printf("Fed Col\n");
            FedVibEnCol(stLogic.act, AdjustRunTim(), stLogic.fedMod);  // the step's last act
            break;
        case enLogicAdjArrive:
            std::printf("Fed Wait\n");
            break;
        case enLogicAdjVerifWait:
            stLogic.taskSta = kTaskStaWait;
            std::printf("*** *** Logic Task Verif Wait*** ***\n");
            LogicSendSta(enLogicAdjVerifWait);
            break;
        default:
            std::printf("*** *** enADJ NO !!! enAdj = %d *** *** \n",
                        static_cast<int>(stLogic.adj.adjSta));
            break;
    }
}

void CountVanish(int64_t now) {
    std::printf(".........Mate Vanish; Tim = 3S......\n");
    ++stLogic.adj.vanishCnt;
    stLogic.adj.adjSta = enLogicAdjArrive;
    stLogic.adj.restartCnt = 0;
    if (stLogic.adj.vanishCnt >= kVanishCorrectAt) {
        stLogic.adj.vanishCnt = 0;
        CorrectMotors();
    }
    VisionMateRecoTaskEn();
    stLogic.adj.vanishTim = now;
}

// Task state 4 without a new sample. A host command given from inside the
// status callback takes precedence: once it has moved the task out of the
// running state, no vanish is counted, so its adjust state is not overwritten
// (a verify command would otherwise leave task state 5 without the adjust
// state that starts the run, and the task would never leave it).
void RunWithoutSample(int64_t now) {
    const int64_t elapsedMs = (now - stLogic.adj.vanishTim) / kNsPerMs;
    std::printf("Else elpasems\n");
    if (!LogicSendSta(enLogicAdjArrive)) return;
    if (elapsedMs > kVanishIntervalMs && stLogic.taskSta == kTaskStaRun) CountVanish(now);
}

// Task state 5: sends the verification command once. A model without a row
// reads a verification time of 0, and the store refuses the command. The task
// state moves on before the command goes out, so that a host command given
// from inside the feeder callback is kept rather than overwritten; the
// command is the step's last act, so nothing of the step follows a start from
// inside that callback.
void StartVerification() {
    stLogic.adj.adjSta = enLogicAdjVerifIng;
    const uint16_t tim = FedDuartTimRe(stLogic.act, stLogic.fedMod);
    std::printf("===============enLogicAdjVerifIng Wait==============================Tim = %d\n",
                static_cast<int>(tim));
    stLogic.taskSta = kTaskStaVerifRun;
    FedVibEnCol(stLogic.act, tim, stLogic.fedMod);
}

// Task state 6: the step after the verification command ends the run.
void EndVerification() {
    std::printf("=====================enLogicAdjVerif End=============================\n");
    stLogic.adj.adjSta = enLogicAdjVerifEnd;
    stLogic.taskSta = kTaskStaWait;
    LogicSendSta(enLogicAdjVerifEnd);
}

struct HostCommand {
    int32_t (*handler)();
    const char* line;  // written after the handler
};

// Indexed by the command number (EN_PlmHostCmd); other numbers are ignored.
constexpr HostCommand kHostCommands[] = {
    {LogicAdjSucc, "===================== End=============================\n"},
    {LogicAdjRestart, "===================== Restart=============================\n"},
    {LogicAdjVerifStart, "===================== Verify=============================\n"},
    {LogicAdjSucc, "===================== Succ=============================\n"},
};
constexpr int32_t kHostCommandNum = sizeof kHostCommands / sizeof kHostCommands[0];
static_assert(kHostCommandNum == enPlmCmdSucc + 1, "one row per host command");

}  // namespace

bool LogicSendSta(EN_LogicAdjSta sta) {
    if (stLogic.adjEndCb == nullptr) return true;
    return CallHost([sta] { stLogic.adjEndCb(sta); });
}

int32_t LogicInit(VisCoordReFn coordReFunc, FedColFn fedColFunc, AdjEndFn adjEndFunc,
                  int32_t fedMod, EN_FeederAct act) {
    std::printf("Logic Init\n");
    HostCallNewTuning();
    ResetRunState();
    ResetAdjustment();
    if (VisionInit() != 0) return 0;
    if (FeederInit() == 0) return 0;
    LogicActMovThrParamInit(stLogic);
    LogicFedModParamInit(stLogic);
    VisionImageHandSucCb_Register(Logic_Vision_Cb);
    VisionFedModConfigCb_Register(Logic_VisFedModCof_Cb);

    // A refusal below leaves the registrations made so far in place.
    if (coordReFunc == nullptr) return 0;
    VisCoordReRegister(coordReFunc);
    if (fedColFunc == nullptr) return 0;
    FedColRegister(fedColFunc);
    if (adjEndFunc == nullptr) return 0;
    LogicAdjEndRegister(adjEndFunc);

    if (!LogicActHasRow(act)) return 0;
    stLogic.act = act;

    if (LogicModelHasRow(static_cast<EN_FeederModel>(fedMod))) {
        std::printf("FedMod = %d\n", static_cast<int>(fedMod));
        stLogic.fedMod = static_cast<EN_FeederModel>(fedMod);
    } else {
        // Not stored: the model stays 240, as the reset left it.
        std::printf("FedMod Err , InType = %d\n", static_cast<int>(fedMod));
    }
    std::printf("FedMod = %d\n", static_cast<int>(stLogic.fedMod));

    stLogic.taskSta = kTaskStaRun;
    LogicParamSetEnd();
    return 1;
}

int32_t LogicTask() {
    // Asked for from inside a host callback (of a step or not): no step at
    // all. It would poll and process a sample in the middle of the call
    // around it and break the chain of displacements.
    if (HostCallRunning()) return stLogic.taskSta;
    const TuningWatch tuning;
    const int64_t now = ClockNowNs();
    VisionTask();  // a sample it delivers is processed in this same step
    // Started over from inside the coordinate callback: the new tuning begins
    // with the next step, as after a start between steps.
    if (tuning.Replaced()) return stLogic.taskSta;
    std::printf(
        "##############################***Task Run***##########################################\n");
    switch (stLogic.taskSta) {
        case kTaskStaRun:
            if (stLogic.adj.newData != 0) {
                RunWithSample();
            } else {
                RunWithoutSample(now);
            }
            break;
        case kTaskStaVerifReq:
            if (stLogic.adj.adjSta == enLogicAdjVerifStart) StartVerification();
            break;
        case kTaskStaVerifRun:
            EndVerification();
            break;
        case kTaskStaWait:
            std::printf("=====================Task wait 000=============================\n");
            break;
        default:
            break;
    }
    // Read again: a callback of this step may have given a host command.
    return stLogic.taskSta;
}

int32_t LogicStaCol(int32_t cmd) {
    if (IndexInRange(cmd, kHostCommandNum)) {
        kHostCommands[cmd].handler();
        std::printf("%s", kHostCommands[cmd].line);
    }
    return 0;
}

int32_t LogicAdjRestart() {
    stLogic.restartTim = ClockNowNs();
    if (stLogic.adj.adjSta == enLogicAdjVerifEnd) CorrectMotors();
    stLogic.adj.adjSta = enLogicAdjArrive;
    stLogic.adj.restartCnt = 0;
    stLogic.taskSta = kTaskStaRun;
    return 1;
}

int32_t LogicAdjSucc() {
    stLogic.adj.adjSta = enLogicAdjSucc;
    stLogic.taskSta = kTaskStaEnd;
    return 1;
}

int32_t LogicAdjVerifStart() {
    stLogic.adj.adjSta = enLogicAdjVerifStart;
    stLogic.taskSta = kTaskStaVerifReq;
    return 1;
}

int32_t LogicAdjEndRegister(AdjEndFn fn) {
    if (fn != nullptr) stLogic.adjEndCb = fn;
    return 0;
}

// The vision module's new-sample sink: keeps the latest sample whatever the
// task state; only a running step consumes it.
int32_t Logic_Vision_Cb(ST_EntiMateInf mate) {
    stLogic.mate.head = mate.head;
    stLogic.mate.mateInf = mate.mateInf;
    stLogic.adj.newData = 1;
    return 1;
}
