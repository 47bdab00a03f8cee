// Host calls made from inside the three callbacks. A restart (PLMInit) from
// inside a callback starts the new tuning as a restart between steps does, and
// nothing of the interrupted step follows it; a PLMTask from inside a callback
// is no step at all.
//
// What act 0 / model 240 brings (built-in tables): targets are the high-X
// areas (x >= 130); wanted is X positive with Y still. A still part at
// (100, 80) is outside the target and unwanted, so once three such samples
// have started the adjusting, every sample sends status 1 and corrects the
// frequency of motors 2 and 3. Act 3 drives motors 0 and 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic.h"
#include "pelmora.h"
#include "plm.h"
#include "recording_host.h"
#include "test_support.h"

namespace {

// Everything the host sees after a point, in order: "status N", feeder
// commands as "fed act A tim T | motor 0 words | ... | motor 3 words", and
// "task N" for each PLMTask result.
using Trace = std::vector<std::string>;

enum class Callback { Coord, Feeder, Status };

// When the host restarts: at the n-th call (from 1) of a callback since the
// start. Only calls with the given value count: the status value for the
// status callback, the run time for the feeder callback (0: any).
struct Trigger {
    Callback callback;
    int nth;
    int32_t value;
};

struct Part {
    float x, y;
    int32_t valid;
};

// One step's part, and the host command answered before the step (-1: none).
struct Step {
    Part part;
    int32_t cmdBefore;
};

std::vector<Step> Still(int steps, float x = 100.0f, float y = 80.0f) {
    return std::vector<Step>(static_cast<size_t>(steps), Step{{x, y, 1}, -1});
}

struct Restart {
    int32_t model;
    int32_t act;
};

// How a host starts the tuning: through the facade, whose adapters then call
// its callbacks, or with the logic's own start and functions of its own,
// which the modules call directly.
enum class Starter { PLMInit, LogicInit };

// The logic's coordinate source for a host that starts the logic itself: the
// recording host's position as the library's sample record.
ST_MateInf DirectCoord() {
    const ST_MateCoord coord = RecordingHost::Coord();
    ST_MateInf mate{};
    mate.x = coord.x;
    mate.y = coord.y;
    mate.valid = coord.valid;
    return mate;
}

// Starts act 0 on model 240 as if nothing had run before in this process,
// though the ring, restartCnt and the vanish time outlive a start: the clock
// moves past the vanish interval, a restart command clears restartCnt, and
// the ring is primed with a part at (x, y).
void StartFresh(float x, float y, Starter starter = Starter::PLMInit) {
    FakeClockAdvanceMs(10000);
    PLMLogicStaCol(1);
    if (starter == Starter::PLMInit) {
        EXPECT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
    } else {
        EXPECT_EQ(LogicInit(DirectCoord, RecordingHost::FedCol, RecordingHost::Status, enFedMod240,
                            enFedAct0),
                  1);
    }
    RecordingHost::PrimeRing(x, y);
}

// Runs `steps` from a start of act 0 on model 240 and restarts once, when
// `trigger` fires: from inside that callback, or right after the step whose
// callback it was. Returns what the host saw from the restart on.
struct Outcome {
    Trace after;                 // from the restart on
    std::string interruptedLog;  // the log of the step whose callback restarted
    int32_t interruptedResult = -1;
};

Outcome RunWithRestart(const std::vector<Step>& steps, Trigger trigger, Restart restart,
                       bool fromInside) {
    RecordingHost::Reset();
    static Trace trace;
    static int seen;
    static bool restarted;
    static bool restartAfterStep;
    trace.clear();
    seen = 0;
    restarted = false;
    restartAfterStep = false;

    static Trigger when;
    static Restart to;
    static bool inside;
    when = trigger;
    to = restart;
    inside = fromInside;
    auto fire = [](Callback callback, int32_t value) {
        if (restarted || restartAfterStep || callback != when.callback) return;
        if (when.value != 0 && value != when.value) return;
        if (++seen != when.nth) return;
        if (inside) {
            trace.clear();
            restarted = true;
            RecordingHost::Start(to.model, to.act);
        } else {
            restartAfterStep = true;
        }
    };
    RecordingHost::onCoord = [fire] { fire(Callback::Coord, 0); };
    RecordingHost::onCommand = [fire](const ST_FedColC& cmd) {
        trace.push_back(FedText(cmd));
        fire(Callback::Feeder, cmd.tim);
    };
    RecordingHost::onStatus = [fire](int32_t sta) {
        trace.push_back("status " + std::to_string(sta));
        fire(Callback::Status, sta);
    };

    Outcome run;
    StartFresh(100.0f, 80.0f);
    for (const Step& step : steps) {
        if (step.cmdBefore >= 0) PLMLogicStaCol(step.cmdBefore);
        RecordingHost::coords.push_back(ST_MateCoord{step.part.x, step.part.y, step.part.valid});
        const bool wasRestarted = restarted;
        LogCapture log;
        const int32_t result = PLMTask();
        const std::string text = log.Take();
        if (restarted && !wasRestarted) {
            // Restarted from inside: this step's result is the new tuning's
            // first, and the trace starts after it.
            run.interruptedLog = text;
            run.interruptedResult = result;
            continue;
        }
        const bool vanished = text.find(LogLine::kVanish) != std::string::npos;
        trace.push_back("task " + std::to_string(result) + (vanished ? " vanish" : ""));
        if (restartAfterStep) {
            restartAfterStep = false;
            restarted = true;
            trace.clear();
            RecordingHost::Start(to.model, to.act);
        }
    }
    EXPECT_TRUE(restarted) << "the trigger never fired";
    run.after = trace;
    return run;
}

// The log of a start from inside a callback: its own lines, and nothing after.
std::string StartLines(int model) {
    return "Logic Init\nFedMod = " + std::to_string(model) + "\nFedMod = " + std::to_string(model) +
           "\n";
}

bool IsFed(const std::string& entry) { return entry.rfind("fed", 0) == 0; }

std::string FirstCommand(const Trace& trace) {
    for (const std::string& entry : trace) {
        if (IsFed(entry)) return entry;
    }
    return "none";
}

class CallbackCalls : public testing::Test {
protected:
    void SetUp() override { RecordingHost::Reset(); }
};

// The restart at the first status 1 of act 0 with a still part: the
// correction that the interrupted step would have made must not reach the new
// tuning's motor words.
TEST_F(CallbackCalls, RestartFromTheStatusCallbackStartsCleanAndEndsTheStep) {
    const std::vector<Step> steps = Still(12);
    const Trigger firstStatus1{Callback::Status, 1, enLogicAdjIng};
    const Restart act3{enFedMod240, enFedAct3};

    const Outcome inside = RunWithRestart(steps, firstStatus1, act3, true);
    EXPECT_EQ(inside.interruptedResult, 4);
    EXPECT_EQ(inside.interruptedLog.substr(inside.interruptedLog.size() - StartLines(0).size()),
              StartLines(0))
        << inside.interruptedLog;
    EXPECT_EQ(FirstCommand(inside.after),
              "fed act 3 tim 300 | 30 60 0 1 | 0 0 0 0 | 30 60 0 1 | 0 0 0 0");

    // A restart between steps, right after the same step, sees the same.
    const Outcome between = RunWithRestart(steps, firstStatus1, act3, false);
    EXPECT_EQ(inside.after, between.after);
}

// A restart from inside each callback, compared with the same restart given
// right after the step whose callback it was. Where the two differ, the
// difference is a value that a restart carries over and that the rest of the
// interrupted step would have changed.
TEST_F(CallbackCalls, RestartFromEachCallbackMatchesARestartBetweenSteps) {
    // Adjusting with a still part, then three arrivals in the target: the
    // first below the success count (status 2), then samples outside again.
    std::vector<Step> arrivals = Still(5);
    arrivals.push_back({{140.0f, 80.0f, 1}, -1});
    for (const Step& s : Still(6)) arrivals.push_back(s);
    // Waiting for the host after a success-count arrival: status 3, then a
    // verification (task state 5, 6, status 6).
    std::vector<Step> verification = Still(4);
    verification.push_back({{100.0f, 80.0f, 1}, 2});
    for (const Step& s : Still(6)) verification.push_back(s);

    struct Case {
        const char* name;
        std::vector<Step> steps;
        Trigger trigger;
    };
    const Case cases[] = {
        {"coordinates while adjusting", Still(10), {Callback::Coord, 5, 0}},
        {"feeder command while adjusting", Still(10), {Callback::Feeder, 2, 300}},
        {"verification command", verification, {Callback::Feeder, 1, 5000}},
        {"status 1", Still(10), {Callback::Status, 2, enLogicAdjIng}},
        {"status 2 of an arrival", arrivals, {Callback::Status, 1, enLogicAdjArrive}},
        {"status 6", verification, {Callback::Status, 1, enLogicAdjVerifEnd}},
    };
    for (const Case& c : cases) {
        for (const Restart to :
             {Restart{enFedMod240, enFedAct3}, Restart{enFedMod380, enFedAct0}}) {
            SCOPED_TRACE(std::string(c.name) + ", restart to act " + std::to_string(to.act));
            const Outcome inside = RunWithRestart(c.steps, c.trigger, to, true);
            const Outcome between = RunWithRestart(c.steps, c.trigger, to, false);
            EXPECT_EQ(inside.interruptedResult, 4);
            EXPECT_EQ(inside.interruptedLog.substr(inside.interruptedLog.size() -
                                                   StartLines(to.model).size()),
                      StartLines(to.model));
            EXPECT_EQ(inside.after, between.after);
            EXPECT_NE(FirstCommand(inside.after), "none");
        }
    }
}

// Two restarts whose interrupted step would have changed a value that a
// restart carries over; everything else matches.
TEST_F(CallbackCalls, RestartFromInsideDiffersOnlyInWhatTheInterruptedStepWouldHaveCarriedOver) {
    const Restart act3{enFedMod240, enFedAct3};
    auto stepsBeforeFirstCommand = [](const Trace& trace) {
        int steps = 0;
        for (const std::string& entry : trace) {
            if (IsFed(entry)) break;
            if (entry.rfind("task", 0) == 0) ++steps;
        }
        return steps;
    };

    // The second sample outside the target, before the adjusting starts. From
    // inside the coordinate callback the sample is dropped; between steps the
    // old tuning counts it in restartCnt, which the restart keeps, so the new
    // tuning starts adjusting one sample sooner.
    const Trigger secondPoll{Callback::Coord, 2, 0};
    const Outcome inside = RunWithRestart(Still(10), secondPoll, act3, true);
    const Outcome between = RunWithRestart(Still(10), secondPoll, act3, false);
    EXPECT_EQ(stepsBeforeFirstCommand(inside.after), 2);
    EXPECT_EQ(stepsBeforeFirstCommand(between.after), 1);
    EXPECT_EQ(FirstCommand(inside.after), FirstCommand(between.after));

    // Status 2 of a step without a part. Between steps the old tuning counts
    // a vanish and its time, which the restart keeps; from inside, no vanish
    // is counted, so the new tuning's first step without a part counts it.
    std::vector<Step> gap = Still(3);
    for (int i = 0; i < 3; ++i) gap.push_back({{0.0f, 0.0f, 0}, -1});
    for (const Step& s : Still(6)) gap.push_back(s);
    const Trigger firstMiss{Callback::Status, 1, enLogicAdjArrive};
    Outcome missInside = RunWithRestart(gap, firstMiss, act3, true);
    const Outcome missBetween = RunWithRestart(gap, firstMiss, act3, false);
    ASSERT_GE(missInside.after.size(), 2u);
    EXPECT_EQ(missInside.after[0], "status 2");
    EXPECT_EQ(missInside.after[1], "task 4 vanish");
    missInside.after[1] = "task 4";
    EXPECT_EQ(missInside.after, missBetween.after);
}

TEST_F(CallbackCalls, RefusedRestartFromInsideLeavesTheTaskStopped) {
    const Outcome run =
        RunWithRestart(Still(8), {Callback::Status, 1, enLogicAdjIng}, {enFedMod240, 11}, true);
    EXPECT_EQ(run.interruptedResult, 0);
    EXPECT_EQ(run.interruptedLog.substr(run.interruptedLog.size() - 11), "Logic Init\n");
    for (const std::string& entry : run.after) EXPECT_EQ(entry, "task 0");
}

// What the host saw of a run, and how often it asked for a step from inside.
struct NestedRun {
    Trace seen;  // feeder commands, statuses, task states, and the poll count
    std::string log;
    int nestedCalls = 0;
};

// A part that moves one unit per frame, so that a nested step that took a
// sample would break the chain of displacements: twelve steps, with a
// verification after the ninth (task states 5, 6, 7). With `nestedStep`, the
// host asks for that step from inside every call of `from`, and the step
// must return the task state as it stands.
NestedRun RunMovingPart(Starter starter, Callback from, int32_t (*nestedStep)()) {
    RecordingHost::Reset();
    StartFresh(59.0f, 80.0f, starter);
    static NestedRun run;
    static bool nesting;  // a refused step that called back would recurse
    run = NestedRun{};
    nesting = false;
    auto maybeNest = [from, nestedStep](Callback here) {
        if (nestedStep == nullptr || here != from || nesting) return;
        nesting = true;
        const int32_t standing = stLogic.taskSta;
        EXPECT_EQ(nestedStep(), standing);
        ++run.nestedCalls;
        nesting = false;
    };
    RecordingHost::onCoord = [maybeNest] { maybeNest(Callback::Coord); };
    RecordingHost::onCommand = [maybeNest](const ST_FedColC& cmd) {
        run.seen.push_back(FedText(cmd));
        maybeNest(Callback::Feeder);
    };
    RecordingHost::onStatus = [maybeNest](int32_t sta) {
        run.seen.push_back("status " + std::to_string(sta));
        maybeNest(Callback::Status);
    };
    LogCapture capture;
    for (int i = 0; i < 12; ++i) {
        RecordingHost::coords.push_back(ST_MateCoord{60.0f + i, 80.0f, 1});
        const int32_t state = starter == Starter::PLMInit ? PLMTask() : LogicTask();
        run.seen.push_back("task " + std::to_string(state));
        if (i == 8) PLMLogicStaCol(enPlmCmdVerify);
    }
    run.log = capture.Take();
    run.seen.push_back("polls " + std::to_string(RecordingHost::coordCalls));
    return run;
}

// A step asked for from inside a callback is no step: it polls nothing,
// sends nothing, writes nothing and returns the task state as it stands, so
// the run around it goes on exactly as without it.
void ExpectNestedStepRefused(Starter starter, Callback from, int32_t (*nestedStep)()) {
    const NestedRun plain = RunMovingPart(starter, from, nullptr);
    const NestedRun nested = RunMovingPart(starter, from, nestedStep);
    EXPECT_EQ(nested.seen, plain.seen);
    EXPECT_EQ(nested.log, plain.log);
    EXPECT_GT(nested.nestedCalls, 0);
}

struct CallbackCase {
    const char* name;
    Callback from;
};
const CallbackCase kEachCallback[] = {
    {"coordinate callback", Callback::Coord},
    {"feeder callback", Callback::Feeder},
    {"status callback", Callback::Status},
};

TEST_F(CallbackCalls, PLMTaskFromInsideACallbackIsRefused) {
    for (const CallbackCase& c : kEachCallback) {
        SCOPED_TRACE(c.name);
        ExpectNestedStepRefused(Starter::PLMInit, c.from, PLMTask);
    }
}

// The exported LogicTask is refused as PLMTask is, for a host started through
// PLMInit and for one that gave LogicInit its own functions.
TEST_F(CallbackCalls, LogicTaskFromInsideACallbackIsRefused) {
    for (const Starter starter : {Starter::PLMInit, Starter::LogicInit}) {
        SCOPED_TRACE(starter == Starter::PLMInit ? "started through PLMInit"
                                                 : "started through LogicInit");
        for (const CallbackCase& c : kEachCallback) {
            SCOPED_TRACE(c.name);
            ExpectNestedStepRefused(starter, c.from, LogicTask);
        }
    }
}

// The exported adapters reach the host's callbacks without a step around
// them; a PLMTask from inside is refused there too.
TEST_F(CallbackCalls, PLMTaskFromACallbackOutsideAStepIsRefusedToo) {
    struct Case {
        const char* name;
        void (*reachCallback)();
    };
    const Case cases[] = {
        {"coordinate callback", [] { PlmCoordRe(); }},
        {"feeder callback", [] { PlmFedCol(ST_FedColC{}); }},
        {"status callback", [] { PlmLogCol(enLogicAdjIng); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost::Reset();
        ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
        RecordingHost::coords.push_back(ST_MateCoord{100.0f, 80.0f, 1});
        static int32_t nestedResult;
        static int nestedCalls;
        nestedResult = -1;
        nestedCalls = 0;
        const auto nest = [] {
            if (nestedCalls++ == 0) nestedResult = PLMTask();
        };
        RecordingHost::onCoord = nest;
        RecordingHost::onCommand = [nest](const ST_FedColC&) { nest(); };
        RecordingHost::onStatus = [nest](int32_t) { nest(); };
        LogCapture log;
        c.reachCallback();
        const std::string text = log.Take();
        EXPECT_EQ(nestedResult, enPlmTaskRun);
        EXPECT_EQ(nestedCalls, 1) << "the refused step called back";
        EXPECT_EQ(text.find(LogLine::kTaskRun), std::string::npos) << text;
    }
}

}  // namespace
