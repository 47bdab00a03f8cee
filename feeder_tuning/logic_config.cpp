// Built-in configuration of the eleven acts and the per-model words of the
// logic state. Everything here is data: each table below lists one aspect of
// every act (or model) in rows that read like the configuration sheet, and
// the two init functions only copy the rows into the logic state. All acts and
// all models are written, whichever the host chooses.
#include "logic.h"

namespace {

// ---- Counters, flag and relation per act ----------------------------------

struct CounterRow {
    uint8_t succNum;
    uint8_t adjNumMax;
    uint8_t motAdjBelow;
    uint8_t adjNumDec;
    int32_t wt1AmpOwn;
    int32_t moveRel;
};

constexpr CounterRow kCounters[kFedActNum] = {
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

constexpr ActRow kActs[kFedActNum] = {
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

// ---- Motor correction steps, the same in every act ------------------------
// 0 frequency, 1 worktype-0 amplitude, 2 worktype-1 own amplitude,
// 3 frequency after a large movement, 4 and 5 unused.

constexpr uint8_t kAdjStep[kFedModelNum][kLogicAdjStepNum] = {
    {1, 3, 1, 3, 5, 1},  // model 240
    {1, 2, 1, 3, 5, 1},  // model 380
    {1, 2, 1, 1, 2, 1},  // model 530
};

// ---- Thresholds per model (rows 240, 380, 530) -----------------------------
// posSmall, posLarge, negSmall, negLarge, overRange, bandLow, bandHigh.

using ThresRows = ST_ActThres[kFedModelNum];

constexpr ThresRows kThrXAct0 = {
    {3, 6, 3, 6, 50, 60, 130},
    {6, 12, 6, 12, 100, 100, 220},
    {20, 40, 10, 20, 120, 120, 290},
};
constexpr ThresRows kThrXCorner = {  // acts 1, 2, 6, 7
    {3, 5, 3, 5, 50, 60, 130},
    {6, 12, 6, 12, 100, 120, 200},
    {10, 20, 10, 20, 120, 150, 270},
};
constexpr ThresRows kThrXAct3And4 = {
    {10, 15, 10, 15, 50, 60, 130},
    {15, 20, 15, 20, 100, 100, 220},
    {20, 40, 20, 40, 120, 120, 290},
};
constexpr ThresRows kThrXAct5 = {
    {3, 6, 3, 6, 50, 60, 130},
    {6, 12, 6, 12, 100, 100, 220},
    {20, 40, 20, 40, 120, 120, 290},
};
constexpr ThresRows kThrXAct8 = {
    {6, 15, 6, 15, 50, 50, 140},
    {8, 15, 8, 15, 100, 80, 240},
    {15, 30, 15, 30, 120, 100, 320},
};
constexpr ThresRows kThrXAct9 = {
    {5, 8, 5, 8, 50, 65, 130},
    {10, 20, 10, 20, 100, 80, 130},
    {10, 20, 10, 20, 120, 80, 200},
};
constexpr ThresRows kThrXAct10 = {
    {10, 20, 10, 20, 50, 60, 130},
    {15, 20, 15, 20, 100, 100, 220},
    {20, 30, 20, 30, 120, 120, 290},
};

constexpr ThresRows kThrYAct0And5 = {
    {3, 6, 3, 6, 50, 55, 100},
    {15, 20, 15, 20, 100, 80, 160},
    {15, 30, 15, 30, 120, 100, 200},
};
constexpr ThresRows kThrYCorner = {  // acts 1, 2, 6, 7
    {1, 6, 1, 6, 50, 55, 100},
    {5, 8, 5, 8, 100, 100, 120},
    {5, 15, 5, 15, 120, 120, 180},
};
constexpr ThresRows kThrYAct3And4 = {
    {3, 5, 3, 5, 50, 55, 100},
    {6, 12, 6, 12, 100, 80, 160},
    {15, 20, 15, 20, 120, 100, 200},
};
constexpr ThresRows kThrYAct8 = {
    {6, 15, 6, 15, 50, 40, 110},
    {8, 15, 8, 15, 100, 60, 180},
    {15, 30, 15, 30, 120, 80, 200},
};
constexpr ThresRows kThrYAct9 = {
    {10, 20, 10, 20, 50, 55, 100},
    {15, 25, 15, 25, 100, 60, 100},
    {20, 30, 20, 30, 120, 80, 200},
};
constexpr ThresRows kThrYAct10 = {
    {5, 8, 5, 8, 50, 60, 100},
    {12, 16, 12, 16, 100, 70, 120},
    {10, 20, 10, 20, 120, 80, 200},
};

struct ActThres {
    const ThresRows* x;
    const ThresRows* y;
};

constexpr ActThres kThres[kFedActNum] = {
    {&kThrXAct0, &kThrYAct0And5},      // act 0
    {&kThrXCorner, &kThrYCorner},      // act 1
    {&kThrXCorner, &kThrYCorner},      // act 2
    {&kThrXAct3And4, &kThrYAct3And4},  // act 3
    {&kThrXAct3And4, &kThrYAct3And4},  // act 4
    {&kThrXAct5, &kThrYAct0And5},      // act 5
    {&kThrXCorner, &kThrYCorner},      // act 6
    {&kThrXCorner, &kThrYCorner},      // act 7
    {&kThrXAct8, &kThrYAct8},          // act 8
    {&kThrXAct9, &kThrYAct9},          // act 9
    {&kThrXAct10, &kThrYAct10},        // act 10
};

// ---- Per-model words -------------------------------------------------------

struct ModelRow {
    uint16_t modWordA;
    uint16_t modWordB;
    uint16_t runTim;  // ms
    ST_VisionPixValArea pixArea;  // valA, valB, xMin, xMax, yMin, yMax
};

constexpr ModelRow kModels[kFedModelNum] = {
    {5000, 20, 300, {12, 15, 100, 240, 130, 200}},  // model 240
    {5000, 30, 500, {20, 40, 300, 350, 200, 260}},  // model 380
    {5000, 30, 500, {20, 40, 300, 350, 200, 260}},  // model 530
};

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
