// The task state machine as the host drives it: one step in each task state,
// the host's commands in every task state, what follows a processed sample,
// the verification run, and commands given from inside a callback.
//
// Scenarios use act 0 with model 240 unless they say otherwise: its target
// areas are the high-X band (x >= 130), the tray's middle lies at (100, 70),
// and a movement of +4 along X with Y still is the wanted one.
#include <string>

#include "feeder.h"
#include "logic.h"
#include "plm.h"
#include "recording_host.h"
#include "test_support.h"

namespace {

constexpr float kMidX = 100.0f;
constexpr float kMidY = 70.0f;
// A sample at the middle lies outside every target area of act 0, and one at kTargetX lies inside,
// since 140 >= 130; the cases below choose between adjusting and arrival by picking x from these.
constexpr float kTargetX = 140.0f;
constexpr float kWantedDx = 4.0f;

// Makes the host answer the status `when` with the command `cmd`.
void CommandOnStatus(int32_t when, int32_t cmd) {
    // The handler replaces any earlier one and captures `when` and `cmd` by value, so it still
    // holds after this function returns; the command is issued from inside the logic's own status
    // callback, and statuses other than `when` pass through with no command.
    RecordingHost::onStatus = [when, cmd](int32_t sta) {
        if (sta == when) PLMLogicStaCol(cmd);
    };
}

// Each test begins from a started tuning of act 0 with model 240; Start returns 1 when it accepts
// the act and model, and a refused start returns 0.
class TaskMachine : public testing::Test {
protected:
    void SetUp() override {
        RecordingHost::Reset();
        ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
    }
    // No vanish is due: the last one was counted just now.
    static void VanishJustCounted() { stLogic.adj.vanishTim = FakeClockNowNs(); }
    // Writes both states straight into the shared stLogic without a host command, so a step can be
    // tried from any pair, including pairs no command produces.
    static void SetStates(int32_t taskSta, EN_LogicAdjSta adjSta) {
        stLogic.taskSta = taskSta;
        stLogic.adj.adjSta = adjSta;
    }
};

// Each case sets a task and adjust state, then takes one step with no sample; the table gives the
// task state the step returns, both states afterwards, the statuses sent, the feeder commands sent
// and the exact log.
TEST_F(TaskMachine, OneStepWithoutSampleInEachTaskState) {
    struct Case {
        int32_t taskSta;
        EN_LogicAdjSta adjSta;
        int32_t taskAfter;
        EN_LogicAdjSta adjAfter;
        std::vector<int32_t> statuses;
        int commands;
        std::string log;
    };
    // A requested verification (VerifReq with VerifStart) moves on to VerifRun and sends one
    // feeder command with run time 5000, while VerifReq with VerifWait does nothing; a running
    // verification ends in Wait with status VerifEnd; a Run step with no sample sends Arrive but
    // keeps the adjust state at adjusting.
    const Case cases[] = {
        {kTaskStaIdle, enLogicAdjInit, kTaskStaIdle, enLogicAdjInit, {}, 0, LogLine::kTaskRun},
        {kTaskStaRun, enLogicAdjIng, kTaskStaRun, enLogicAdjIng, {enLogicAdjArrive}, 0,
         LogLine::kTaskRun + LogLine::kElse},
        {kTaskStaVerifReq, enLogicAdjVerifStart, kTaskStaVerifRun, enLogicAdjVerifIng, {}, 1,
         LogLine::kTaskRun + LogLine::VerifIng(5000) + LogLine::FedRunTim(5000)},
        // Task state 5 acts only on a requested verification.
        {kTaskStaVerifReq, enLogicAdjVerifWait, kTaskStaVerifReq, enLogicAdjVerifWait, {}, 0,
         LogLine::kTaskRun},
        {kTaskStaVerifRun, enLogicAdjVerifIng, kTaskStaWait, enLogicAdjVerifEnd,
         {enLogicAdjVerifEnd}, 0, LogLine::kTaskRun + LogLine::kVerifEnd},
        {kTaskStaWait, enLogicAdjVerifEnd, kTaskStaWait, enLogicAdjVerifEnd, {}, 0,
         LogLine::kTaskRun + LogLine::kTaskWait},
        {kTaskStaEnd, enLogicAdjSucc, kTaskStaEnd, enLogicAdjSucc, {}, 0, LogLine::kTaskRun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "task " << c.taskSta << " adjust " << c.adjSta);
        // Clears what the host received, so statuses and commands are counted for this case's step
        // only.
        RecordingHost::ClearReceived();
        SetStates(c.taskSta, c.adjSta);
        // Renewed for every case, so no vanish is due during the step and its log and status stay
        // out of the expected ones.
        VanishJustCounted();
        LogCapture log;
        // The value StepWithoutPart returns is checked against the expected task state, and so is
        // stLogic.taskSta, so both must agree.
        EXPECT_EQ(RecordingHost::StepWithoutPart(), c.taskAfter);
        EXPECT_EQ(log.Take(), c.log);
        EXPECT_EQ(stLogic.taskSta, c.taskAfter);
        EXPECT_EQ(stLogic.adj.adjSta, c.adjAfter);
        EXPECT_EQ(RecordingHost::statuses, c.statuses);
        EXPECT_EQ(static_cast<int>(RecordingHost::commands.size()), c.commands);
    }
}

// Every command is given in each of the six task states; commands 0 to 3 set the same pair of
// states whatever the task state was, while 4 and -1 change nothing and log nothing, though
// PLMLogicStaCol still returns 0.
TEST_F(TaskMachine, HostCommandsAreTakenInEveryTaskState) {
    struct Command {
        int32_t cmd;
        bool known;
        int32_t taskAfter;
        EN_LogicAdjSta adjAfter;
        const char* line;
    };
    const Command commands[] = {
        {0, true, kTaskStaEnd, enLogicAdjSucc,
         "===================== End=============================\n"},
        {1, true, kTaskStaRun, enLogicAdjArrive,
         "===================== Restart=============================\n"},
        {2, true, kTaskStaVerifReq, enLogicAdjVerifStart,
         "===================== Verify=============================\n"},
        {3, true, kTaskStaEnd, enLogicAdjSucc,
         "===================== Succ=============================\n"},
        {4, false, 0, enLogicAdjInit, ""},
        {-1, false, 0, enLogicAdjInit, ""},
    };
    const int32_t taskStates[] = {kTaskStaIdle, kTaskStaRun, kTaskStaVerifReq,
                                  kTaskStaVerifRun, kTaskStaWait, kTaskStaEnd};
    for (const Command& c : commands) {
        for (int32_t taskSta : taskStates) {
            SCOPED_TRACE(testing::Message() << "command " << c.cmd << " in task " << taskSta);
            // The adjust state VerifWait marks an unknown command that leaves the states alone; it
            // is not VerifEnd, so a restart here does no motor correction and its log is the
            // Restart line alone.
            SetStates(taskSta, enLogicAdjVerifWait);
            // Preset to values that only a restart changes: command 1 sets restartCnt to 0 and
            // restartTim to the clock's time, and every other command leaves 2 and 0.
            stLogic.adj.restartCnt = 2;
            stLogic.restartTim = 0;
            // Moves the clock 10 ms on, so the time a restart stamps differs from the preset 0 and
            // the check of restartTim can tell them apart.
            FakeClockAdvanceMs(10);
            LogCapture log;
            EXPECT_EQ(PLMLogicStaCol(c.cmd), 0);
            EXPECT_EQ(log.Take(), c.line);
            EXPECT_EQ(stLogic.taskSta, c.known ? c.taskAfter : taskSta);
            EXPECT_EQ(stLogic.adj.adjSta, c.known ? c.adjAfter : enLogicAdjVerifWait);
            const bool restart = c.cmd == 1;
            EXPECT_EQ(stLogic.adj.restartCnt, restart ? 0 : 2);
            EXPECT_EQ(stLogic.restartTim, restart ? FakeClockNowNs() : 0);
        }
    }
    // No command in any task state sends a status or a feeder command.
    EXPECT_TRUE(RecordingHost::statuses.empty());
    EXPECT_TRUE(RecordingHost::commands.empty());
}

// A restart made with the adjust state at VerifEnd corrects the motors: the frequency of motor 2
// (act 0, model 240) goes from 70 to 71 and the log starts with kMotAdj. The second restart begins
// from Arrive, logs only its line and leaves 71, so the correction follows from the adjust state
// and not from the command.
TEST_F(TaskMachine, RestartAfterVerificationCorrectsTheMotorsOnce) {
    const auto frequencyOfMotor2 = [] {
        return FedVibrAdjRe(enFedAct0, enVoiMot2, enMotParamFre, enFedMod240);
    };
    ASSERT_EQ(frequencyOfMotor2(), 70);
    SetStates(kTaskStaWait, enLogicAdjVerifEnd);
    {
        LogCapture log;
        PLMLogicStaCol(1);
        EXPECT_EQ(log.Take(),
                  LogLine::kMotAdj + "===================== Restart=============================\n");
    }
    EXPECT_EQ(frequencyOfMotor2(), 71);
    EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjArrive);
    EXPECT_EQ(stLogic.taskSta, kTaskStaRun);
    {
        LogCapture log;
        PLMLogicStaCol(1);
        EXPECT_EQ(log.Take(), "===================== Restart=============================\n");
    }
    EXPECT_EQ(frequencyOfMotor2(), 71);
}

TEST_F(TaskMachine, FailedRestartCorrectionIsLoggedAndTheStatesMoveOn) {
    // Both frequency and amplitude already at their maximum: every step fails.
    PLMLogicParamSet(40, 40, 70, 70, 300);
    SetStates(kTaskStaWait, enLogicAdjVerifEnd);
    LogCapture log;
    // The log is checked with EndsWith, since lines before the failure are not part of the check;
    // the failure line comes before the Restart line, and the states still become Run and Arrive.
    PLMLogicStaCol(1);
    EXPECT_TRUE(EndsWith(log.Take(), LogLine::kMotAdjFail +
                                         "===================== Restart=============================\n"));
    EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjArrive);
    EXPECT_EQ(stLogic.taskSta, kTaskStaRun);
}

// What a running step does after the decision, by the adjust state it leaves.
TEST_F(TaskMachine, ProcessedSampleIsFollowedByTheActionOfItsAdjustState) {
    // restartCntBefore and adjNumBefore choose the branch: with a count of 0 an outside sample
    // keeps the state at Init and logs AdjNo(0), with 2 it starts adjusting, and with adjNum 5 an
    // arrival goes on to VerifWait and task Wait.
    struct Case {
        const char* what;
        int32_t model;
        EN_LogicAdjSta adjBefore;
        uint8_t restartCntBefore;
        uint8_t adjNumBefore;
        float x;
        float y;
        EN_LogicAdjSta adjAfter;
        int32_t taskAfter;
        std::vector<int32_t> statuses;
        int runTim;  // of the one feeder command, -1: none sent
        std::string logTail;
    };
    const Case cases[] = {
        {"waiting for the third sample outside", enFedMod240, enLogicAdjInit, 0, 0, kMidX, kMidY,
         enLogicAdjInit, kTaskStaRun, {}, -1, LogLine::AdjNo(0)},
        {"third sample outside starts adjusting", enFedMod240, enLogicAdjInit, 2, 0, kMidX, kMidY,
         enLogicAdjIng, kTaskStaRun, {}, 300, LogLine::kFedCol + LogLine::FedRunTim(300)},
        {"the run time is the model's", enFedMod380, enLogicAdjArrive, 2, 0, 150.0f, 100.0f,
         enLogicAdjIng, kTaskStaRun, {}, 500, LogLine::kFedCol + LogLine::FedRunTim(500)},
        {"adjusting, outside", enFedMod240, enLogicAdjIng, 0, 0, kMidX + kWantedDx, kMidY,
         enLogicAdjIng, kTaskStaRun, {enLogicAdjIng}, 300,
         LogLine::kFedCol + LogLine::FedRunTim(300)},
        {"waiting, in the target", enFedMod240, enLogicAdjArrive, 0, 0, kTargetX, kMidY,
         enLogicAdjArrive, kTaskStaRun, {enLogicAdjArrive}, -1, LogLine::kFedWait},
        {"adjusting, arrival below the success count", enFedMod240, enLogicAdjIng, 0, 0, kTargetX,
         kMidY, enLogicAdjArrive, kTaskStaRun, {enLogicAdjArrive}, -1, LogLine::kFedWait},
        {"adjusting, arrival at the success count", enFedMod240, enLogicAdjIng, 0, 5, kTargetX,
         kMidY, enLogicAdjVerifWait, kTaskStaWait, {enLogicAdjVerifWait}, -1,
         LogLine::kVerifWait},
    };
    // Reset and Start run for every case because the model differs between cases: model 240 gives
    // run time 300 and model 380 gives 500.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingHost::Reset();
        ASSERT_EQ(RecordingHost::Start(c.model, enFedAct0), 1);
        // Places an earlier sample at the middle, so the step's sample has a movement; for example
        // kMidX + kWantedDx gives dx = 4 with dy = 0, the wanted movement.
        RecordingHost::PrimeRing(kMidX, kMidY);
        stLogic.adj.adjSta = c.adjBefore;
        stLogic.adj.restartCnt = c.restartCntBefore;
        stLogic.adj.adjNum = c.adjNumBefore;
        // Preset to 2 so that the check below, that a processed sample sets vanishCnt to 0, shows
        // a real change.
        stLogic.adj.vanishCnt = 2;
        LogCapture log;
        EXPECT_EQ(RecordingHost::StepWithPart(c.x, c.y), c.taskAfter);
        EXPECT_TRUE(EndsWith(log.Take(), c.logTail));
        EXPECT_EQ(stLogic.adj.adjSta, c.adjAfter);
        // In every case the sample is consumed (newData 0), whatever adjust state the step leaves.
        EXPECT_EQ(stLogic.adj.newData, 0);
        EXPECT_EQ(stLogic.adj.vanishCnt, 0);
        EXPECT_EQ(RecordingHost::statuses, c.statuses);
        // A runTim of -1 means the case expects no feeder command; otherwise exactly one command
        // is expected, carrying that run time and act 0.
        if (c.runTim < 0) {
            EXPECT_TRUE(RecordingHost::commands.empty());
        } else {
            ASSERT_EQ(RecordingHost::commands.size(), 1u);
            EXPECT_EQ(RecordingHost::commands[0].tim, c.runTim);
            EXPECT_EQ(RecordingHost::commands[0].act, enFedAct0);
        }
    }
}

// Act 1's verification runs for 8000, where act 0's runs for 5000. After the one command, the next
// step ends the verification with VerifEnd, and two more steps in Wait send nothing, so the
// verification runs once.
TEST_F(TaskMachine, VerificationRunsOnceWithTheActsVerificationTime) {
    RecordingHost::Reset();
    // Restarts the tuning with act 1 in place of the fixture's act 0.
    ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct1), 1);
    SetStates(kTaskStaWait, enLogicAdjVerifWait);
    PLMLogicStaCol(2);
    {
        LogCapture log;
        EXPECT_EQ(RecordingHost::StepWithoutPart(), kTaskStaVerifRun);
        EXPECT_EQ(log.Take(),
                  LogLine::kTaskRun + LogLine::VerifIng(8000) + LogLine::FedRunTim(8000));
    }
    ASSERT_EQ(RecordingHost::commands.size(), 1u);
    const ST_FedColC& cmd = RecordingHost::commands[0];
    EXPECT_EQ(cmd.act, enFedAct1);
    EXPECT_EQ(cmd.tim, 8000);
    // Act 1 runs motor 0 on worktype 1 and motor 2 on worktype 0.
    const uint16_t expectedWords[16] = {3, 68, 0, 1, 0, 0, 0, 0, 40, 68, 0, 1, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(cmd.param[i], expectedWords[i]) << "word " << i;
    EXPECT_TRUE(RecordingHost::statuses.empty());

    // The first step only sent the command; the verification ends on this next step, and only then
    // is status VerifEnd sent.
    EXPECT_EQ(RecordingHost::StepWithoutPart(), kTaskStaWait);
    EXPECT_EQ(RecordingHost::statuses, std::vector<int32_t>{enLogicAdjVerifEnd});
    for (int step = 0; step < 2; ++step) {
        LogCapture log;
        EXPECT_EQ(RecordingHost::StepWithoutPart(), kTaskStaWait);
        EXPECT_EQ(log.Take(), LogLine::kTaskRun + LogLine::kTaskWait);
    }
    EXPECT_EQ(RecordingHost::commands.size(), 1u);
    EXPECT_EQ(RecordingHost::statuses.size(), 1u);
}

// Straight after Start the task is running; command 2 sets VerifReq with VerifStart, so a single
// step sends the verification command with act 0's run time of 5000.
TEST_F(TaskMachine, VerifyWhileRunningStartsTheVerificationAtOnce) {
    PLMLogicStaCol(2);
    EXPECT_EQ(RecordingHost::StepWithoutPart(), kTaskStaVerifRun);
    ASSERT_EQ(RecordingHost::commands.size(), 1u);
    EXPECT_EQ(RecordingHost::commands[0].tim, 5000);
}

// Each case issues a command from inside a host callback during a step (a status, a feeder command
// or a coordinate poll) and expects the step to return the task state that command left, not the
// state before the callback.
TEST_F(TaskMachine, CommandGivenInsideACallbackIsSeenInTheResult) {
    struct Case {
        const char* what;
        void (*arrange)();
        int32_t (*step)();
        int32_t expected;
    };
    const Case cases[] = {
        {"verify on status 2 of a step without sample",
         [] {
             // No vanish is due, so the step without a sample sends Arrive, as in the table above,
             // and the verify command is given on that status.
             stLogic.adj.vanishTim = FakeClockNowNs();
             CommandOnStatus(enLogicAdjArrive, 2);
         },
         [] { return RecordingHost::StepWithoutPart(); }, kTaskStaVerifReq},
        {"restart on status 6",
         [] {
             stLogic.taskSta = kTaskStaVerifRun;
             CommandOnStatus(enLogicAdjVerifEnd, 1);
         },
         [] { return RecordingHost::StepWithoutPart(); }, kTaskStaRun},
        {"end on status 3",
         [] {
             // With adjNum at 5, a sample inside the target makes the step send VerifWait, and the
             // host ends the task on that status.
             RecordingHost::PrimeRing(kMidX, kMidY);
             stLogic.adj.adjSta = enLogicAdjIng;
             stLogic.adj.adjNum = 5;
             CommandOnStatus(enLogicAdjVerifWait, 0);
         },
         [] { return RecordingHost::StepWithPart(kTargetX, kMidY); }, kTaskStaEnd},
        {"success on the feeder command while adjusting",
         [] {
             // While adjusting, a sample with the wanted movement makes the step send a feeder
             // command, and the host answers that command with success.
             RecordingHost::PrimeRing(kMidX, kMidY);
             stLogic.adj.adjSta = enLogicAdjIng;
             RecordingHost::onCommand = [](const ST_FedColC&) { PLMLogicStaCol(3); };
         },
         [] { return RecordingHost::StepWithPart(kMidX + kWantedDx, kMidY); }, kTaskStaEnd},
        {"end on the verification command",
         [] {
             // Verify is requested before the step, so the step sends the verification command,
             // and the host ends the task from that command's callback.
             PLMLogicStaCol(2);
             RecordingHost::onCommand = [](const ST_FedColC&) { PLMLogicStaCol(0); };
         },
         [] { return RecordingHost::StepWithoutPart(); }, kTaskStaEnd},
        {"restart from the coordinate poll while waiting",
         [] {
             stLogic.taskSta = kTaskStaWait;
             stLogic.adj.vanishTim = FakeClockNowNs();
             RecordingHost::onCoord = [] { PLMLogicStaCol(1); };
         },
         [] { return RecordingHost::StepWithoutPart(); }, kTaskStaRun},
    };
    // Reset and Start run for every case, so each arrangement begins from a fresh start with act 0
    // and model 240.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingHost::Reset();
        ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
        c.arrange();
        EXPECT_EQ(c.step(), c.expected);
    }
}

// A verify command given on the status of a step that is due to count a
// vanish still starts the verification on the next step.
TEST_F(TaskMachine, VerifyGivenDuringAVanishStepIsCarriedOut) {
    // Sets the last vanish 6000 ms in the past, so this step is due to count one.
    stLogic.adj.vanishTim = FakeClockNowNs() - INT64_C(6000) * 1000000;
    CommandOnStatus(enLogicAdjArrive, 2);
    EXPECT_EQ(RecordingHost::StepWithoutPart(), kTaskStaVerifReq);
    EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjVerifStart);
    EXPECT_EQ(stLogic.adj.vanishCnt, 0);
    // Removes the handler, so the next step's status does not ask for verification again; that
    // step then runs the requested verification and sends one command.
    RecordingHost::onStatus = nullptr;
    EXPECT_EQ(RecordingHost::StepWithoutPart(), kTaskStaVerifRun);
    EXPECT_EQ(RecordingHost::commands.size(), 1u);
}

// In Wait, each new sample replaces the held one and nothing is judged; dx comes from the previous
// sample, so 140 - 110 = 30, and no status is sent until a restart lets the next step process the
// held sample.
TEST_F(TaskMachine, SamplesWhileWaitingAreKeptAndTheLastIsProcessedAfterRestart) {
    RecordingHost::PrimeRing(kMidX, kMidY);
    SetStates(kTaskStaWait, enLogicAdjVerifWait);
    EXPECT_EQ(RecordingHost::StepWithPart(kMidX + 10.0f, kMidY), kTaskStaWait);
    EXPECT_EQ(RecordingHost::StepWithPart(kTargetX, kMidY + 1.0f), kTaskStaWait);
    EXPECT_EQ(stLogic.adj.newData, 1);
    EXPECT_EQ(stLogic.mate.mateInf.x, kTargetX);
    EXPECT_EQ(stLogic.mate.mateInf.dx, kTargetX - (kMidX + 10.0f));
    EXPECT_TRUE(RecordingHost::statuses.empty());

    PLMLogicStaCol(1);
    EXPECT_EQ(RecordingHost::StepWithoutPart(), kTaskStaRun);
    EXPECT_EQ(stLogic.adj.newData, 0);
    // x = 140 lies in the high-X band (x >= 130), so the step processes the held sample as an
    // arrival and sends Arrive.
    EXPECT_EQ(stLogic.area, enMatePosArea5);  // the last sample, in the high-X band
    EXPECT_EQ(RecordingHost::statuses, std::vector<int32_t>{enLogicAdjArrive});
}

// A start with act 11 is refused and returns 0, yet a restart still sets Run with act 0 and model
// 240; every motor parameter of that row reads 0, and a later step works as usual and sends
// Arrive.
TEST_F(TaskMachine, RefusedStartThenRestartRunsWithAct0Model240AndZeroWords) {
    RecordingHost::Reset();
    ASSERT_EQ(RecordingHost::Start(enFedMod380, 11), 0);
    PLMLogicStaCol(1);
    EXPECT_EQ(stLogic.taskSta, kTaskStaRun);
    EXPECT_EQ(stLogic.act, enFedAct0);
    EXPECT_EQ(stLogic.fedMod, enFedMod240);
    for (int motor = 0; motor < kFedMotNum; ++motor) {
        for (int param = 0; param < kFedParamNum; ++param) {
            EXPECT_EQ(FedVibrAdjRe(enFedAct0, static_cast<EN_FeederVoiMot>(motor),
                                   static_cast<EN_FeederMotParam>(param), enFedMod240),
                      0);
        }
    }
    VanishJustCounted();
    EXPECT_EQ(RecordingHost::StepWithoutPart(), kTaskStaRun);
    EXPECT_EQ(RecordingHost::statuses, std::vector<int32_t>{enLogicAdjArrive});
}

// Registering null returns 0 and keeps PlmLogCol as the callback; a non-null function returns 0
// too and replaces it.
TEST_F(TaskMachine, StatusFunctionRegistrationIgnoresAnEmptyFunction) {
    EXPECT_EQ(LogicAdjEndRegister(nullptr), 0);
    EXPECT_EQ(stLogic.adjEndCb, &PlmLogCol);
    const AdjEndFn other = [](EN_LogicAdjSta) -> int32_t { return 5; };
    EXPECT_EQ(LogicAdjEndRegister(other), 0);
    EXPECT_EQ(stLogic.adjEndCb, other);
}

// Logic_Vision_Cb takes samples even in End and returns 1 for each; the second sample's values
// replace the first's, and the task state does not change.
TEST_F(TaskMachine, NewSampleSinkKeepsTheLatestSampleInAnyTaskState) {
    stLogic.taskSta = kTaskStaEnd;
    ST_EntiMateInf first{};
    first.mateInf.x = 1.0f;
    ST_EntiMateInf second{};
    second.head = 0;
    second.mateInf = ST_MateInf{13.5f, 18.0f, 3.5f, -2.0f, 0, 0};
    EXPECT_EQ(Logic_Vision_Cb(first), 1);
    EXPECT_EQ(Logic_Vision_Cb(second), 1);
    EXPECT_EQ(stLogic.adj.newData, 1);
    EXPECT_EQ(stLogic.mate.mateInf.x, 13.5f);
    EXPECT_EQ(stLogic.mate.mateInf.y, 18.0f);
    EXPECT_EQ(stLogic.mate.mateInf.dx, 3.5f);
    EXPECT_EQ(stLogic.mate.mateInf.dy, -2.0f);
    EXPECT_EQ(stLogic.taskSta, kTaskStaEnd);
}

}  // namespace
