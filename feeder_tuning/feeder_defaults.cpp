// Built-in defaults of the three feeder models: for every act the
// verification run time and the ranges (init, min, max) of the four motor
// parameters in both worktypes. Each model is one constant table, one row per
// act, its columns in the order amplitude, frequency, parameter 2, parameter 3,
// each for worktype 0 then worktype 1. Applying a model's defaults writes
// exactly duartTim and paramInf of the table it is given and nothing else: the
// working words, the PWM bounds and the backlight/vibration words stay.
#include <iterator>

#include "feeder.h"

namespace {

struct ActDefaults {
    uint16_t duartTim;  // ms
    // Index parameter * kFedWorkTypeNum + worktype, as the columns below read.
    ST_VoiMotParamInf range[kFedParamNum * kFedWorkTypeNum];
};

// A model's defaults as ApplyModelDefaults takes them, one row per act. The
// tables below take their size from their rows and have the count checked, so
// that a missing row fails the build instead of leaving an act at zero.
using ModelDefaults = ActDefaults[kFedActNum];

// clang-format off
const ActDefaults kFed240Defaults[] = {
    // act    ms     amp wt0      amp wt1      fre wt0       fre wt1       p2 wt0         p2 wt1         p3 wt0     p3 wt1
    /*  0 */ {5000, {{40, 0, 80}, {40, 0, 80}, {70, 10, 80}, {70, 10, 80}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  1 */ {8000, {{40, 0, 80}, {3, 0, 18},  {68, 10, 80}, {68, 10, 80}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  2 */ {8000, {{40, 0, 80}, {3, 0, 18},  {68, 10, 80}, {68, 10, 80}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  3 */ {5000, {{30, 0, 80}, {30, 0, 80}, {60, 10, 80}, {60, 10, 80}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  4 */ {5000, {{30, 0, 80}, {30, 0, 80}, {60, 10, 80}, {60, 10, 80}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  5 */ {5000, {{40, 0, 80}, {40, 0, 80}, {70, 10, 80}, {70, 10, 80}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  6 */ {8000, {{40, 0, 80}, {3, 0, 18},  {68, 10, 80}, {68, 10, 80}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  7 */ {8000, {{40, 0, 80}, {3, 0, 18},  {68, 10, 80}, {68, 10, 80}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  8 */ { 800, {{10, 0, 30}, {10, 0, 30}, {45, 10, 50}, {45, 10, 50}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  9 */ {1500, {{58, 0, 65}, {58, 0, 65}, {50, 10, 55}, {50, 10, 55}, {180, 0, 180}, {0, 0, 180},   {1, 1, 1}, {1, 1, 1}}},
    /* 10 */ {1500, {{20, 0, 60}, {20, 0, 60}, {55, 10, 65}, {55, 10, 65}, {0, 0, 180},   {180, 0, 180}, {1, 1, 1}, {1, 1, 1}}},
};

const ActDefaults kFed380Defaults[] = {
    // act    ms     amp wt0       amp wt1       fre wt0       fre wt1       p2 wt0         p2 wt1         p3 wt0     p3 wt1
    /*  0 */ {5000, {{65, 0, 100}, {65, 0, 100}, {27, 10, 34}, {27, 10, 34}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  1 */ {8000, {{85, 0, 100}, {20, 0, 30},  {27, 10, 34}, {27, 10, 34}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  2 */ {8000, {{85, 0, 100}, {20, 0, 30},  {27, 10, 34}, {27, 10, 34}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  3 */ {5000, {{80, 0, 100}, {80, 0, 100}, {27, 10, 35}, {27, 10, 35}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  4 */ {5000, {{80, 0, 100}, {80, 0, 100}, {27, 10, 35}, {27, 10, 35}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  5 */ {5000, {{65, 0, 100}, {65, 0, 100}, {27, 10, 34}, {27, 10, 34}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  6 */ {8000, {{85, 0, 100}, {20, 0, 30},  {27, 10, 34}, {27, 10, 34}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  7 */ {8000, {{85, 0, 100}, {20, 0, 30},  {27, 10, 34}, {27, 10, 34}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  8 */ { 800, {{45, 0, 50},  {45, 0, 50},  {25, 10, 30}, {25, 10, 30}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  9 */ {1500, {{25, 0, 35},  {25, 0, 35},  {22, 10, 27}, {22, 10, 27}, {180, 0, 180}, {0, 0, 180},   {1, 1, 1}, {1, 1, 1}}},
    /* 10 */ {1500, {{42, 0, 50},  {42, 0, 50},  {17, 10, 20}, {17, 10, 20}, {0, 0, 180},   {180, 0, 180}, {1, 1, 1}, {1, 1, 1}}},
};

const ActDefaults kFed530Defaults[] = {
    // act    ms     amp wt0       amp wt1       fre wt0       fre wt1       p2 wt0         p2 wt1         p3 wt0     p3 wt1
    /*  0 */ {5000, {{60, 0, 100}, {60, 0, 100}, {25, 10, 30}, {25, 10, 30}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  1 */ {8000, {{85, 0, 100}, {15, 0, 24},  {25, 10, 30}, {25, 10, 30}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  2 */ {8000, {{85, 0, 100}, {15, 0, 24},  {25, 10, 30}, {25, 10, 30}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  3 */ {5000, {{85, 0, 100}, {85, 0, 100}, {25, 10, 30}, {25, 10, 30}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  4 */ {5000, {{85, 0, 100}, {85, 0, 100}, {25, 10, 30}, {25, 10, 30}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  5 */ {5000, {{60, 0, 100}, {60, 0, 100}, {25, 10, 30}, {25, 10, 30}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  6 */ {8000, {{85, 0, 100}, {15, 0, 24},  {25, 10, 30}, {25, 10, 30}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  7 */ {8000, {{85, 0, 100}, {15, 0, 24},  {25, 10, 34}, {25, 10, 34}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  8 */ { 800, {{85, 0, 100}, {85, 0, 100}, {22, 10, 25}, {22, 10, 25}, {0, 0, 0},     {0, 0, 0},     {1, 1, 1}, {1, 1, 1}}},
    /*  9 */ {1500, {{55, 0, 65},  {55, 0, 65},  {25, 10, 29}, {25, 10, 29}, {180, 0, 180}, {0, 0, 180},   {1, 1, 1}, {1, 1, 1}}},
    /* 10 */ {1500, {{60, 0, 100}, {60, 0, 100}, {22, 10, 26}, {22, 10, 26}, {0, 0, 180},   {180, 0, 180}, {1, 1, 1}, {1, 1, 1}}},
};

// clang-format on

static_assert(std::size(kFed240Defaults) == kFedActNum, "model 240: one row per act");
static_assert(std::size(kFed380Defaults) == kFedActNum, "model 380: one row per act");
static_assert(std::size(kFed530Defaults) == kFedActNum, "model 530: one row per act");

// Null table: nothing to fill, reported as 0 like the store's other pointer checks.
int32_t ApplyModelDefaults(ST_VoiMotActMag* tab, const ModelDefaults& defaults) {
    if (tab == nullptr) return 0;
    for (int act = 0; act < kFedActNum; ++act) {
        const ActDefaults& row = defaults[act];
        tab->actPar[act].duartTim = row.duartTim;
        for (int param = 0; param < kFedParamNum; ++param) {
            for (int workType = 0; workType < kFedWorkTypeNum; ++workType) {
                tab->paramInf[act][param][workType] = row.range[param * kFedWorkTypeNum + workType];
            }
        }
    }
    return 1;
}

}  // namespace

int32_t Fed240ParamSetInit(ST_VoiMotActMag* tab) {
    return ApplyModelDefaults(tab, kFed240Defaults);
}
int32_t Fed380ParamSetInit(ST_VoiMotActMag* tab) {
    return ApplyModelDefaults(tab, kFed380Defaults);
}
int32_t Fed530ParamSetInit(ST_VoiMotActMag* tab) {
    return ApplyModelDefaults(tab, kFed530Defaults);
}
