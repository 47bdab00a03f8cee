// The model detection and the feeder compensation called by a host in the
// middle of a run through the facade: the model switches without a reload,
// the no-model value reaches no per-model row, and a further PLMInit (also a
// refused one) brings back the model, the Y bands and the motor configuration.
#include <cmath>
#include <cstring>
#include <string>

#include "feeder.h"
#include "logic.h"
#include "recording_host.h"
#include "test_support.h"

namespace {

constexpr float kNaN = NAN;

void DetectModel(float fedX, float fedY) {
    LogCapture quiet;  // the check logs the size and its outcome
    Logic_VisFedModCof_Cb(fedX, fedY);
}

// Runs three samples outside act 0's target from a primed ring: the third
// starts the adjusting and sends the first feeder command.
void StartAdjusting() {
    LogCapture quiet;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(RecordingHost::StepWithPart(100.0f, 70.0f), kTaskStaRun);
    ASSERT_EQ(stLogic.adj.adjSta, enLogicAdjIng);
}

TEST(FeederSizeRun, ModelSwitchesMidRunWithoutAReload) {
    RecordingHost::Reset();
    ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
    RecordingHost::PrimeRing(100.0f, 70.0f);
    StartAdjusting();
    ASSERT_EQ(RecordingHost::commands.size(), 1u);
    EXPECT_EQ(RecordingHost::commands[0].tim, 300);
    EXPECT_EQ(RecordingHost::commands[0].param[9], 70);

    // Model 380: its thresholds, steps and run time apply from the next sample
    // on, and its words of act 0 are still the zeros PLMInit left.
    DetectModel(300.0f, 260.0f);
    ASSERT_EQ(stLogic.fedMod, enFedMod380);
    RecordingHost::ClearReceived();
    {
        LogCapture quiet;
        RecordingHost::StepWithPart(90.0f, 70.0f);  // dx -10
    }
    EXPECT_EQ(stLogic.movX.dir, kMovDirNeg);
    EXPECT_EQ(stLogic.movX.cls, enMovClsSmall);  // negLarge is 12 under model 380, 6 under 240
    EXPECT_EQ(stLogic.area, enMatePosArea1);     // x below 100 and y below 80
    ASSERT_EQ(RecordingHost::commands.size(), 1u);
    const ST_FedColC& cmd = RecordingHost::commands[0];
    EXPECT_EQ(cmd.tim, 500);
    for (int m : {2, 3}) {
        EXPECT_EQ(cmd.param[4 * m], 0) << m;
        EXPECT_EQ(cmd.param[4 * m + 1], 1) << m;  // stepped up from 0
    }
    EXPECT_EQ(FedVibrAdjRe(enFedAct0, enVoiMot2, enMotParamFre, enFedMod240), 70);

    // No model: nothing reaches the host and no table changes, also through
    // the verification and the restart's correction, which fails per motor.
    DetectModel(0.0f, 0.0f);
    ASSERT_EQ(stLogic.fedMod, enFedModNone);
    ST_VoiMotActMag tablesBefore[kFedModelNum];
    std::memcpy(tablesBefore, stVoiMotActMag, sizeof tablesBefore);
    RecordingHost::ClearReceived();
    {
        LogCapture quiet;
        RecordingHost::StepWithPart(95.0f, 70.0f);
        PLMLogicStaCol(2);
        EXPECT_EQ(RecordingHost::StepWithPart(95.0f, 70.0f), kTaskStaVerifRun);
        EXPECT_EQ(RecordingHost::StepWithPart(95.0f, 70.0f), kTaskStaWait);
    }
    EXPECT_TRUE(RecordingHost::commands.empty());
    {
        LogCapture capture;
        PLMLogicStaCol(1);
        EXPECT_EQ(capture.Take(),
                  "Act Param Adj Fail,Act: 0 \n"
                  "Act Param Adj Fail,Act: 0 \n"
                  "... ... Mot Adj Fail... ... \n"
                  "===================== Restart=============================\n");
    }
    EXPECT_EQ(std::memcmp(tablesBefore, stVoiMotActMag, sizeof tablesBefore), 0);

    // Back to model 240: its words are where the run left them.
    DetectModel(200.0f, 150.0f);
    ASSERT_EQ(stLogic.fedMod, enFedMod240);
    RecordingHost::ClearReceived();
    StartAdjusting();
    ASSERT_EQ(RecordingHost::commands.size(), 1u);
    EXPECT_EQ(RecordingHost::commands[0].tim, 300);
    EXPECT_EQ(RecordingHost::commands[0].param[8], 40);
    EXPECT_EQ(RecordingHost::commands[0].param[9], 70);
}

TEST(FeederSizeRun, CompensationWithoutAModelSwitchesTheMotorOffButClearsNoWords) {
    RecordingHost::Reset();
    ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct1), 1);
    DetectModel(kNaN, 150.0f);
    ASSERT_EQ(stLogic.fedMod, enFedModNone);
    LogicFedCompDis();
    const ST_ActManageUnit& unit = stLogic.actUnit[enFedAct1];
    EXPECT_EQ(unit.motCfg[0], enAdjCfg0);
    EXPECT_EQ(unit.thrY[enFedMod240].bandLow, 55.0f);
    EXPECT_EQ(unit.thrY[enFedMod240].bandHigh, 100.0f);

    // With model 240 back, a second call moves its band but finds no motor to
    // switch off; motor 0 keeps the words it was loaded with.
    DetectModel(200.0f, 150.0f);
    LogicFedCompDis();
    EXPECT_EQ(unit.thrY[enFedMod240].bandLow, 75.0f);
    EXPECT_EQ(unit.thrY[enFedMod240].bandHigh, 80.0f);
    EXPECT_EQ(FedVibrAdjRe(enFedAct1, enVoiMot0, enMotParamAmp, enFedMod240), 3);
    EXPECT_EQ(FedVibrAdjRe(enFedAct1, enVoiMot0, enMotParamFre, enFedMod240), 68);
}

TEST(FeederSizeRun, CompensationOnTheBuiltInActs) {
    struct Case {
        EN_FeederAct act;
        int wt1Motor;  // -1: the act is left unchanged
    };
    const Case cases[] = {
        {enFedAct0, -1}, {enFedAct1, 0},  {enFedAct2, 1},  {enFedAct3, -1},
        {enFedAct4, -1}, {enFedAct5, -1}, {enFedAct6, 2},  {enFedAct7, 3},
        {enFedAct8, -1}, {enFedAct9, -1}, {enFedAct10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "act " << c.act);
        RecordingHost::Reset();
        LogCapture quiet;
        ASSERT_EQ(RecordingHost::Start(enFedMod240, c.act), 1);
        ST_ActManageUnit unitBefore;  // byte copy, so that memcmp sees the same padding
        std::memcpy(&unitBefore, &stLogic.actUnit[c.act], sizeof unitBefore);
        ST_VoiMotActMag tablesBefore[kFedModelNum];
        std::memcpy(tablesBefore, stVoiMotActMag, sizeof tablesBefore);

        EXPECT_EQ(LogicFedCompDis(), 0);

        ST_ActManageUnit& unit = stLogic.actUnit[c.act];
        if (c.wt1Motor < 0) {
            EXPECT_EQ(std::memcmp(&unitBefore, &unit, sizeof unit), 0);
            EXPECT_EQ(std::memcmp(tablesBefore, stVoiMotActMag, sizeof tablesBefore), 0);
            continue;
        }
        EXPECT_EQ(unit.thrY[enFedMod240].bandLow, 75.0f);
        EXPECT_EQ(unit.thrY[enFedMod240].bandHigh, 80.0f);
        EXPECT_EQ(unit.motCfg[c.wt1Motor], enAdjCfg0);
        // Everything else in the unit is as before.
        unit.thrY[enFedMod240] = unitBefore.thrY[enFedMod240];
        unit.motCfg[c.wt1Motor] = unitBefore.motCfg[c.wt1Motor];
        EXPECT_EQ(std::memcmp(&unitBefore, &unit, sizeof unit), 0);
        for (int v = 0; v < kFedMotNum; ++v) {
            for (int p = 0; p < kFedParamNum; ++p) {
                const uint16_t word = FedVibrAdjRe(c.act, static_cast<EN_FeederVoiMot>(v),
                                                   static_cast<EN_FeederMotParam>(p), enFedMod240);
                const uint16_t before = tablesBefore[enFedMod240].actPar[c.act].param[4 * v + p];
                EXPECT_EQ(word, v == c.wt1Motor ? 0 : before) << "motor " << v << " param " << p;
            }
        }
    }
}

TEST(FeederSizeRun, FurtherStartRestoresModelBandsAndMotors) {
    struct Case {
        int32_t model;
        int32_t act;
        int32_t started;
        EN_FeederModel modelAfter;
    };
    const Case cases[] = {
        {enFedMod240, enFedAct1, 1, enFedMod240},
        {enFedMod530, enFedAct1, 1, enFedMod530},
        {enFedMod380, 11, 0, enFedMod240},  // refused, yet the defaults are loaded
        {7, enFedAct1, 1, enFedMod240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "PLMInit model " << c.model << " act " << c.act);
        RecordingHost::Reset();
        LogCapture quiet;
        ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct1), 1);
        LogicFedCompDis();
        Logic_VisFedModCof_Cb(kNaN, kNaN);
        const ST_ActManageUnit& unit = stLogic.actUnit[enFedAct1];
        ASSERT_EQ(unit.thrY[enFedMod240].bandLow, 75.0f);
        ASSERT_EQ(unit.motCfg[0], enAdjCfg0);
        ASSERT_EQ(stLogic.fedMod, enFedModNone);

        EXPECT_EQ(RecordingHost::Start(c.model, c.act), c.started);
        EXPECT_EQ(stLogic.fedMod, c.modelAfter);
        const float bands[kFedModelNum][2] = {{55, 100}, {100, 120}, {120, 180}};
        for (int m = 0; m < kFedModelNum; ++m) {
            EXPECT_EQ(unit.thrY[m].bandLow, bands[m][0]) << "model " << m;
            EXPECT_EQ(unit.thrY[m].bandHigh, bands[m][1]) << "model " << m;
        }
        const EN_AdjConfigSta motCfg[kFedMotNum] = {enAdjCfg1, enAdjCfg0, enAdjCfg2, enAdjCfg0};
        for (int v = 0; v < kFedMotNum; ++v) EXPECT_EQ(unit.motCfg[v], motCfg[v]) << "motor " << v;
    }
}

}  // namespace
