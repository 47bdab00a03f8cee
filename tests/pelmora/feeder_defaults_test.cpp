// The built-in model defaults, checked against the properties that the three
// tables share and against their known exceptions, so that a mistyped cell
// breaks a rule instead of being copied into the test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "feeder.h"

namespace {

// The loops use a position m both as the index into stVoiMotActMag and, through this array, as the
// model argument of the feeder calls, so the three entries must stay in the same order as
// kModelNames and the tables.
const EN_FeederModel kModels[] = {enFedMod240, enFedMod380, enFedMod530};
const char* const kModelNames[] = {"model 240", "model 380", "model 530"};

// Compares the three fields one by one, so padding bytes in the struct cannot affect the result.
bool SameRange(const ST_VoiMotParamInf& a, const ST_VoiMotParamInf& b) {
    return a.init == b.init && a.min == b.min && a.max == b.max;
}

// A negative param or workType leaves that part out of the label; for example Where(1, 3, 0) gives
// "model 380, act 3, parameter 0".
std::string Where(int model, int act, int param = -1, int workType = -1) {
    std::string s = std::string(kModelNames[model]) + ", act " + std::to_string(act);
    if (param >= 0) s += ", parameter " + std::to_string(param);
    if (workType >= 0) s += ", worktype " + std::to_string(workType);
    return s;
}

class ModelDefaults : public testing::Test {
protected:
    // Every test in this fixture reads the tables that FeederInit fills, and an ASSERT failing in
    // SetUp stops the test before it reads them.
    void SetUp() override { ASSERT_EQ(FeederInit(), 1); }

    // Returns a reference into the live table, indexed as model, act, parameter, worktype, so a
    // test that changes the table sees the change here.
    static const ST_VoiMotParamInf& Range(int model, int act, int param, int workType) {
        return stVoiMotActMag[model].paramInf[act][param][workType];
    }
    static uint16_t DuartTim(int model, int act) {
        return stVoiMotActMag[model].actPar[act].duartTim;
    }
    // These are the acts whose worktype 1 amplitude range is narrower than their worktype 0 range;
    // every other act shares one amplitude range across worktypes.
    static bool IsWt1AmpOwnAct(int act) { return act == 1 || act == 2 || act == 6 || act == 7; }
};

TEST_F(ModelDefaults, VerificationTimeDependsOnTheActAloneInEveryModel) {
    // This is the expected verification time per act, the same in all three models, read back
    // through FedDuartTimRe and not straight from the table.
    const uint16_t byAct[kFedActNum] = {5000, 8000, 8000, 5000, 5000, 5000,
                                        8000, 8000, 800,  1500, 1500};
    for (int m = 0; m < kFedModelNum; ++m) {
        for (int a = 0; a < kFedActNum; ++a) {
            EXPECT_EQ(FedDuartTimRe(static_cast<EN_FeederAct>(a), kModels[m]), byAct[a])
                << Where(m, a);
        }
    }
}

TEST_F(ModelDefaults, EveryInitLiesWithinItsRangeAndTheMinimaAreFixed) {
    for (int m = 0; m < kFedModelNum; ++m) {
        for (int a = 0; a < kFedActNum; ++a) {
            for (int p = 0; p < kFedParamNum; ++p) {
                for (int w = 0; w < kFedWorkTypeNum; ++w) {
                    const ST_VoiMotParamInf& r = Range(m, a, p, w);
                    SCOPED_TRACE(Where(m, a, p, w));
                    EXPECT_LE(r.min, r.init);
                    EXPECT_LE(r.init, r.max);
                }
            }
            for (int w = 0; w < kFedWorkTypeNum; ++w) {
                // The labels pass 0 and 1 as plain numbers for the amplitude and the frequency
                // parameter.
                EXPECT_EQ(Range(m, a, enMotParamAmp, w).min, 0) << Where(m, a, 0, w);
                EXPECT_EQ(Range(m, a, enMotParamFre, w).min, 10) << Where(m, a, 1, w);
            }
        }
    }
}

TEST_F(ModelDefaults, FurtherParametersAreFixedAndOnlyActs9And10TurnParameter2) {
    const ST_VoiMotParamInf one{1, 1, 1}, zero{0, 0, 0};
    // These two ranges differ only in their init value: 180 for the turned range, 0 for the
    // straight one.
    const ST_VoiMotParamInf turned{180, 0, 180}, straight{0, 0, 180};
    for (int m = 0; m < kFedModelNum; ++m) {
        for (int a = 0; a < kFedActNum; ++a) {
            for (int w = 0; w < kFedWorkTypeNum; ++w) {
                SCOPED_TRACE(Where(m, a, -1, w));
                EXPECT_TRUE(SameRange(Range(m, a, enMotParam3, w), one));
                ST_VoiMotParamInf want2 = zero;
                // Act 9 turns parameter 2 on worktype 0, act 10 on the other worktype, and every
                // other act keeps the all-zero range.
                if (a == 9) want2 = w == 0 ? turned : straight;
                if (a == 10) want2 = w == 0 ? straight : turned;
                EXPECT_TRUE(SameRange(Range(m, a, enMotParam2, w), want2));
            }
        }
    }
}

TEST_F(ModelDefaults, WorktypesShareTheirRangesExceptTheNarrowAmplitudeOfFourActs) {
    // There is one narrow range per model, in the order of kModels.
    const ST_VoiMotParamInf narrowAmp[kFedModelNum] = {{3, 0, 18}, {20, 0, 30}, {15, 0, 24}};
    for (int m = 0; m < kFedModelNum; ++m) {
        for (int a = 0; a < kFedActNum; ++a) {
            SCOPED_TRACE(Where(m, a));
            EXPECT_TRUE(SameRange(Range(m, a, enMotParamFre, 0), Range(m, a, enMotParamFre, 1)));
            if (IsWt1AmpOwnAct(a)) {
                EXPECT_TRUE(SameRange(Range(m, a, enMotParamAmp, 1), narrowAmp[m]));
                EXPECT_GT(Range(m, a, enMotParamAmp, 0).max, narrowAmp[m].max);
            } else {
                EXPECT_TRUE(
                    SameRange(Range(m, a, enMotParamAmp, 0), Range(m, a, enMotParamAmp, 1)));
            }
        }
    }
}

TEST_F(ModelDefaults, ActsOfOneGroupCarryTheSameValuesWithinAModel) {
    struct Group {
        int acts[4];
        int count;
    };
    // Each group names its reference act first, and count gives how many entries of acts are in
    // use.
    const Group groups[] = {{{0, 5}, 2}, {{1, 2, 6, 7}, 4}, {{3, 4}, 2}};
    for (int m = 0; m < kFedModelNum; ++m) {
        for (const Group& g : groups) {
            const int first = g.acts[0];
            for (int i = 1; i < g.count; ++i) {
                const int a = g.acts[i];
                SCOPED_TRACE(Where(m, a) + " against act " + std::to_string(first));
                EXPECT_EQ(DuartTim(m, a), DuartTim(m, first));
                for (int p = 0; p < kFedParamNum; ++p) {
                    for (int w = 0; w < kFedWorkTypeNum; ++w) {
                        ST_VoiMotParamInf want = Range(m, first, p, w);
                        // The one exception: model 530's act 7 may drive its frequency higher.
                        if (m == enFedMod530 && a == 7 && p == enMotParamFre) want.max = 34;
                        EXPECT_TRUE(SameRange(Range(m, a, p, w), want)) << "parameter " << p;
                    }
                }
            }
        }
    }
}

TEST_F(ModelDefaults, KnownEdgeValues) {
    struct Case {
        EN_FeederModel model;
        EN_FeederAct act;
        EN_FeederMotParam param;
        EN_ParamScopeSet scope;
        uint16_t want;
    };
    // Each case checks worktype 0 through FedParamRe.
    const Case cases[] = {
        {enFedMod530, enFedAct7, enMotParamFre, enParamScopeMax, 34},
        {enFedMod530, enFedAct6, enMotParamFre, enParamScopeMax, 30},
        {enFedMod380, enFedAct3, enMotParamFre, enParamScopeMax, 35},
        {enFedMod380, enFedAct4, enMotParamFre, enParamScopeMax, 35},
        {enFedMod380, enFedAct0, enMotParamFre, enParamScopeMax, 34},
        {enFedMod380, enFedAct1, enMotParamAmp, enParamScopeInit, 85},
        {enFedMod240, enFedAct1, enMotParamFre, enParamScopeInit, 68},
        {enFedMod240, enFedAct2, enMotParamAmp, enParamScopeInit, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Where(c.model, c.act, c.param, 0));
        EXPECT_EQ(FedParamRe(c.act, c.param, enWorkType0, c.scope, c.model), c.want);
    }
    // Model 380's frequency maximum: 35 for acts 3 and 4, 34 for the other acts up to 7.
    for (int a : {0, 1, 2, 5, 6, 7}) {
        EXPECT_EQ(Range(enFedMod380, a, enMotParamFre, 0).max, 34) << "act " << a;
    }
}

// The working words start at the init values, so a step out of a one-point or
// zero-wide range must fail and leave the init value in place.
TEST_F(ModelDefaults, StepsOfTheFixedParametersFallBackToTheirInitValue) {
    for (int m = 0; m < kFedModelNum; ++m) {
        for (int a = 0; a < kFedActNum; ++a) {
            const auto act = static_cast<EN_FeederAct>(a);
            // Resets motor 0's worktype 0 words to their init values, so each step below starts
            // from a known word.
            FedParamSetAnewInit(act, enVoiMot0, enWorkType0, kModels[m]);
            SCOPED_TRACE(Where(m, a));
            // Acts 9 and 10 are left out here because their parameter 2 range is 0 to 180, so an
            // increment there could succeed.
            if (a <= 8) {
                EXPECT_EQ(FedVibrAdj(act, enVoiMot0, enWorkType0, enMotParam2, enParamAdjInc, 1,
                                     kModels[m]),
                          0);
                EXPECT_EQ(FedVibrAdjRe(act, enVoiMot0, enMotParam2, kModels[m]), 0);
            }
            for (EN_ParamAdjDire dire : {enParamAdjInc, enParamAdjDec}) {
                EXPECT_EQ(FedVibrAdj(act, enVoiMot0, enWorkType0, enMotParam3, dire, 1, kModels[m]),
                          0);
                // Parameter 3's range is the single point 1, so neither direction moves the word,
                // and it reads back as 1.
                EXPECT_EQ(FedVibrAdjRe(act, enVoiMot0, enMotParam3, kModels[m]), 1);
            }
        }
    }
}

TEST(ModelDefaultsApply, WriteOnlyTimesAndRangesOfTheGivenTable) {
    int32_t (*const apply[])(ST_VoiMotActMag*) = {Fed240ParamSetInit, Fed380ParamSetInit,
                                                  Fed530ParamSetInit};
    // The result is not asserted here because this is a plain TEST; the call fills stVoiMotActMag,
    // which serves as the expected data.
    FeederInit();
    for (int m = 0; m < kFedModelNum; ++m) {
        SCOPED_TRACE(kModelNames[m]);
        ST_VoiMotActMag tab;
        // Filling the table with 0xA5 makes any byte the apply function writes outside the
        // expected fields show up as a difference from want.
        std::memset(&tab, 0xA5, sizeof(tab));
        // want keeps the same fill pattern, so the whole-struct memcmp below also matches padding,
        // and it then takes only the durations and ranges of the built-in table.
        ST_VoiMotActMag want = tab;
        for (int a = 0; a < kFedActNum; ++a) {
            want.actPar[a].duartTim = stVoiMotActMag[m].actPar[a].duartTim;
        }
        std::memcpy(want.paramInf, stVoiMotActMag[m].paramInf, sizeof(want.paramInf));

        EXPECT_EQ(apply[m](&tab), 1);
        EXPECT_EQ(std::memcmp(&want, &tab, sizeof(tab)), 0);
    }
}

TEST(ModelDefaultsApply, NullTableIsRefused) {
    // Each of the three apply functions returns 0 for a null table.
    EXPECT_EQ(Fed240ParamSetInit(nullptr), 0);
    EXPECT_EQ(Fed380ParamSetInit(nullptr), 0);
    EXPECT_EQ(Fed530ParamSetInit(nullptr), 0);
}

}  // namespace
