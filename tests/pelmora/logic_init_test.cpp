// Starting the tuning: what LogicInit has done when it refuses, and what a
// further start resets, reloads or carries over.
#include "feeder.h"
#include "logic.h"
#include "plm.h"
#include "recording_host.h"
#include "test_support.h"
#include "vision.h"

namespace {

// The same fixed position is fed repeatedly to the ring and to the steps of the restart test.
constexpr float kMidX = 100.0f;
constexpr float kMidY = 70.0f;

// These differ from the Plm functions, so after a refused start the slots show whether each
// registration was overwritten or kept.
ST_MateInf OtherCoord() { return ST_MateInf{}; }
int32_t OtherFedCol(ST_FedColC) { return 0; }
int32_t OtherStatus(EN_LogicAdjSta) { return 0; }

class Start : public testing::Test {
protected:
    void SetUp() override { RecordingHost::Reset(); }
};

// An empty function refuses the start where it is met: the functions before
// it are registered, its own slot and those after it keep what they held,
// except the status function, which every start empties.
TEST_F(Start, EmptyFunctionRefusesAfterRegisteringThoseBeforeIt) {
    struct Case {
        const char* what;
        VisCoordReFn coord;
        FedColFn fedCol;
        AdjEndFn status;
        VisCoordReFn coordAfter;
        FedColFn fedColAfter;
    };
    // Worked cases follow. With no coordinate source, both slots keep the first start's functions.
    // With no feeder-command function, only the coordinate slot is replaced. With no status
    // function, both are replaced.
    const Case cases[] = {
        {"no coordinate source", nullptr, PlmFedCol, PlmLogCol, OtherCoord, OtherFedCol},
        {"no feeder-command function", PlmCoordRe, nullptr, PlmLogCol, PlmCoordRe, OtherFedCol},
        {"no status function", PlmCoordRe, PlmFedCol, nullptr, PlmCoordRe, PlmFedCol},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A first successful start fills every slot with the Other functions. The vision success
        // callback is then cleared and a parameter init set to 1, so the refused start can be seen
        // restoring both.
        ASSERT_EQ(LogicInit(OtherCoord, OtherFedCol, OtherStatus, enFedMod380, enFedAct3), 1);
        stVision.imageHandSucCb = nullptr;
        FedParamSet(enFedAct3, enMotParamAmp, enWorkType0, enParamScopeInit, 1, enFedMod380);

        LogCapture log;
        // The refused start returns 0, logs only its start line, and leaves the task idle on act
        // 0, model 240, with the logic's own vision callbacks registered and the status slot
        // empty.
        EXPECT_EQ(LogicInit(c.coord, c.fedCol, c.status, enFedMod380, enFedAct3), 0);
        EXPECT_EQ(log.Take(), "Logic Init\n");
        EXPECT_EQ(stLogic.taskSta, kTaskStaIdle);
        EXPECT_EQ(stLogic.act, enFedAct0);
        EXPECT_EQ(stLogic.fedMod, enFedMod240);
        EXPECT_EQ(stVision.imageHandSucCb, &Logic_Vision_Cb);
        EXPECT_EQ(stVision.fedModCfgCb, &Logic_VisFedModCof_Cb);
        EXPECT_EQ(stVision.coordReCb, c.coordAfter);
        EXPECT_EQ(fedColCb, c.fedColAfter);
        EXPECT_EQ(stLogic.adjEndCb, nullptr);
        // The defaults were loaded before the functions were looked at.
        EXPECT_EQ(FedParamRe(enFedAct3, enMotParamAmp, enWorkType0, enParamScopeInit, enFedMod380),
                  80);
        EXPECT_EQ(stLogic.runTim[2], 500);
        // The motors were not reloaded.
        EXPECT_EQ(FedVibrAdjRe(enFedAct3, enVoiMot0, enMotParamAmp, enFedMod380), 0);
    }
}

TEST_F(Start, RefusedActLeavesActModelAndMotorsAlone) {
    // The first start loads 180 into act 9's motor 0. Act 11 is refused, after which the act and
    // model fall back to 0 and 240 and that word reads 0.
    ASSERT_EQ(RecordingHost::Start(enFedMod530, enFedAct9), 1);
    ASSERT_EQ(FedVibrAdjRe(enFedAct9, enVoiMot0, enMotParam2, enFedMod530), 180);
    LogCapture log;
    EXPECT_EQ(RecordingHost::Start(enFedMod530, 11), 0);
    EXPECT_EQ(log.Take(), "Logic Init\n");
    EXPECT_EQ(stLogic.act, enFedAct0);
    EXPECT_EQ(stLogic.fedMod, enFedMod240);
    EXPECT_EQ(stLogic.taskSta, kTaskStaIdle);
    EXPECT_EQ(FedVibrAdjRe(enFedAct9, enVoiMot0, enMotParam2, enFedMod530), 0);
}

TEST_F(Start, SuccessfulStartLoadsTheActsConfiguredMotors) {
    ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct1), 1);
    EXPECT_EQ(stLogic.taskSta, kTaskStaRun);
    EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjInit);
    struct Case {
        EN_FeederVoiMot motor;
        uint16_t words[4];
    };
    // Words are listed in parameter order. Motor 0 runs on worktype 1 and starts at 3. Motor 2
    // runs on worktype 0 and starts at 40. Unconfigured motors stay 0.
    const Case cases[] = {
        {enVoiMot0, {3, 68, 0, 1}},   // worktype 1
        {enVoiMot1, {0, 0, 0, 0}},    // not configured
        {enVoiMot2, {40, 68, 0, 1}},  // worktype 0
        {enVoiMot3, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int param = 0; param < kFedParamNum; ++param) {
            EXPECT_EQ(FedVibrAdjRe(enFedAct1, c.motor, static_cast<EN_FeederMotParam>(param),
                                   enFedMod240),
                      c.words[param])
                << "motor " << c.motor << " parameter " << param;
        }
    }
}

TEST_F(Start, FurtherStartResetsTheAdjustmentAndReloadsEveryDefault) {
    ASSERT_EQ(RecordingHost::Start(enFedMod380, enFedAct1), 1);
    // Parameters, duration, success count, adjustment fields, restart time and the coordinate slot
    // are all changed here, so the second start can be seen restoring each one.
    PLMLogicParamSet(10, 20, 30, 40, 700);
    FedDuartTimAdj(enFedAct1, 1234, enFedMod380);
    stLogic.actUnit[4].succNum = 99;
    stLogic.adj.adjNum = 5;
    stLogic.adj.adjSta = enLogicAdjVerifEnd;
    stLogic.adj.moveSeen = 1;
    stLogic.adj.firstMov[0] = ST_MateMov{2, enMovClsLarge};
    stLogic.restartTim = 77;
    stVision.coordReCb = nullptr;
    ST_EntiMateInf waiting{};
    waiting.mateInf = ST_MateInf{120.0f, 80.0f, 2.0f, 1.0f, 0, 0};
    // The sample is delivered outside any step. The second start must clear both the new-data flag
    // and the stored sample.
    Logic_Vision_Cb(waiting);  // a sample no running step has consumed

    ASSERT_EQ(RecordingHost::Start(enFedMod380, enFedAct1), 1);
    EXPECT_EQ(stLogic.taskSta, kTaskStaRun);
    EXPECT_EQ(stLogic.adj.adjNum, 0);
    EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjInit);
    EXPECT_EQ(stLogic.adj.moveSeen, 0);
    EXPECT_EQ(stLogic.adj.firstMov[0].dir, 0);
    EXPECT_EQ(stLogic.adj.newData, 0);
    EXPECT_EQ(stLogic.mate.mateInf.x, 0.0f);
    EXPECT_EQ(stLogic.mate.mateInf.dx, 0.0f);
    EXPECT_EQ(stLogic.restartTim, 0);
    EXPECT_EQ(stLogic.runTim[1], 500);
    EXPECT_EQ(stLogic.actUnit[4].succNum, 6);
    EXPECT_EQ(FedDuartTimRe(enFedAct1, enFedMod380), 8000);
    const ST_LogicParam read = PLMLogicParamRe();
    // These are model 380's defaults for act 1. Motor 2, on worktype 0, is reloaded with the
    // amplitude init 85.
    EXPECT_EQ(ParamWords(read), (std::vector<int>{85, 100, 27, 34, 500}));
    EXPECT_EQ(FedVibrAdjRe(enFedAct1, enVoiMot2, enMotParamAmp, enFedMod380), 85);
    EXPECT_EQ(stVision.coordReCb, &PlmCoordRe);
}

TEST_F(Start, FurtherStartKeepsTheRestartCount) {
    ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
    RecordingHost::PrimeRing(kMidX, kMidY);
    RecordingHost::StepWithPart(kMidX, kMidY);
    RecordingHost::StepWithPart(kMidX, kMidY);
    // Two steps at the same point count two restarts. The start keeps the count, and the next step
    // moves to adjusting with a single command.
    ASSERT_EQ(stLogic.adj.restartCnt, 2);

    ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
    EXPECT_EQ(stLogic.adj.restartCnt, 2);
    RecordingHost::StepWithPart(kMidX, kMidY);
    EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjIng);
    EXPECT_EQ(RecordingHost::commands.size(), 1u);
}

TEST_F(Start, FurtherStartKeepsTheVanishCountAndTime) {
    ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
    // Two steps without a part, 5001 ms apart, count two vanishes. The start keeps both the count
    // and the time of the last one.
    RecordingHost::StepWithoutPart();
    FakeClockAdvanceMs(5001);
    RecordingHost::StepWithoutPart();
    ASSERT_EQ(stLogic.adj.vanishCnt, 2);
    const int64_t counted = stLogic.adj.vanishTim;

    ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
    EXPECT_EQ(stLogic.adj.vanishCnt, 2);
    EXPECT_EQ(stLogic.adj.vanishTim, counted);
    {
        LogCapture log;
        RecordingHost::StepWithoutPart();  // within the interval: no vanish
        EXPECT_EQ(log.Take(), LogLine::kTaskRun + LogLine::kElse);
    }
    FakeClockAdvanceMs(5001);
    LogCapture log;
    RecordingHost::StepWithoutPart();  // the third in a row
    // Only after another 5001 ms does the third consecutive empty step log a vanish followed by a
    // motor adjustment.
    EXPECT_TRUE(EndsWith(log.Take(), LogLine::kVanish + LogLine::kMotAdj));
}

TEST_F(Start, FurtherStartKeepsTheRingAndTheLastClassification) {
    ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
    RecordingHost::PrimeRing(kMidX, kMidY);
    // The ring, last movement, area and counters survive the start. The next sample is measured
    // from (140, 20): dx = 143-140 = 3 and dy = 25-20 = 5.
    RecordingHost::StepWithPart(140.0f, 20.0f);  // area 6, large X movement
    const ST_MateMov movX = stLogic.movX;
    const EN_MatePosArea area = stLogic.area;
    ASSERT_EQ(area, enMatePosArea6);
    ASSERT_EQ(movX.cls, enMovClsLarge);

    ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
    EXPECT_EQ(stLogic.movX.dir, movX.dir);
    EXPECT_EQ(stLogic.movX.cls, movX.cls);
    EXPECT_EQ(stLogic.area, area);
    EXPECT_EQ(stLogic.statX.cnt[2], 1);  // the large positive counter

    // The first sample after the start is delivered at once, displaced from
    // the last one before it.
    RecordingHost::StepWithPart(143.0f, 25.0f);
    EXPECT_EQ(stLogic.mate.mateInf.dx, 3.0f);
    EXPECT_EQ(stLogic.mate.mateInf.dy, 5.0f);
}

}  // namespace
