// Built-in configuration of the eleven acts and the per-model words of the
// logic state. Everything here is data: each table below holds one aspect of
// the configuration with one row per act (counters, target areas and motors,
// thresholds) or per model (correction steps, run time and feeder-size box),
// and the two init functions only copy the rows into the logic state. All acts
// and all models are written, whichever the host chooses.
#include <cstddef>
#include <iterator>

#include "logic.h"

namespace {

// Every per-act and per-model table below takes its size from its rows and
// has its row count checked, so that a missing row fails the build instead of
// leaving an act or a model at zero.

// ---- Counters, flag and relation per act ----------------------------------

struct CounterRow {
    uint8_t succNum;
    uint8_t adjNumMax;
    uint8_t motAdjBelow;
    uint8_t adjNumDec;
    int32_t wt1AmpOwn;
    int32_t moveRel;
};

constexpr CounterRow kCounters[] = {
    // succ  max  below  dec  wt1AmpOwn  moveRel
    {6, 8, 4, 1, 0, 0},  // act 0
    {6, 8, 4, 1, 1, 0},  // act 1
    {6, 8, 4, 1, 1, 0},  // act 2
    {6, 8, 4, 1, 0, 0},  // act 3
    {6, 8, 4, 1, 0, 0},  // act 4
    {6, 8, 4, 1, 0, 0},  // act 5
    {6, 8, 4, 1, 1, 0},  // act 6
    {6, 8, 4, 1, 1, 0},  // act 7
    {3, 6, 3, 1, 0, 1},  // act 8
    {3, 6, 3, 1, 0, 0},  // act 9
    {3, 6, 3, 1, 0, 0},  // act 10
};
static_assert(std::size(kCounters) == kFedActNum, "one counter row per act");

// ---- Target areas, motors and wanted movement per act ---------------------
// posCfg: 2 marks a target area (areas 0..8, 8 the centre).
// motCfg: 2 worktype 0, 1 worktype 1, 0 motor unused (motors 0..3).
// cfgByMove: indexed by direction class 0 still, 1 positive, 2 negative,
// 3 over range; 1 or 2 means wanted (1 in Y also selects the amplitude-only
// correction of the worktype-1 motors).

struct ActRow {
    int8_t posCfg[kLogicAreaNum];
    int8_t motCfg[kFedMotNum];
    int8_t cfgByMoveX[kLogicDirNum];
    int8_t cfgByMoveY[kLogicDirNum];
};

constexpr ActRow kActs[] = {
    // posCfg areas 0..8            motCfg        moveX         moveY
    {{0, 0, 0, 0, 0, 2, 2, 2, 0}, {0, 0, 2, 2}, {0, 2, 0, 0}, {2, 0, 0, 0}},  // 0 high X
    {{0, 0, 0, 0, 0, 0, 0, 2, 0}, {1, 0, 2, 0}, {0, 2, 0, 0}, {0, 1, 0, 0}},  // 1 high X, high Y
    {{0, 0, 0, 0, 0, 0, 2, 0, 0}, {0, 1, 0, 2}, {0, 2, 0, 0}, {0, 0, 1, 0}},  // 2 high X, low Y
    {{0, 0, 2, 0, 2, 0, 0, 2, 0}, {2, 0, 2, 0}, {2, 0, 0, 0}, {0, 2, 0, 0}},  // 3 high Y
    {{0, 2, 0, 2, 0, 0, 2, 0, 0}, {0, 2, 0, 2}, {2, 0, 0, 0}, {0, 0, 2, 0}},  // 4 low Y
    {{2, 2, 2, 0, 0, 0, 0, 0, 0}, {2, 2, 0, 0}, {0, 0, 2, 0}, {2, 0, 0, 0}},  // 5 low X
    {{0, 0, 2, 0, 0, 0, 0, 0, 0}, {2, 0, 1, 0}, {0, 0, 2, 0}, {0, 1, 0, 0}},  // 6 low X, high Y
    {{0, 2, 0, 0, 0, 0, 0, 0, 0}, {0, 2, 0, 1}, {0, 0, 2, 0}, {0, 0, 1, 0}},  // 7 low X, low Y
    {{2, 2, 2, 2, 2, 2, 2, 2, 0}, {2, 2, 2, 2}, {0, 2, 2, 0}, {0, 2, 2, 0}},  // 8 not centre
    {{0, 0, 0, 2, 2, 2, 2, 2, 2}, {2, 2, 1, 1}, {0, 2, 0, 0}, {2, 0, 0, 0}},  // 9 mid/high X
    {{2, 0, 2, 0, 2, 2, 0, 2, 2}, {2, 1, 2, 1}, {2, 0, 0, 0}, {0, 2, 0, 0}},  // 10 mid/high Y
};
static_assert(std::size(kActs) == kFedActNum, "one configuration row per act");

// ---- Motor correction steps, the same in every act ------------------------
// Columns in EN_AdjStepCol order.

constexpr uint8_t kAdjStep[][kLogicAdjStepNum] = {
    {1, 3, 1, 3, 5, 1},  // model 240
    {1, 2, 1, 3, 5, 1},  // model 380
    {1, 2, 1, 1, 2, 1},  // model 530
};
static_assert(std::size(kAdjStep) == kFedModelNum, "one step row per model");

// ---- Thresholds per model (rows 240, 380, 530) -----------------------------
// posSmall, posLarge, negSmall, negLarge, overRange, bandLow, bandHigh.

using ThresRows = ST_ActThres[kFedModelNum];

constexpr ST_ActThres kThrXAct0[] = {
    {3, 6, 3, 6, 50, 60, 130},
    {6, 12, 6, 12, 100, 100, 220},
    {20, 40, 10, 20, 120, 120, 290},
};
// acts 1, 2, 6, 7
constexpr ST_ActThres kThrXCorner[] = {
    {3, 5, 3, 5, 50, 60, 130},
    {6, 12, 6, 12, 100, 120, 200},
    {10, 20, 10, 20, 120, 150, 270},
};
constexpr ST_ActThres kThrXAct3And4[] = {
    {10, 15, 10, 15, 50, 60, 130},
    {15, 20, 15, 20, 100, 100, 220},
    {20, 40, 20, 40, 120, 120, 290},
};
constexpr ST_ActThres kThrXAct5[] = {
    {3, 6, 3, 6, 50, 60, 130},
    {6, 12, 6, 12, 100, 100, 220},
    {20, 40, 20, 40, 120, 120, 290},
};
constexpr ST_ActThres kThrXAct8[] = {
    {6, 15, 6, 15, 50, 50, 140},
    {8, 15, 8, 15, 100, 80, 240},
    {15, 30, 15, 30, 120, 100, 320},
};
constexpr ST_ActThres kThrXAct9[] = {
    {5, 8, 5, 8, 50, 65, 130},
    {10, 20, 10, 20, 100, 80, 130},
    {10, 20, 10, 20, 120, 80, 200},
};
constexpr ST_ActThres kThrXAct10[] = {
    {10, 20, 10, 20, 50, 60, 130},
    {15, 20, 15, 20, 100, 100, 220},
    {20, 30, 20, 30, 120, 120, 290},
};

constexpr ST_ActThres kThrYAct0And5[] = {
    {3, 6, 3, 6, 50, 55, 100},
    {15, 20, 15, 20, 100, 80, 160},
    {15, 30, 15, 30, 120, 100, 200},
};
// acts 1, 2, 6, 7
constexpr ST_ActThres kThrYCorner[] = {
    {1, 6, 1, 6, 50, 55, 100},
    {5, 8, 5, 8, 100, 100, 120},
    {5, 15, 5, 15, 120, 120, 180},
};
constexpr ST_ActThres kThrYAct3And4[] = {
    {3, 5, 3, 5, 50, 55, 100},
    {6, 12, 6, 12, 100, 80, 160},
    {15, 20, 15, 20, 120, 100, 200},
};
constexpr ST_ActThres kThrYAct8[] = {
    {6, 15, 6, 15, 50, 40, 110},
    {8, 15, 8, 15, 100, 60, 180},
    {15, 30, 15, 30, 120, 80, 200},
};
constexpr ST_ActThres kThrYAct9[] = {
    {10, 20, 10, 20, 50, 55, 100},
    {15, 25, 15, 25, 100, 60, 100},
    {20, 30, 20, 30, 120, 80, 200},
};
constexpr ST_ActThres kThrYAct10[] = {
    {5, 8, 5, 8, 50, 60, 100},
    {12, 16, 12, 16, 100, 70, 120},
    {10, 20, 10, 20, 120, 80, 200},
};

struct ActThres {
    const ThresRows* x;
    const ThresRows* y;
};

// A threshold table above, checked to hold one row per model.
template <std::size_t Rows>
constexpr const ThresRows* ModelRows(const ST_ActThres (&rows)[Rows]) {
    static_assert(Rows == kFedModelNum, "a threshold table has one row per model");
    return &rows;
}

constexpr ActThres kThres[] = {
    {ModelRows(kThrXAct0), ModelRows(kThrYAct0And5)},      // act 0
    {ModelRows(kThrXCorner), ModelRows(kThrYCorner)},      // act 1
    {ModelRows(kThrXCorner), ModelRows(kThrYCorner)},      // act 2
    {ModelRows(kThrXAct3And4), ModelRows(kThrYAct3And4)},  // act 3
    {ModelRows(kThrXAct3And4), ModelRows(kThrYAct3And4)},  // act 4
    {ModelRows(kThrXAct5), ModelRows(kThrYAct0And5)},      // act 5
    {ModelRows(kThrXCorner), ModelRows(kThrYCorner)},      // act 6
    {ModelRows(kThrXCorner), ModelRows(kThrYCorner)},      // act 7
    {ModelRows(kThrXAct8), ModelRows(kThrYAct8)},          // act 8
    {ModelRows(kThrXAct9), ModelRows(kThrYAct9)},          // act 9
    {ModelRows(kThrXAct10), ModelRows(kThrYAct10)},        // act 10
};
static_assert(std::size(kThres) == kFedActNum, "one threshold pair per act");

// ---- Per-model words -------------------------------------------------------

struct ModelRow {
    uint16_t modWordA;
    uint16_t modWordB;
    uint16_t runTim;  // ms
    ST_VisionPixValArea pixArea;  // valA, valB, xMin, xMax, yMin, yMax
};

constexpr ModelRow kModels[] = {
    {5000, 20, 300, {12, 15, 100, 240, 130, 200}},  // model 240
    {5000, 30, 500, {20, 40, 300, 350, 200, 260}},  // model 380
    {5000, 30, 500, {20, 40, 300, 350, 200, 260}},  // model 530
};
static_assert(std::size(kModels) == kFedModelNum, "one row of words per model");

template <int N>
void CopyCfg(EN_AdjConfigSta (&dst)[N], const int8_t (&src)[N]) {
    for (int i = 0; i < N; ++i) dst[i] = static_cast<EN_AdjConfigSta>(src[i]);
}

void WriteUnit(ST_ActManageUnit& unit, int act) {
    const CounterRow& counters = kCounters[act];
    unit.succNum = counters.succNum;
    unit.adjNumMax = counters.adjNumMax;
    unit.motAdjBelow = counters.motAdjBelow;
    unit.adjNumDec = counters.adjNumDec;
    unit.wt1AmpOwn = counters.wt1AmpOwn;
    unit.moveRel = static_cast<EN_AnaHanStaRel>(counters.moveRel);

    const ActRow& row = kActs[act];
    CopyCfg(unit.posCfg, row.posCfg);
    CopyCfg(unit.motCfg, row.motCfg);
    CopyCfg(unit.cfgByMoveX, row.cfgByMoveX);
    CopyCfg(unit.cfgByMoveY, row.cfgByMoveY);

    for (int model = 0; model < kFedModelNum; ++model) {
        unit.thrX[model] = (*kThres[act].x)[model];
        unit.thrY[model] = (*kThres[act].y)[model];
        for (int entry = 0; entry < kLogicAdjStepNum; ++entry) {
            unit.adjStep[model][entry] = kAdjStep[model][entry];
        }
    }
}

}  // namespace

int32_t LogicActMovThrParamInit(ST_Logic& logic) {
    for (int act = 0; act < kFedActNum; ++act) WriteUnit(logic.actUnit[act], act);
    return 1;
}

int32_t LogicFedModParamInit(ST_Logic& logic) {
    for (int model = 0; model < kFedModelNum; ++model) {
        logic.modWordA[model] = kModels[model].modWordA;
        logic.modWordB[model] = kModels[model].modWordB;
        logic.runTim[model] = kModels[model].runTim;
        logic.pixArea[model] = kModels[model].pixArea;
    }
    return 1;
}
