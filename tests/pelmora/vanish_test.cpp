// The part-vanish rule: a running step without a sample sends status 2 and,
// once more than 5000 whole milliseconds have passed since the last counted
// vanish, counts one; every third counted vanish corrects the motors.
#include "feeder.h"
#include "logic.h"
#include "recording_host.h"
#include "test_support.h"
#include "vision.h"

namespace {

// A centre position outside the target area; used both to prime the ring and as a steady sample.
constexpr float kMidX = 100.0f;
constexpr float kMidY = 70.0f;

// The log of a running step without a sample. The first line counts nothing; the second is the
// same step when it counts a vanish.
const std::string kQuietStep = LogLine::kTaskRun + LogLine::kElse;
const std::string kVanishStep = LogLine::kTaskRun + LogLine::kElse + LogLine::kVanish;

class Vanish : public testing::Test {
protected:
    // Each test starts from the loaded defaults of act 0 on model 240, with the adjustment in its
    // initial state.
    void SetUp() override {
        RecordingHost::Reset();
        ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
    }
    // Motor 2's current frequency word for act 0 on model 240. It reads 70 before any correction.
    static uint16_t FrequencyOfMotor2() {
        return FedVibrAdjRe(enFedAct0, enVoiMot2, enMotParamFre, enFedMod240);
    }
};

TEST_F(Vanish, FirstStepWithoutSampleAfterLoadingCountsAVanishAtOnce) {
    // Set to 2 so that the step shows a counted vanish clearing the restart count.
    stLogic.adj.restartCnt = 2;
    LogCapture log;
    EXPECT_EQ(RecordingHost::StepWithoutPart(), kTaskStaRun);
    EXPECT_EQ(log.Take(), kVanishStep);
    EXPECT_EQ(RecordingHost::statuses, std::vector<int32_t>{enLogicAdjArrive});
    EXPECT_EQ(stLogic.adj.vanishCnt, 1);
    EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjArrive);
    EXPECT_EQ(stLogic.adj.restartCnt, 0);
    // Counted at once because the loaded vanish time lies far behind the fake clock, which starts
    // at 1,000,000 s. The vanish time is then set to the current clock.
    EXPECT_EQ(stLogic.adj.vanishTim, FakeClockNowNs());
    EXPECT_EQ(stVision.mateRecoTaskEn, 1);
}

TEST_F(Vanish, IntervalIsMoreThan5000WholeMilliseconds) {
    struct Case {
        int64_t sinceLastNs;
        bool counts;
    };
    // The gap is compared in whole milliseconds: 5000 ms plus 999999 ns is still 5000 and is not
    // counted; 5001 ms is.
    const Case cases[] = {
        {0, false},
        {INT64_C(1000) * 1000000, false},
        {INT64_C(5000) * 1000000, false},
        {INT64_C(5000) * 1000000 + 999999, false},  // still 5000 whole ms
        {INT64_C(5001) * 1000000, true},
        {INT64_C(60000) * 1000000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceLastNs);
        RecordingHost::ClearReceived();
        const int64_t last = FakeClockNowNs();
        stLogic.adj.vanishTim = last;
        stLogic.adj.vanishCnt = 0;
        stLogic.adj.adjSta = enLogicAdjIng;
        FakeClockSetNs(last + c.sinceLastNs);
        LogCapture log;
        RecordingHost::StepWithoutPart();
        EXPECT_EQ(log.Take(), c.counts ? kVanishStep : kQuietStep);
        // Status 2 goes out whether or not the vanish counts.
        EXPECT_EQ(RecordingHost::statuses, std::vector<int32_t>{enLogicAdjArrive});
        EXPECT_EQ(stLogic.adj.vanishCnt, c.counts ? 1 : 0);
        // A counted vanish moves the adjustment from adjusting to arrived; an uncounted one leaves
        // it adjusting.
        EXPECT_EQ(stLogic.adj.adjSta, c.counts ? enLogicAdjArrive : enLogicAdjIng);
        EXPECT_EQ(stLogic.adj.vanishTim, c.counts ? last + c.sinceLastNs : last);
    }
}

TEST_F(Vanish, QuietStepsDoNotMoveTheTimeOfTheLastVanish) {
    RecordingHost::StepWithoutPart();  // counts the first vanish
    const int64_t counted = FakeClockNowNs();
    for (int step = 0; step < 5; ++step) {
        FakeClockAdvanceMs(1000);
        LogCapture log;
        RecordingHost::StepWithoutPart();
        EXPECT_EQ(log.Take(), kQuietStep);
    }
    EXPECT_EQ(stLogic.adj.vanishTim, counted);
    // Five steps of 1000 ms plus 1 ms gives 5001 ms since the counted vanish.
    FakeClockAdvanceMs(1);  // 5001 ms since the counted vanish
    LogCapture log;
    RecordingHost::StepWithoutPart();
    EXPECT_EQ(log.Take(), kVanishStep);
    EXPECT_EQ(stLogic.adj.vanishCnt, 2);
}

TEST_F(Vanish, ThirdVanishCorrectsTheMotorsWithTheLastSizeClasses) {
    struct Case {
        EN_UnidRectMovClass clsX;
        EN_UnidRectMovClass clsY;
        uint16_t frequencyAfter;  // model 240 steps 1, or 3 after a large movement
    };
    const Case cases[] = {
        {enMovClsSmall, enMovClsSmall, 71},
        {enMovClsLarge, enMovClsSmall, 73},
        {enMovClsSmall, enMovClsLarge, 73},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clsX << "," << c.clsY);
        // Restarting reloads the defaults, so each case begins with frequency 70 and no vanishes.
        ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
        // The third vanish steps the frequency by these stored size classes: small on both axes
        // gives +1 (71), large on either axis gives +3 (73).
        stLogic.movX.cls = c.clsX;
        stLogic.movY.cls = c.clsY;
        for (int vanish = 1; vanish <= 2; ++vanish) {
            FakeClockAdvanceMs(5001);
            RecordingHost::StepWithoutPart();
            EXPECT_EQ(stLogic.adj.vanishCnt, vanish);
        }
        EXPECT_EQ(FrequencyOfMotor2(), 70);
        FakeClockAdvanceMs(5001);
        LogCapture log;
        RecordingHost::StepWithoutPart();
        EXPECT_EQ(log.Take(), kVanishStep + LogLine::kMotAdj);
        // The count returns to 0 after the correction, and the adjustment stays arrived.
        EXPECT_EQ(stLogic.adj.vanishCnt, 0);
        EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjArrive);
        EXPECT_EQ(FrequencyOfMotor2(), c.frequencyAfter);
    }
}

TEST_F(Vanish, FailedCorrectionOnTheThirdVanishIsLogged) {
    PLMLogicParamSet(40, 40, 70, 70, 300);  // no step can succeed
    stLogic.adj.vanishCnt = 2;
    FakeClockAdvanceMs(5001);
    LogCapture log;
    RecordingHost::StepWithoutPart();
    EXPECT_TRUE(EndsWith(log.Take(), LogLine::kMotAdjFail));
    // The count is cleared even when the correction fails.
    EXPECT_EQ(stLogic.adj.vanishCnt, 0);
}

TEST_F(Vanish, ProcessedSampleResetsTheCountButNotTheTime) {
    // Priming first lets later samples carry a displacement. The first step without a sample
    // counts at once; the second, 5001 ms later, counts again.
    RecordingHost::PrimeRing(kMidX, kMidY);
    RecordingHost::StepWithoutPart();
    FakeClockAdvanceMs(5001);
    RecordingHost::StepWithoutPart();
    ASSERT_EQ(stLogic.adj.vanishCnt, 2);
    const int64_t counted = stLogic.adj.vanishTim;

    // Samples keep coming for longer than the interval.
    for (int step = 0; step < 6; ++step) {
        FakeClockAdvanceMs(1000);
        RecordingHost::StepWithPart(kMidX, kMidY);
        // Each processed sample clears the count.
        EXPECT_EQ(stLogic.adj.vanishCnt, 0);
    }
    // Samples leave the vanish time alone, so six seconds of samples push the gap past 5000 ms.
    EXPECT_EQ(stLogic.adj.vanishTim, counted);

    const uint16_t frequencyBefore = FrequencyOfMotor2();
    LogCapture log;
    RecordingHost::StepWithoutPart();
    EXPECT_EQ(log.Take(), kVanishStep);  // at once, and no correction
    EXPECT_EQ(stLogic.adj.vanishCnt, 1);
    // The count is only 1, so no correction is made and the frequency is unchanged.
    EXPECT_EQ(FrequencyOfMotor2(), frequencyBefore);
}

TEST_F(Vanish, VanishWhileAdjustingStopsTheFeederCommands) {
    RecordingHost::PrimeRing(kMidX, kMidY);
    stLogic.adj.adjSta = enLogicAdjIng;
    // Setting the vanish time to now means the later vanish needs the 5001 ms gap. Meanwhile the
    // dx 4 sample, taken while adjusting, sends one command.
    stLogic.adj.vanishTim = FakeClockNowNs();
    RecordingHost::StepWithPart(kMidX + 4.0f, kMidY);
    ASSERT_EQ(RecordingHost::commands.size(), 1u);

    FakeClockAdvanceMs(5001);
    RecordingHost::StepWithoutPart();
    // The counted vanish moves the adjustment from adjusting to arrived.
    EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjArrive);
    // Three samples outside the target are needed before the next command.
    for (int sample = 1; sample <= 3; ++sample) {
        RecordingHost::StepWithPart(kMidX, kMidY);
        EXPECT_EQ(RecordingHost::commands.size(), sample < 3 ? 1u : 2u) << sample;
    }
}

TEST_F(Vanish, OnlyTheRunningTaskCountsVanishes) {
    const int32_t otherStates[] = {kTaskStaVerifReq, kTaskStaWait, kTaskStaEnd};
    for (int32_t taskSta : otherStates) {
        // The task state and adjustment state are set directly. Even 10 s of silence counts no
        // vanish, and no status is sent in any of these states.
        stLogic.taskSta = taskSta;
        stLogic.adj.adjSta = enLogicAdjVerifWait;
        FakeClockAdvanceMs(10000);
        RecordingHost::StepWithoutPart();
        EXPECT_EQ(stLogic.adj.vanishCnt, 0) << taskSta;
    }
    EXPECT_TRUE(RecordingHost::statuses.empty());
}

}  // namespace
