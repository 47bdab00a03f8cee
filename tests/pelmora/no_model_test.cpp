// While the feeder-size check has set the no-model value 4, no per-model row
// exists to read or write: the steps that need one do without it, and the
// task and adjust states still move as usual.
#include <cstring>

#include "feeder.h"
#include "logic.h"
#include "recording_host.h"
#include "test_support.h"

namespace {

constexpr float kMidX = 100.0f;
constexpr float kMidY = 70.0f;

// Each test starts model 240 with an earlier sample at the middle, then a feeder size of (0, 0)
// gives the no-model value; the tables and run times are copied only after that, so later checks
// catch only writes made while no model is set.
class NoModel : public testing::Test {
protected:
    void SetUp() override {
        RecordingHost::Reset();
        ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
        RecordingHost::PrimeRing(kMidX, kMidY);
        {
            LogCapture quiet;  // the check logs the size it was given
            Logic_VisFedModCof_Cb(0.0f, 0.0f);
        }
        ASSERT_EQ(stLogic.fedMod, enFedModNone);
        std::memcpy(tablesBefore_, stVoiMotActMag, sizeof tablesBefore_);
        std::memcpy(runTimBefore_, stLogic.runTim, sizeof runTimBefore_);
    }
    bool StoreUnchanged() const {
        return std::memcmp(tablesBefore_, stVoiMotActMag, sizeof tablesBefore_) == 0;
    }
    bool RunTimesUnchanged() const {
        return std::memcmp(runTimBefore_, stLogic.runTim, sizeof runTimBefore_) == 0;
    }

private:
    ST_VoiMotActMag tablesBefore_[kFedModelNum];
    uint16_t runTimBefore_[kFedModelNum];
};

// A sample is consumed but not judged: there are no thresholds for it.
TEST_F(NoModel, RunningStepConsumesTheSampleWithoutJudgingIt) {
    struct Case {
        EN_LogicAdjSta adjSta;
        std::string tail;
    };
    // For each adjust state the step consumes the sample and logs that state's usual tail, but the
    // state does not move.
    const Case cases[] = {
        {enLogicAdjInit, LogLine::AdjNo(0)},
        {enLogicAdjIng, LogLine::kFedCol},  // the store refuses the command
        {enLogicAdjArrive, LogLine::kFedWait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adjSta);
        stLogic.adj.adjSta = c.adjSta;
        stLogic.adj.vanishCnt = 2;
        // With a model, a count of 2 lets an outside sample start adjusting; here the count stays
        // 2 and adjusting never starts.
        stLogic.adj.restartCnt = 2;
        // movX and area are preset to values that any classification would overwrite, so finding
        // them unchanged shows the sample was not judged.
        stLogic.movX = ST_MateMov{3, enMovClsLarge};
        stLogic.area = enMatePosArea7;
        LogCapture log;
        EXPECT_EQ(RecordingHost::StepWithPart(140.0f, kMidY), kTaskStaRun);
        EXPECT_EQ(log.Take(), LogLine::kTaskRun + c.tail);
        EXPECT_EQ(stLogic.adj.newData, 0);
        EXPECT_EQ(stLogic.adj.vanishCnt, 0);
        EXPECT_EQ(stLogic.adj.adjSta, c.adjSta);
        EXPECT_EQ(stLogic.adj.restartCnt, 2);
        EXPECT_EQ(stLogic.movX.dir, 3);
        EXPECT_EQ(stLogic.area, enMatePosArea7);
    }
    EXPECT_TRUE(RecordingHost::commands.empty());
    EXPECT_TRUE(RecordingHost::statuses.empty());
    EXPECT_TRUE(StoreUnchanged());
}

// The verification reads a run time of 0 and sends no command, yet it still moves to VerifRun and,
// one step later, to Wait with status VerifEnd.
TEST_F(NoModel, VerificationReadsTimeZeroAndSendsNothing) {
    PLMLogicStaCol(2);
    {
        LogCapture log;
        EXPECT_EQ(RecordingHost::StepWithoutPart(), kTaskStaVerifRun);
        EXPECT_EQ(log.Take(), LogLine::kTaskRun + LogLine::VerifIng(0));
    }
    EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjVerifIng);
    EXPECT_TRUE(RecordingHost::commands.empty());
    EXPECT_EQ(RecordingHost::StepWithoutPart(), kTaskStaWait);
    EXPECT_EQ(RecordingHost::statuses, std::vector<int32_t>{enLogicAdjVerifEnd});
}

// Both a restart from VerifEnd and a vanish due after 5001 ms would correct the motors; here
// neither changes the tables, and the states move on: Run with Arrive, then vanishCnt set to 0.
TEST_F(NoModel, MotorCorrectionsChangeNoTableAndTheStatesMoveOn) {
    stLogic.adj.adjSta = enLogicAdjVerifEnd;
    PLMLogicStaCol(1);
    EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjArrive);
    EXPECT_EQ(stLogic.taskSta, kTaskStaRun);

    stLogic.adj.vanishCnt = 2;
    FakeClockAdvanceMs(5001);
    RecordingHost::StepWithoutPart();
    EXPECT_EQ(stLogic.adj.vanishCnt, 0);
    EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjArrive);
    EXPECT_TRUE(StoreUnchanged());
}

// Setting the parameters returns 0 but writes no table and no run time, reading them gives all
// zeros, and ending the setting writes nothing either.
TEST_F(NoModel, ParameterAccessTouchesNoRow) {
    EXPECT_EQ(PLMLogicParamSet(40, 60, 50, 70, 450), 0);
    EXPECT_TRUE(StoreUnchanged());
    EXPECT_TRUE(RunTimesUnchanged());

    const ST_LogicParam read = PLMLogicParamRe();
    EXPECT_EQ(ParamWords(read), (std::vector<int>{0, 0, 0, 0, 0}));

    EXPECT_EQ(LogicParamSetEnd(), 0);
    EXPECT_TRUE(StoreUnchanged());
}

// A later Start with model 380 replaces the no-model value, and the parameters read again give
// model 380's run time of 500.
TEST_F(NoModel, FurtherStartBringsTheModelBack) {
    ASSERT_EQ(RecordingHost::Start(enFedMod380, enFedAct0), 1);
    EXPECT_EQ(stLogic.fedMod, enFedMod380);
    EXPECT_EQ(PLMLogicParamRe().runTim, 500);
}

}  // namespace
