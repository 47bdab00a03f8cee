// Reads the input as a sequence of host calls into Pelmora: starts with any
// model and act (and any callbacks left out), task steps, commands and
// parameter sets with any values, the feeder-size check with any floats
// (NaN and the infinities too), the compensation, the exported store
// functions with any indexes, the logic's and the vision module's exported
// functions with any arguments (logic records built by the host with any act,
// model, area and movement classes, units of any bytes, null records and
// null outputs), the facade's adapters, and the clock moving on. The
// coordinate callback reads its positions from the same input, and each
// callback may give a host command, start the tuning over or ask for a task
// step from inside, as a host may. After every call the target checks what
// must always hold; the sanitizers check every table access. Each input
// starts from the module state of a freshly loaded library, so that a crash
// replays from its input alone.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "feeder.h"
#include "fuzz_clock.h"
#include "logic.h"
#include "pelmora.h"
#include "plm.h"
#include "vision.h"

namespace {

// What loading the library leaves in its module state.
struct LoadedState {
    ST_Logic logic;
    ST_Vision vision;
    ST_VoiMotActMag tables[kFedModelNum];
    FedColFn fedCol;
    CoordReFn hostCoord;
    FedColFn hostFed;
    AdjEndFn hostStatus;
};
LoadedState* loaded = nullptr;

void RestoreLoadedState() {
    stLogic = loaded->logic;
    stVision = loaded->vision;
    for (int m = 0; m < kFedModelNum; ++m) stVoiMotActMag[m] = loaded->tables[m];
    fedColCb = loaded->fedCol;
    hostCoordRe = loaded->hostCoord;
    hostFedCol = loaded->hostFed;
    hostLogCol = loaded->hostStatus;
    FuzzClockSetNs(0);
}

// The input of the running call; the coordinate callback reads from it too.
FuzzedDataProvider* input = nullptr;

[[noreturn]] void Broken(const char* what, long value) {
    std::fprintf(stderr, "invariant broken: %s (%ld)\n", what, value);
    std::abort();
}

float AnyFloat(FuzzedDataProvider& in) {
    using Limits = std::numeric_limits<float>;
    static const float kSpecial[] = {// signed zeros, NaN, the infinities and the extremes
                                     0.0f, -0.0f, Limits::quiet_NaN(), Limits::infinity(),
                                     -Limits::infinity(), Limits::max(), Limits::lowest(),
                                     Limits::denorm_min(),
                                     // beyond what a 32-bit integer or a 16-bit word holds
                                     1e10f, -1e10f, 2147483648.0f, 65536.0f,
                                     // thresholds and feeder-size bounds of the defaults
                                     50.0f, 60.0f, 100.0f, 130.0f, 200.0f, 240.0f, 260.0f, 350.0f};
    if (in.ConsumeBool()) return in.PickValueInArray(kSpecial);
    uint32_t bits = in.ConsumeIntegral<uint32_t>();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// An index or enumeration value: mostly around the bounds of the tables.
int32_t AnyIndex(FuzzedDataProvider& in) {
    using Limits = std::numeric_limits<int32_t>;
    static const int32_t kEdges[] = {// each side of every table bound
                                     -1, 0, 1, 2, 3, 4, 5, 10, 11,
                                     // beyond a byte, a word and the whole range
                                     255, 256, 65536, Limits::min(), Limits::max()};
    if (in.ConsumeBool()) return in.PickValueInArray(kEdges);
    return in.ConsumeIntegral<int32_t>();
}

template <typename Enum>
Enum AnyEnum(FuzzedDataProvider& in) {
    return static_cast<Enum>(AnyIndex(in));
}

uint16_t AnyWord(FuzzedDataProvider& in) { return in.ConsumeIntegral<uint16_t>(); }

ST_MateCoord HostCoord();
int32_t HostFedCol(ST_FedColC cmd);
int32_t HostStatus(EN_LogicAdjSta sta);

// Set by a start from inside a callback, cleared when the host call around it
// returns: nothing of the interrupted call may reach the host after it.
bool restartedFromCallback = false;
// Set while a task step asked for from inside a callback runs: that step must
// be refused, so no callback may come from it.
bool inNestedTask = false;

// A host may call back into the library from inside a callback: now and then,
// as the input says, a callback gives a command, starts the tuning over or
// asks for a task step before it returns.
void MaybeCallFromCallback() {
    if (inNestedTask) Broken("callback from a task step asked for inside a callback", 0);
    if (restartedFromCallback) Broken("callback after a start from inside a callback", 0);
    if (input == nullptr || input->remaining_bytes() == 0) return;
    const uint8_t pick = input->ConsumeIntegral<uint8_t>();
    if (pick < 24) {
        PLMLogicStaCol(input->ConsumeIntegralInRange(-1, 4));
    } else if (pick < 30) {
        const int32_t model = AnyIndex(*input);
        const int32_t act = AnyIndex(*input);
        const int32_t started = PLMInit(HostCoord, HostFedCol, HostStatus, model, act);
        if (started != (static_cast<uint32_t>(act) <= 10 ? 1 : 0)) {
            Broken("PLMInit result from inside a callback", started);
        }
        restartedFromCallback = true;
    } else if (pick < 36) {
        const int32_t standing = stLogic.taskSta;
        inNestedTask = true;
        const int32_t sta = PLMTask();
        inNestedTask = false;
        if (sta != standing) Broken("PLMTask from inside a callback changed the task state", sta);
    }
}

// Host callbacks that check what the library hands over.
ST_MateCoord HostCoord() {
    MaybeCallFromCallback();
    if (input == nullptr || input->remaining_bytes() == 0) return ST_MateCoord{0, 0, 0};
    ST_MateCoord coord;
    coord.valid = input->ConsumeBool() ? input->ConsumeIntegral<int32_t>() : 0;
    coord.x = AnyFloat(*input);
    coord.y = AnyFloat(*input);
    return coord;
}

int32_t HostFedCol(ST_FedColC cmd) {
    if (cmd.act < 0 || cmd.act > 10) Broken("feeder command act outside 0..10", cmd.act);
    if (cmd.pad[0] != 0 || cmd.pad[1] != 0) Broken("feeder command padding not zero", cmd.pad[0]);
    MaybeCallFromCallback();
    return 0;
}

int32_t HostStatus(EN_LogicAdjSta sta) {
    if (sta != 1 && sta != 2 && sta != 3 && sta != 6) Broken("status value", sta);
    MaybeCallFromCallback();
    return 0;
}

bool IsTaskState(int32_t sta) {
    return sta == 0 || sta == 4 || sta == 5 || sta == 6 || sta == 7 || sta == 8;
}

void CheckInvariants() {
    if (!IsTaskState(stLogic.taskSta)) Broken("task state", stLogic.taskSta);
    if (stLogic.adj.adjSta < 0 || stLogic.adj.adjSta > 7)
        Broken("adjust state", stLogic.adj.adjSta);
    if (static_cast<uint32_t>(stLogic.act) > 10) Broken("current act", stLogic.act);
    if (!LogicModelHasRow(stLogic.fedMod) && stLogic.fedMod != enFedModNone) {
        Broken("current model", stLogic.fedMod);
    }
    if (stVision.ringIdx >= kVisRingSize) Broken("ring index", stVision.ringIdx);
}

ST_VoiMotActMag* AnyTable(FuzzedDataProvider& in, bool mayBeNull) {
    static ST_VoiMotActMag spare;
    uint8_t pick = in.ConsumeIntegralInRange<uint8_t>(0, 4);
    if (pick < kFedModelNum) return &stVoiMotActMag[pick];
    return pick == 4 && mayBeNull ? nullptr : &spare;
}

// One host call per entry.
using Call = void (*)(FuzzedDataProvider&);

void CallInit(FuzzedDataProvider& in) {
    uint8_t present = in.ConsumeIntegral<uint8_t>();
    int32_t model = AnyIndex(in);
    int32_t act = AnyIndex(in);
    int32_t started =
        PLMInit((present & 1) ? nullptr : HostCoord, (present & 2) ? nullptr : HostFedCol,
                (present & 4) ? nullptr : HostStatus, model, act);
    if (started != (static_cast<uint32_t>(act) <= 10 ? 1 : 0)) Broken("PLMInit result", started);
}

void CallTask(FuzzedDataProvider&) {
    int32_t sta = PLMTask();
    if (!IsTaskState(sta)) Broken("PLMTask result", sta);
    if (sta != stLogic.taskSta) Broken("PLMTask result differs from the task state", sta);
}

void CallCommand(FuzzedDataProvider& in) {
    int32_t cmd = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(0, 3) : AnyIndex(in);
    if (PLMLogicStaCol(cmd) != 0) Broken("PLMLogicStaCol result", cmd);
}

void CallParamSet(FuzzedDataProvider& in) {
    int32_t v[5];
    for (int32_t& value : v) value = in.ConsumeIntegral<int32_t>();
    if (PLMLogicParamSet(v[0], v[1], v[2], v[3], v[4]) != 0) Broken("PLMLogicParamSet result", 0);
}

void CallParamRe(FuzzedDataProvider&) { (void)PLMLogicParamRe(); }

void CallFeederSizeCheck(FuzzedDataProvider& in) {
    float x = AnyFloat(in);
    float y = AnyFloat(in);
    Logic_VisFedModCof_Cb(x, y);
}

void CallCompensation(FuzzedDataProvider&) { LogicFedCompDis(); }

void CallClock(FuzzedDataProvider& in) {
    FuzzClockAdvanceMs(in.ConsumeBool() ? in.ConsumeIntegralInRange<uint32_t>(0, 6000)
                                        : in.ConsumeIntegral<uint32_t>());
}

// The indexes of one store call, each anywhere in its 32 bits.
struct StoreIndexes {
    EN_FeederAct act;
    EN_FeederVoiMot motor;
    EN_FeederMotParam param;
    EN_FedMotWorkType workType;
    EN_ParamScopeSet scope;
    EN_FeederModel model;

    explicit StoreIndexes(FuzzedDataProvider& in)
        : act(AnyEnum<EN_FeederAct>(in)),
          motor(AnyEnum<EN_FeederVoiMot>(in)),
          param(AnyEnum<EN_FeederMotParam>(in)),
          workType(AnyEnum<EN_FedMotWorkType>(in)),
          scope(AnyEnum<EN_ParamScopeSet>(in)),
          model(AnyEnum<EN_FeederModel>(in)) {}
};

void CallStoreRead(FuzzedDataProvider& in) {
    const StoreIndexes at(in);
    FedParamRe(at.act, at.param, at.workType, at.scope, at.model);
    FedVibrAdjRe(at.act, at.motor, at.param, at.model);
    FedDuartTimRe(at.act, at.model);
    FedVibStaRe(at.model);
    FedBacklightStaRe(at.model);
}

void CallStoreWrite(FuzzedDataProvider& in) {
    const StoreIndexes at(in);
    switch (in.ConsumeIntegralInRange<int>(0, 8)) {
        case 0:
            FedParamSet(at.act, at.param, at.workType, at.scope, AnyWord(in), at.model);
            break;
        case 1:
            FedParamSetAnewInit(at.act, at.motor, at.workType, at.model);
            break;
        case 2:
            FedParamSetClearInit(at.act, at.motor, at.model);
            break;
        case 3:
            FedVibrAdj(at.act, at.motor, at.workType, at.param, AnyEnum<EN_ParamAdjDire>(in),
                       AnyWord(in), at.model);
            break;
        case 4:
            FedDuartTimAdj(at.act, AnyWord(in), at.model);
            break;
        case 5:
            FedVibEnCol(at.act, AnyWord(in), at.model);
            break;
        case 6:
            FedVibDisCol(at.model);
            break;
        case 7:
            FedBacklightCol(AnyEnum<EN_BackLightSta>(in), AnyWord(in), AnyWord(in), at.model);
            break;
        default:
            FedBacklightPWMCol(AnyWord(in), at.model);
            break;
    }
}

void CallStoreValueStep(FuzzedDataProvider& in) {
    uint16_t word = AnyWord(in);
    ST_VoiMotParamInf range{AnyWord(in), AnyWord(in), AnyWord(in)};
    uint16_t step = AnyWord(in);
    auto dire = AnyEnum<EN_ParamAdjDire>(in);
    FedVibrAdj_ValCal(in.ConsumeBool() ? &word : nullptr, step, range, dire);
}

void CallStoreConfig(FuzzedDataProvider& in) {
    uint16_t source[kFedParamInfWords];
    for (uint16_t& word : source) word = AnyWord(in);
    FeederConfig_AM(in.ConsumeBool() ? source : nullptr, AnyEnum<EN_FeederModel>(in));
}

void CallStoreTables(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
        case 0:
            Fed240ParamInit(AnyTable(in, true));
            break;
        case 1:
            Fed380ParamInit(AnyTable(in, true));
            break;
        case 2:
            Fed530ParamInit(AnyTable(in, true));
            break;
        case 3:
            Fed240ParamSetInit(AnyTable(in, false));
            break;
        case 4:
            Fed380ParamSetInit(AnyTable(in, false));
            break;
        case 5:
            Fed530ParamSetInit(AnyTable(in, false));
            break;
        case 6:
            FeederInit();
            break;
        default:
            FeederTask();
            break;
    }
}

// ---- The logic's and the vision module's own exports, called directly ----

ST_MateMov AnyMovement(FuzzedDataProvider& in) {
    return ST_MateMov{AnyIndex(in), AnyEnum<EN_UnidRectMovClass>(in)};
}

ST_ActThres AnyThresholds(FuzzedDataProvider& in) {
    return ST_ActThres{AnyFloat(in), AnyFloat(in), AnyFloat(in), AnyFloat(in),
                       AnyFloat(in), AnyFloat(in), AnyFloat(in)};
}

// A unit as a host may build one: the module's unit of some act, or any bytes.
ST_ActManageUnit AnyUnit(FuzzedDataProvider& in) {
    ST_ActManageUnit unit = stLogic.actUnit[in.ConsumeIntegralInRange(0, kFedActNum - 1)];
    if (in.ConsumeBool()) in.ConsumeData(&unit, sizeof unit);
    return unit;
}

// A logic record built by a host from the module's state, with any act, model,
// classification, adjustment fields and sample, and now and then one unit of
// any bytes.
void FillHostRecord(FuzzedDataProvider& in, ST_Logic& record) {
    record = stLogic;
    record.act = AnyEnum<EN_FeederAct>(in);
    record.fedMod = AnyEnum<EN_FeederModel>(in);
    record.area = AnyEnum<EN_MatePosArea>(in);
    record.movX = AnyMovement(in);
    record.movY = AnyMovement(in);
    record.adj.adjSta = AnyEnum<EN_LogicAdjSta>(in);
    record.adj.adjNum = in.ConsumeIntegral<uint8_t>();
    record.adj.restartCnt = in.ConsumeIntegral<uint8_t>();
    record.adj.moveSeen = AnyIndex(in);
    record.mate.mateInf.x = AnyFloat(in);
    record.mate.mateInf.y = AnyFloat(in);
    record.mate.mateInf.dx = AnyFloat(in);
    record.mate.mateInf.dy = AnyFloat(in);
    if (in.ConsumeBool()) {
        ST_ActManageUnit& unit = record.actUnit[in.ConsumeIntegralInRange(0, kFedActNum - 1)];
        in.ConsumeData(&unit, sizeof unit);
    }
}

void CallLogicOnRecord(FuzzedDataProvider& in) {
    static ST_Logic record;
    FillHostRecord(in, record);
    // Now and then the module's own record, as a host may pass it too.
    ST_Logic& target = in.ConsumeBool() ? stLogic : record;
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0:
            LogicValDim(target);
            break;
        case 1:
            LogicValAnaHandle(&target);
            break;
        case 2:
            LogicValAnaHandle(nullptr);
            break;
        case 3:
            LogicActMovThrParamInit(record);
            break;
        default:
            LogicFedModParamInit(record);
            break;
    }
}

void CallClassificationStages(FuzzedDataProvider& in) {
    ST_MateStaStatis stat;
    in.ConsumeData(&stat, sizeof stat);
    ST_MateMov first = AnyMovement(in);
    ST_MateMov second = AnyMovement(in);
    uint8_t posStat[kLogicAreaNum];
    in.ConsumeData(posStat, sizeof posStat);
    EN_MatePosArea area = AnyEnum<EN_MatePosArea>(in);
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0: {
            const float val = AnyFloat(in);
            const float mag = AnyFloat(in);
            LogicMateMoveDim_ValToSta(stat, first, val, mag, AnyThresholds(in));
            break;
        }
        case 1:
            LogicMateMoveDim_NumToSta(stat, first);
            break;
        case 2: {
            const float x = AnyFloat(in);
            const float y = AnyFloat(in);
            const ST_ActThres thrX = AnyThresholds(in);
            LogicPosDim_ValToSta(posStat, area, x, y, thrX, AnyThresholds(in));
            break;
        }
        case 3:
            LogicPosDim_NumToSta(posStat, area);
            break;
        default:
            LogicMateMoveDim_Dire(first, second);
            break;
    }
}

void CallDecisionParts(FuzzedDataProvider& in) {
    EN_AdjConfigSta table[kLogicAreaNum];
    for (EN_AdjConfigSta& entry : table) entry = AnyEnum<EN_AdjConfigSta>(in);
    EN_AdjConfigSta allAmpUp = AnyEnum<EN_AdjConfigSta>(in);
    const bool withTable = in.ConsumeBool();
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            LogicValAnaHandle_ArrPos(AnyEnum<EN_MatePosArea>(in), withTable ? table : nullptr);
            break;
        case 1: {
            const auto cfgX = AnyEnum<EN_AdjConfigSta>(in);
            const auto cfgY = AnyEnum<EN_AdjConfigSta>(in);
            EN_AdjConfigSta* const flag = in.ConsumeBool() ? &allAmpUp : nullptr;
            LogicValAnaHandle_MoveRel(cfgX, cfgY, withTable ? table : nullptr, flag,
                                      AnyEnum<EN_AnaHanStaRel>(in));
            break;
        }
        default: {
            const ST_ActManageUnit unit = AnyUnit(in);
            const auto act = AnyEnum<EN_FeederAct>(in);
            const auto clsX = AnyEnum<EN_UnidRectMovClass>(in);
            const auto clsY = AnyEnum<EN_UnidRectMovClass>(in);
            LogicValAnaHandle_MotCol(act, unit, allAmpUp, clsX, clsY, AnyEnum<EN_FeederModel>(in));
            break;
        }
    }
}

void CallLogicParams(FuzzedDataProvider& in) {
    uint16_t words[5];
    uint16_t* out[5];
    for (int i = 0; i < 5; ++i) out[i] = in.ConsumeBool() ? &words[i] : nullptr;
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            LogicParamRe(out[0], out[1], out[2], out[3], out[4]);
            break;
        case 1:
            for (uint16_t& word : words) word = AnyWord(in);
            LogicParamSet(words[0], words[1], words[2], words[3], words[4]);
            break;
        default:
            LogicParamSetEnd();
            break;
    }
}

// The task's own exports: the start with the facade's adapters or without
// them, the step, the commands and their handlers, the registration and the
// new-sample sink with any record.
void CallLogicTask(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 6)) {
        case 0: {
            const uint8_t present = in.ConsumeIntegral<uint8_t>();
            const int32_t model = AnyIndex(in);
            const int32_t act = AnyIndex(in);
            const int32_t started = LogicInit(
                (present & 1) ? nullptr : PlmCoordRe, (present & 2) ? nullptr : PlmFedCol,
                (present & 4) ? nullptr : PlmLogCol, model, static_cast<EN_FeederAct>(act));
            const bool startable = (present & 7) == 0 && static_cast<uint32_t>(act) <= 10;
            if (started != (startable ? 1 : 0)) Broken("LogicInit result", started);
            break;
        }
        case 1:
            if (LogicTask() != stLogic.taskSta) Broken("LogicTask result", stLogic.taskSta);
            break;
        case 2:
            LogicStaCol(AnyIndex(in));
            break;
        case 3: {
            static int32_t (*const kHandlers[])() = {LogicAdjRestart, LogicAdjSucc,
                                                     LogicAdjVerifStart};
            in.PickValueInArray(kHandlers)();
            break;
        }
        case 4:
            LogicAdjEndRegister(in.ConsumeBool() ? PlmLogCol : nullptr);
            break;
        case 5: {
            ST_EntiMateInf mate;
            in.ConsumeData(&mate, sizeof mate);
            Logic_Vision_Cb(mate);
            break;
        }
        default:
            FedColRegister(in.ConsumeBool() ? PlmFedCol : nullptr);
            break;
    }
}

void CallVision(FuzzedDataProvider& in) {
    ST_MateInf cur;
    ST_MateInf prev;
    in.ConsumeData(&cur, sizeof cur);
    in.ConsumeData(&prev, sizeof prev);
    ST_VisionPixValArea box;
    in.ConsumeData(&box, sizeof box);
    switch (in.ConsumeIntegralInRange(0, 7)) {
        case 0:
            VisionInit();
            break;
        case 1:
            VisionTask();
            break;
        case 2: {
            ST_MateInf* const written = in.ConsumeBool() ? &cur : nullptr;
            CheckMovement(written, in.ConsumeBool() ? &prev : nullptr);
            break;
        }
        case 3:
            VisCoordReRegister(in.ConsumeBool() ? PlmCoordRe : nullptr);
            break;
        case 4:
            VisionImageHandSucCb_Register(in.ConsumeBool() ? Logic_Vision_Cb : nullptr);
            break;
        case 5:
            VisionFedModConfigCb_Register(in.ConsumeBool() ? Logic_VisFedModCof_Cb : nullptr);
            break;
        case 6: {
            const ST_VisionPixValArea* const read = in.ConsumeBool() ? &box : nullptr;
            VisionSet(read, in.ConsumeFloatingPoint<double>());
            break;
        }
        default:
            VisionMateRecoTaskEn();
            break;
    }
}

// The facade's adapters called directly: the coordinate source, the status
// function with a status the library sends, and the feeder-command function
// with any words, run time and padding (the act stays one the host checks).
void CallAdapters(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0:
            PlmCoordRe();
            break;
        case 1: {
            static const EN_LogicAdjSta kSent[] = {enLogicAdjIng, enLogicAdjArrive,
                                                   enLogicAdjVerifWait, enLogicAdjVerifEnd};
            PlmLogCol(in.PickValueInArray(kSent));
            break;
        }
        default: {
            ST_FedColC cmd;
            in.ConsumeData(&cmd, sizeof cmd);
            cmd.act = in.ConsumeIntegralInRange(0, kFedActNum - 1);
            PlmFedCol(cmd);
            break;
        }
    }
}

// Task steps come most often, as they do from a host.
const Call kCalls[] = {
    CallInit,
    CallTask,
    CallTask,
    CallTask,
    CallTask,
    CallTask,
    CallCommand,
    CallParamSet,
    CallParamRe,
    CallFeederSizeCheck,
    CallCompensation,
    CallClock,
    CallStoreRead,
    CallStoreWrite,
    CallStoreValueStep,
    CallStoreConfig,
    CallStoreTables,
    CallLogicOnRecord,
    CallClassificationStages,
    CallDecisionParts,
    CallLogicParams,
    CallLogicTask,
    CallVision,
    CallAdapters,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The library logs every step; the fuzzer reports on standard error.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    loaded = new LoadedState{stLogic, stVision, {}, fedColCb, hostCoordRe, hostFedCol, hostLogCol};
    for (int m = 0; m < kFedModelNum; ++m) loaded->tables[m] = stVoiMotActMag[m];
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RestoreLoadedState();
    FuzzedDataProvider in(data, size);
    input = &in;
    while (in.remaining_bytes() > 0) {
        in.PickValueInArray(kCalls)(in);
        restartedFromCallback = false;
        CheckInvariants();
    }
    input = nullptr;
    return 0;
}
