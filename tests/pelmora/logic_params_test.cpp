// Act parameter access: which ranges a set reaches, what the reload gives the
// act's motors, and how long the values last.
#include <cstring>

#include "feeder.h"
#include "logic.h"
#include "recording_host.h"
#include "test_support.h"

namespace {

// Written into the words of unconfigured motors, so the test can see that the reload skips them.
constexpr uint16_t kUntouchedWord = 4321;

// Reads one range of a model's table, indexed by act, parameter and worktype.
ST_VoiMotParamInf Range(EN_FeederAct act, EN_FeederMotParam param, EN_FedMotWorkType workType,
                        EN_FeederModel model) {
    return stVoiMotActMag[model].paramInf[act][param][workType];
}

void ExpectRange(const ST_VoiMotParamInf& got, uint16_t init, uint16_t min, uint16_t max) {
    EXPECT_EQ(got.init, init);
    EXPECT_EQ(got.min, min);
    EXPECT_EQ(got.max, max);
}

class ParamAccess : public testing::Test {
protected:
    void SetUp() override { RecordingHost::Reset(); }
};

// Run over every act: which of the four ranges take the new values, that the
// minimum stays, and what each motor holds right after the reload.
TEST_F(ParamAccess, SetWritesTheActsRangesAndReloadsItsConfiguredMotors) {
    constexpr EN_FeederModel kModel = enFedMod380;
    for (int a = 0; a < kFedActNum; ++a) {
        const EN_FeederAct act = static_cast<EN_FeederAct>(a);
        SCOPED_TRACE(testing::Message() << "act " << a);
        ASSERT_EQ(RecordingHost::Start(kModel, act), 1);
        const ST_ActManageUnit& unit = stLogic.actUnit[act];
        const ST_VoiMotParamInf wt1AmpBefore = Range(act, enMotParamAmp, enWorkType1, kModel);
        // Every model's table is copied before the set, so afterward only the current act of the
        // current model may differ.
        ST_VoiMotActMag otherModels[kFedModelNum];
        std::memcpy(otherModels, stVoiMotActMag, sizeof otherModels);
        for (int motor = 0; motor < kFedMotNum; ++motor) {
            if (unit.motCfg[motor] == enAdjCfg0) {
                for (int p = 0; p < kFedParamNum; ++p) {
                    stVoiMotActMag[kModel].actPar[act].param[motor * kFedParamNum + p] =
                        kUntouchedWord;
                }
            }
        }

        // Arguments run ampInit, ampMax, freInit, freMax, runTim, matching the order LogicParamRe
        // fills them.
        EXPECT_EQ(LogicParamSet(41, 61, 51, 71, 450), 0);

        // The set replaces init and max but keeps each minimum: 0 for amplitude and 10 for
        // frequency.
        const uint16_t ampMin = Range(act, enMotParamAmp, enWorkType0, kModel).min;
        const uint16_t freMin = Range(act, enMotParamFre, enWorkType0, kModel).min;
        ExpectRange(Range(act, enMotParamAmp, enWorkType0, kModel), 41, ampMin, 61);
        ExpectRange(Range(act, enMotParamFre, enWorkType0, kModel), 51, freMin, 71);
        ExpectRange(Range(act, enMotParamFre, enWorkType1, kModel), 51, freMin, 71);
        const ST_VoiMotParamInf wt1Amp = Range(act, enMotParamAmp, enWorkType1, kModel);
        // The worktype-1 amplitude range takes the new values only when the act's wt1AmpOwn is 0.
        // Otherwise it keeps the whole range it had.
        if (unit.wt1AmpOwn == 0) {
            ExpectRange(wt1Amp, 41, wt1AmpBefore.min, 61);
        } else {
            ExpectRange(wt1Amp, wt1AmpBefore.init, wt1AmpBefore.min, wt1AmpBefore.max);
        }
        EXPECT_EQ(ampMin, 0);
        EXPECT_EQ(freMin, 10);

        // Only the current act of the current model was written.
        for (int m = 0; m < kFedModelNum; ++m) {
            for (int other = 0; other < kFedActNum; ++other) {
                if (m == kModel && other == a) continue;
                EXPECT_EQ(std::memcmp(stVoiMotActMag[m].paramInf[other],
                                      otherModels[m].paramInf[other],
                                      sizeof otherModels[m].paramInf[other]),
                          0)
                    << "model " << m << " act " << other;
            }
        }

        for (int motor = 0; motor < kFedMotNum; ++motor) {
            const EN_FeederVoiMot voiMot = static_cast<EN_FeederVoiMot>(motor);
            const EN_AdjConfigSta cfg = unit.motCfg[motor];
            for (int p = 0; p < kFedParamNum; ++p) {
                const EN_FeederMotParam param = static_cast<EN_FeederMotParam>(p);
                const uint16_t word = FedVibrAdjRe(act, voiMot, param, kModel);
                if (cfg == enAdjCfg0) {
                    EXPECT_EQ(word, kUntouchedWord) << "motor " << motor;
                    continue;
                }
                // Configuration 1 loads from worktype 1 and configuration 2 from worktype 0, so
                // each word equals that worktype's init after the set.
                const EN_FedMotWorkType workType = cfg == enAdjCfg1 ? enWorkType1 : enWorkType0;
                EXPECT_EQ(word, Range(act, param, workType, kModel).init)
                    << "motor " << motor << " parameter " << p;
            }
            if (cfg == enAdjCfg2 || (cfg == enAdjCfg1 && unit.wt1AmpOwn == 0)) {
                EXPECT_EQ(FedVibrAdjRe(act, voiMot, enMotParamAmp, kModel), 41) << motor;
            }
            if (cfg != enAdjCfg0) {
                EXPECT_EQ(FedVibrAdjRe(act, voiMot, enMotParamFre, kModel), 51) << motor;
            }
        }
    }
}

TEST_F(ParamAccess, ValuesAreStoredUncheckedAndReadBack) {
    ASSERT_EQ(RecordingHost::Start(enFedMod530, enFedAct6), 1);
    // Here init 90 is above max 10, and runTim is 0. Both are stored as given and read back
    // unchanged.
    EXPECT_EQ(LogicParamSet(90, 10, 80, 5, 0), 0);
    ST_LogicParam read{};
    EXPECT_EQ(LogicParamRe(&read.ampInit, &read.ampMax, &read.freInit, &read.freMax, &read.runTim),
              0);
    EXPECT_EQ(ParamWords(read), (std::vector<int>{90, 10, 80, 5, 0}));
}

TEST_F(ParamAccess, RunTimeBelongsToTheCurrentModelUntilTheNextStart) {
    // runTim holds one entry per model. Model 380 is index 1, so only that entry takes 700, and
    // the next start restores its 500.
    ASSERT_EQ(RecordingHost::Start(enFedMod380, enFedAct0), 1);
    PLMLogicParamSet(65, 100, 27, 34, 700);
    EXPECT_EQ(stLogic.runTim[0], 300);
    EXPECT_EQ(stLogic.runTim[1], 700);
    EXPECT_EQ(stLogic.runTim[2], 500);
    ASSERT_EQ(RecordingHost::Start(enFedMod380, enFedAct0), 1);
    EXPECT_EQ(stLogic.runTim[1], 500);
    EXPECT_EQ(PLMLogicParamRe().runTim, 500);
}

TEST_F(ParamAccess, ReadGivesWorktype0OfTheCurrentActOnly) {
    ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct1), 1);
    // Writing act 1's worktype-1 init and act 2's worktype-0 init leaves the read unchanged. It
    // reports only worktype 0 of the current act.
    FedParamSet(enFedAct1, enMotParamAmp, enWorkType1, enParamScopeInit, 11, enFedMod240);
    FedParamSet(enFedAct2, enMotParamAmp, enWorkType0, enParamScopeInit, 12, enFedMod240);
    EXPECT_EQ(ParamWords(PLMLogicParamRe()), (std::vector<int>{40, 80, 68, 80, 300}));
}

TEST_F(ParamAccess, BeforeTheFirstStartTheCallsWorkOnZeroTables) {
    // Before any start, the tables read as zeros and a set is stored as given. The first start
    // then reloads act 0's defaults on model 240.
    EXPECT_EQ(ParamWords(PLMLogicParamRe()), std::vector<int>(5, 0));
    PLMLogicParamSet(40, 60, 50, 70, 450);
    EXPECT_EQ(ParamWords(PLMLogicParamRe()), (std::vector<int>{40, 60, 50, 70, 450}));
    // No act is configured yet, so no motor was loaded.
    for (int i = 0; i < kFedMotNum * kFedParamNum; ++i) {
        EXPECT_EQ(stVoiMotActMag[0].actPar[0].param[i], 0) << i;
    }

    ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
    EXPECT_EQ(ParamWords(PLMLogicParamRe()), (std::vector<int>{40, 80, 70, 80, 300}));
}

TEST_F(ParamAccess, ReloadDiscardsTheCorrectionSteps) {
    ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
    // Incrementing motor 3's frequency by 5 takes it from 70 to 75. LogicParamSetEnd reloads the
    // init, so the word returns to 70.
    FedVibrAdj(enFedAct0, enVoiMot3, enWorkType0, enMotParamFre, enParamAdjInc, 5, enFedMod240);
    ASSERT_EQ(FedVibrAdjRe(enFedAct0, enVoiMot3, enMotParamFre, enFedMod240), 75);
    EXPECT_EQ(LogicParamSetEnd(), 0);
    EXPECT_EQ(FedVibrAdjRe(enFedAct0, enVoiMot3, enMotParamFre, enFedMod240), 70);
}

}  // namespace
