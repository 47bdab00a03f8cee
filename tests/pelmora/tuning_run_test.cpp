// One whole tuning through the facade, with the built-in defaults of act 0 on
// model 240, the fake clock and a scripted part path: waiting, three samples
// outside the target, adjusting with corrections (one through the frequency
// maximum into the amplitude), an arrival below the success count, adjusting
// again, the arrival that makes the task wait, verification and success.
//
// What act 0 / model 240 brings (built-in tables): X thresholds 3, 6, 3, 6, 50
// with X bands 60 / 130, Y thresholds 3, 6, 3, 6, 50 with Y bands 55 / 100;
// targets are the high-X areas 5, 6, 7 (x >= 130); wanted is X positive with
// Y still, both at once; motors 2 and 3 run on worktype 0 with amplitude
// 40 / 0 / 80, frequency 70 / 10 / 80, parameter 2 at 0 and parameter 3 at 1;
// steps: frequency 1, after a large movement 3, amplitude 3; success count 6,
// counter maximum 8, correction below 4, decrement 1; run time 300 ms,
// verification time 5000 ms.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pelmora.h"
#include "recording_host.h"
#include "test_support.h"

namespace {

const std::string kSep = std::string(111, '*') + "\n";

template <typename... Args>
std::string Printf(const char* format, Args... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

// What the status block of a decision shows. Motors 0 and 1 are not driven by
// act 0; motors 2 and 3 always carry the same words.
struct Seen {
    int dirX, dirY, area;
    double x, y, dx, dy;
    int adjNum, amp, fre;
};

std::string Decision(const std::string& caseLines, const Seen& s) {
    return kSep + caseLines + kSep + Printf("MateSta      : %d , %d \n", s.dirX, s.dirY) +
           Printf("Mate Area    : %d \n", s.area) +
           Printf("Mate Pos     : %f , %f \n", s.x, s.y) +
           Printf("Mate DispPos : %f , %f \n", s.dx, s.dy) +
           Printf("Adj Num      : %d \n", s.adjNum) +
           Printf("Mot Amp      : %d , %d , %d , %d  \n", 0, 0, s.amp, s.amp) +
           Printf("Mot Fre      : %d , %d , %d , %d  \n", 0, 0, s.fre, s.fre) + kSep;
}

// A processed sample that leaves the adjustment waiting or adjusting.
std::string Waits(const std::string& caseLines, const Seen& s) {
    return LogLine::kTaskRun + Decision(caseLines, s) + LogLine::kFedWait;
}
std::string Adjusts(const std::string& caseLines, const Seen& s) {
    return LogLine::kTaskRun + Decision(caseLines, s) + LogLine::kFedCol + LogLine::FedRunTim(300);
}

// What the host receives, in order, as text: "status N" or a feeder command
// "fed act A tim T | motor 0 words | ... | motor 3 words | pad P P".
std::vector<std::string> received;

std::string FedTextWithPad(const ST_FedColC& cmd) {
    return FedText(cmd) + " | pad " + std::to_string(cmd.pad[0]) + " " + std::to_string(cmd.pad[1]);
}

// A command of act 0: motors 0 and 1 idle, motors 2 and 3 with the given
// amplitude and frequency, parameter 2 at 0 and parameter 3 at 1.
std::string Cmd(int tim, int amp, int fre) {
    ST_FedColC cmd{};
    cmd.act = 0;
    cmd.tim = static_cast<uint16_t>(tim);
    for (int m : {2, 3}) {
        cmd.param[4 * m] = static_cast<uint16_t>(amp);
        cmd.param[4 * m + 1] = static_cast<uint16_t>(fre);
        cmd.param[4 * m + 3] = 1;
    }
    return FedTextWithPad(cmd);
}
std::string Sta(int sta) { return "status " + std::to_string(sta); }

const std::string kWait1 = "... ... ReStart Config, Wait Num = 1... ... \n";
const std::string kWait2 = "... ... ReStart Config, Wait Num = 2... ... \n";
const std::string kRestart = "... ... ReStart ... ... \n";
const std::string kArrive = "... ... Arrive ... ... \n";
const std::string kAdjNo = "... ... Adj No... ... \n";
const std::string kMotAdj = "... ... Mot Adj... ... \n";
const std::string kSucc = "... ... Adj Succ. Verif... ... \n";
const std::string kVerify = "===================== Verify=============================\n";
const std::string kSuccCmd = "===================== Succ=============================\n";

struct Step {
    const char* what;
    ST_MateCoord coord;
    int cmdBefore;  // host command given right before the step, -1 none
    int taskSta;    // what PLMTask returns
    std::string log;
    std::vector<std::string> events;
};

constexpr ST_MateCoord At(float x, float y) { return ST_MateCoord{x, y, 1}; }
constexpr ST_MateCoord kNoPart = {0.0f, 0.0f, 0};

TEST(TuningRun, FromWaitingThroughAdjustingToVerificationAndSuccess) {
    const std::vector<Step> steps = {
        {"first position only primes the ring; the clock is far past the epoch: a vanish",
         At(100, 70), -1, 4,
         LogLine::kTaskRun + LogLine::kElse + LogLine::kVanish,
         {Sta(2)}},
        {"still in the centre, outside the target: 1 of 3", At(100, 70), -1, 4,
         Waits(kWait1, {0, 0, 8, 100, 70, 0, 0, 0, 40, 70}), {}},
        {"dx 1 is still: 2 of 3", At(101, 70), -1, 4,
         Waits(kWait2, {0, 0, 8, 101, 70, 1, 0, 0, 40, 70}), {}},
        {"3 of 3 starts adjusting and the first command goes out", At(102, 70), -1, 4,
         Adjusts(kRestart, {0, 0, 8, 102, 70, 1, 0, 0, 40, 70}), {Cmd(300, 40, 70)}},
        {"dx -5 small negative: unwanted at 0, frequency +1", At(97, 70), -1, 4,
         Adjusts(kMotAdj, {2, 0, 8, 97, 70, -5, 0, 0, 40, 71}), {Sta(1), Cmd(300, 40, 71)}},
        {"dx 8 large positive, Y still: wanted", At(105, 70), -1, 4,
         Adjusts(kAdjNo, {1, 0, 8, 105, 70, 8, 0, 1, 40, 71}), {Sta(1), Cmd(300, 40, 71)}},
        {"dx 5 small positive: wanted", At(110, 70), -1, 4,
         Adjusts(kAdjNo, {1, 0, 8, 110, 70, 5, 0, 2, 40, 71}), {Sta(1), Cmd(300, 40, 71)}},
        {"dy 10 large positive, X still: unwanted, large step +3", At(110, 80), -1, 4,
         Adjusts(kMotAdj, {0, 1, 8, 110, 80, 0, 10, 1, 40, 74}), {Sta(1), Cmd(300, 40, 74)}},
        {"dx -80 over range into area 0: unwanted, large step +3", At(30, 80), -1, 4,
         Adjusts(kMotAdj, {3, 0, 0, 30, 80, -80, 0, 0, 40, 77}), {Sta(1), Cmd(300, 40, 77)}},
        {"X large positive but Y small negative: unwanted, frequency reaches its maximum",
         At(45, 76), -1, 4, Adjusts(kMotAdj, {1, 2, 0, 45, 76, 15, -4, 0, 40, 80}),
         {Sta(1), Cmd(300, 40, 80)}},
        {"dy -6 equals negLarge: small; frequency past 80 falls to 70, amplitude +3",
         At(45, 70), -1, 4, Adjusts(kMotAdj, {0, 2, 0, 45, 70, 0, -6, 0, 43, 70}),
         {Sta(1), Cmd(300, 43, 70)}},
        {"arrival in area 5 below the success count: waits", At(135, 70), -1, 4,
         Waits(kArrive, {3, 0, 5, 135, 70, 90, 0, 1, 43, 70}), {Sta(2)}},
        {"outside again: 1 of 3", At(100, 70), -1, 4,
         Waits(kWait1, {2, 0, 8, 100, 70, -35, 0, 1, 43, 70}), {}},
        {"in the target while waiting: status 2, the count stays", At(140, 70), -1, 4,
         Waits(kArrive, {1, 0, 5, 140, 70, 40, 0, 1, 43, 70}), {Sta(2)}},
        {"outside: 2 of 3", At(100, 70), -1, 4,
         Waits(kWait2, {2, 0, 8, 100, 70, -40, 0, 1, 43, 70}), {}},
        {"3 of 3: adjusting again", At(104, 70), -1, 4,
         Adjusts(kRestart, {1, 0, 8, 104, 70, 4, 0, 1, 43, 70}), {Cmd(300, 43, 70)}},
        {"no part: status 2, no vanish within the interval, no command", kNoPart, -1, 4,
         LogLine::kTaskRun + LogLine::kElse, {Sta(2)}},
        {"dx 4 from the last valid position: wanted", At(108, 70), -1, 4,
         Adjusts(kAdjNo, {1, 0, 8, 108, 70, 4, 0, 2, 43, 70}), {Sta(1), Cmd(300, 43, 70)}},
        {"wanted", At(112, 70), -1, 4, Adjusts(kAdjNo, {1, 0, 8, 112, 70, 4, 0, 3, 43, 70}),
         {Sta(1), Cmd(300, 43, 70)}},
        {"wanted", At(116, 70), -1, 4, Adjusts(kAdjNo, {1, 0, 8, 116, 70, 4, 0, 4, 43, 70}),
         {Sta(1), Cmd(300, 43, 70)}},
        {"wanted: the counter stands one below the success count", At(120, 70), -1, 4,
         Adjusts(kAdjNo, {1, 0, 8, 120, 70, 4, 0, 5, 43, 70}), {Sta(1), Cmd(300, 43, 70)}},
        {"arrival at the success count: ready for verification", At(131, 70), -1, 7,
         LogLine::kTaskRun + Decision(kSucc, {1, 0, 5, 131, 70, 11, 0, 0, 43, 70}) +
             LogLine::kVerifWait,
         {Sta(3)}},
        {"waiting: a sample is stored, not processed", At(131, 70), -1, 7,
         LogLine::kTaskRun + LogLine::kTaskWait, {}},
        {"command 2, then the verification command with the act's time", At(132, 70), 2, 6,
         kVerify + LogLine::kTaskRun + LogLine::VerifIng(5000) + LogLine::FedRunTim(5000),
         {Cmd(5000, 43, 70)}},
        {"the next step ends the run", At(132, 70), -1, 7,
         LogLine::kTaskRun + LogLine::kVerifEnd, {Sta(6)}},
        {"command 3 finishes", At(132, 70), 3, 8, kSuccCmd + LogLine::kTaskRun, {}},
    };

    RecordingHost::Reset();
    for (const Step& step : steps) RecordingHost::coords.push_back(step.coord);
    RecordingHost::onStatus = [](int32_t sta) { received.push_back(Sta(sta)); };
    RecordingHost::onCommand = [](const ST_FedColC& cmd) { received.push_back(FedTextWithPad(cmd)); };

    {
        LogCapture capture;
        ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
        EXPECT_EQ(capture.Take(), "Logic Init\nFedMod = 0\nFedMod = 0\n");
    }
    EXPECT_TRUE(received.empty());

    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i + 1 << ": " << step.what);
        received.clear();
        LogCapture capture;
        if (step.cmdBefore >= 0) {
            EXPECT_EQ(PLMLogicStaCol(step.cmdBefore), 0);
        }
        FakeClockAdvanceMs(100);
        EXPECT_EQ(PLMTask(), step.taskSta);
        EXPECT_EQ(capture.Take(), step.log);
        EXPECT_EQ(received, step.events);
        EXPECT_EQ(RecordingHost::coordCalls, static_cast<int>(i + 1));  // one poll per step
    }
}

}  // namespace
