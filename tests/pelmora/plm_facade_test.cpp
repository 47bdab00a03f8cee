// The host facade: what the adapters hand to and take from the host, and
// what the five exports do with their arguments.
#include <cstring>

#include "feeder.h"
#include "logic.h"
#include "plm.h"
#include "recording_host.h"
#include "test_support.h"
#include "vision.h"

namespace {

// Fixture: each test starts with an empty recording host (no commands, statuses, script or hooks).
// Library state is left as the previous test made it, so each test calls PLMInit itself where it
// needs a known state.
class Facade : public testing::Test {
protected:
    void SetUp() override { RecordingHost::Reset(); }
};

// Fills act, all sixteen words and the time with distinct values (act 7, words 100 to 115), so
// that a byte comparison up to pad catches any word the adapter drops or moves. The pad bytes are
// set by the caller so that their zeroing shows.
ST_FedColC CommandWith(uint16_t tim, uint8_t padLow, uint8_t padHigh) {
    ST_FedColC cmd{};
    cmd.act = 7;
    for (int i = 0; i < 16; ++i) cmd.param[i] = static_cast<uint16_t>(100 + i);
    cmd.tim = tim;
    cmd.pad[0] = padLow;
    cmd.pad[1] = padHigh;
    return cmd;
}

TEST_F(Facade, FeederCommandIsLoggedAndReachesTheHostWithZeroPadding) {
    struct Case {
        uint16_t tim;
        const char* line;
    };
    const Case cases[] = {
        {0, "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$Fed Run Tim = 0$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$\n"},
        {300, "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$Fed Run Tim = 300$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$\n"},
        {65535,
         "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$Fed Run Tim = 65535$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$\n"},
    };
    // Started once for all cases; only the received commands are cleared between cases, so each
    // case sees exactly the one command it forwarded.
    RecordingHost::Start(enFedMod240, enFedAct0);
    for (const Case& c : cases) {
        RecordingHost::ClearReceived();
        const ST_FedColC sent = CommandWith(c.tim, 0xAB, 0xCD);
        LogCapture log;
        // The cases cover 0 and 65535, both ends of the 16-bit time, and a value in between; each
        // returns 0 and logs the time in decimal.
        EXPECT_EQ(PlmFedCol(sent), 0);
        EXPECT_EQ(log.Take(), c.line);
        ASSERT_EQ(RecordingHost::commands.size(), 1u);
        const ST_FedColC& got = RecordingHost::commands[0];
        EXPECT_EQ(got.pad[0], 0);
        EXPECT_EQ(got.pad[1], 0);
        // Compares every byte in front of pad. The pad itself is checked separately because it
        // reaches the host as zero, whatever the caller put there.
        EXPECT_EQ(std::memcmp(&got, &sent, offsetof(ST_FedColC, pad)), 0) << "tim " << c.tim;
    }
}

TEST_F(Facade, EmptyHostCallbacksAreSkippedAndTheRunTimeLineStillWritten) {
    // All three host callbacks are null and the start still succeeds.
    ASSERT_EQ(PLMInit(nullptr, nullptr, nullptr, enFedMod240, enFedAct0), 1);

    // With no coordinate callback the adapter returns an invalid sample at the origin.
    const ST_MateInf mate = PlmCoordRe();
    EXPECT_EQ(mate.valid, 0);
    EXPECT_EQ(mate.x, 0.0f);
    EXPECT_EQ(mate.y, 0.0f);
    EXPECT_EQ(PlmLogCol(enLogicAdjIng), 0);

    LogCapture log;
    // The run-time line is written even though there is no host feeder callback to call.
    EXPECT_EQ(PlmFedCol(CommandWith(500, 1, 2)), 0);
    EXPECT_EQ(log.Take(), LogLine::FedRunTim(500));
}

TEST_F(Facade, CoordinateAdapterCopiesOnlyPositionAndValidFlag) {
    RecordingHost::Start(enFedMod240, enFedAct0);
    // A valid flag of 7, not just 1, is passed through unchanged.
    RecordingHost::coords.push_back(ST_MateCoord{12.5f, -3.25f, 7});
    const ST_MateInf mate = PlmCoordRe();
    EXPECT_EQ(mate.x, 12.5f);
    EXPECT_EQ(mate.y, -3.25f);
    EXPECT_EQ(mate.valid, 7);
    // Fields other than position and valid flag come back as zero, whatever the host returned.
    EXPECT_EQ(mate.dx, 0.0f);
    EXPECT_EQ(mate.dy, 0.0f);
    EXPECT_EQ(mate.spare, 0u);
}

TEST_F(Facade, StatusAdapterForwardsTheValue) {
    RecordingHost::Start(enFedMod240, enFedAct0);
    EXPECT_EQ(PlmLogCol(enLogicAdjVerifEnd), 0);
    EXPECT_EQ(RecordingHost::statuses, std::vector<int32_t>{enLogicAdjVerifEnd});
}

TEST_F(Facade, WithoutCoordinateCallbackEveryRunningStepSendsStatusTwo) {
    ASSERT_EQ(PLMInit(nullptr, RecordingHost::FedCol, RecordingHost::Status, enFedMod240,
                      enFedAct0),
              1);
    // Each step is one second later. With no coordinate callback there is never a sample, so every
    // step reports status 2 and no command goes out.
    for (int step = 0; step < 4; ++step) {
        FakeClockAdvanceMs(1000);
        EXPECT_EQ(PLMTask(), kTaskStaRun);
    }
    EXPECT_EQ(RecordingHost::statuses, std::vector<int32_t>(4, enLogicAdjArrive));
    EXPECT_TRUE(RecordingHost::commands.empty());
}

TEST_F(Facade, StartRecordsTheCallbacksAndRegistersTheAdapters) {
    // The host callbacks land in the three host slots, and the library's own callback slots point
    // at the facade adapters.
    EXPECT_EQ(RecordingHost::Start(enFedMod380, enFedAct3), 1);
    EXPECT_EQ(hostCoordRe, &RecordingHost::Coord);
    EXPECT_EQ(hostFedCol, &RecordingHost::FedCol);
    EXPECT_EQ(hostLogCol, &RecordingHost::Status);
    EXPECT_EQ(stVision.coordReCb, &PlmCoordRe);
    EXPECT_EQ(fedColCb, &PlmFedCol);
    EXPECT_EQ(stLogic.adjEndCb, &PlmLogCol);
    // A further start overwrites every slot, an empty one included.
    EXPECT_EQ(PLMInit(nullptr, nullptr, nullptr, enFedMod240, enFedAct0), 1);
    EXPECT_EQ(hostCoordRe, nullptr);
    EXPECT_EQ(hostFedCol, nullptr);
    EXPECT_EQ(hostLogCol, nullptr);
}

// A refused start has already reset the state, loaded all defaults and
// registered the adapters; it only leaves the task state at 0.
TEST_F(Facade, StartWithActOutsideRangeIsRefusedAfterLoadingAndRegistering) {
    // 11 and -1 both lie outside the accepted act range, and each start returns 0.
    for (int32_t act : {11, -1}) {
        LogCapture log;
        EXPECT_EQ(RecordingHost::Start(enFedMod380, act), 0) << act;
        // An accepted start also logs the chosen model twice (see the model test below); a refused
        // one stops after the first line.
        EXPECT_EQ(log.Take(), "Logic Init\n") << act;
        EXPECT_EQ(stLogic.taskSta, kTaskStaIdle);
        // The default act and model are in place, even though act 3 and model 380 were asked for.
        EXPECT_EQ(stLogic.act, enFedAct0);
        EXPECT_EQ(stLogic.fedMod, enFedMod240);
        EXPECT_EQ(stLogic.runTim[1], 500);
        EXPECT_EQ(stLogic.actUnit[8].succNum, 3);
        EXPECT_EQ(FedDuartTimRe(enFedAct8, enFedMod530), 800);
        EXPECT_EQ(stVision.coordReCb, &PlmCoordRe);
        EXPECT_EQ(fedColCb, &PlmFedCol);
        EXPECT_EQ(stLogic.adjEndCb, &PlmLogCol);

        // A step in the idle state still polls the coordinate callback once, and returns idle
        // without sending anything.
        const int callsBefore = RecordingHost::coordCalls;
        EXPECT_EQ(PLMTask(), kTaskStaIdle);
        EXPECT_EQ(RecordingHost::coordCalls, callsBefore + 1);
    }
    EXPECT_TRUE(RecordingHost::statuses.empty());
}

TEST_F(Facade, ModelChoiceIsLoggedAndAnUnknownModelFallsBackTo240) {
    struct Case {
        int32_t model;
        const char* log;
        EN_FeederModel used;
    };
    // Models 1 and 2 are taken as given. Any other value, 3, 4 or -1 here, logs an error with the
    // input and falls back to model 0. Every start returns 1 and the task then runs.
    const Case cases[] = {
        {1, "Logic Init\nFedMod = 1\nFedMod = 1\n", enFedMod380},
        {2, "Logic Init\nFedMod = 2\nFedMod = 2\n", enFedMod530},
        {3, "Logic Init\nFedMod Err , InType = 3\nFedMod = 0\n", enFedMod240},
        {4, "Logic Init\nFedMod Err , InType = 4\nFedMod = 0\n", enFedMod240},
        {-1, "Logic Init\nFedMod Err , InType = -1\nFedMod = 0\n", enFedMod240},
        {0, "Logic Init\nFedMod = 0\nFedMod = 0\n", enFedMod240},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(RecordingHost::Start(c.model, enFedAct3), 1);
        EXPECT_EQ(log.Take(), c.log);
        EXPECT_EQ(stLogic.fedMod, c.used) << c.model;
        EXPECT_EQ(PLMTask(), kTaskStaRun);
    }
}

TEST_F(Facade, TaskBeforeAnyStartOnlyWritesItsLine) {
    LogCapture log;
    // Returns idle and writes only the task-run line; both vanish fields read 0.
    EXPECT_EQ(PLMTask(), kTaskStaIdle);
    EXPECT_EQ(log.Take(), LogLine::kTaskRun);
    EXPECT_EQ(stLogic.adj.vanishCnt, 0);
    EXPECT_EQ(stLogic.adj.vanishTim, 0);
}

TEST_F(Facade, ParamSetKeepsTheLow16BitsOfEachArgument) {
    struct Case {
        int32_t arg;
        uint16_t passed;
    };
    // Only the low 16 bits are kept: 70000 = 65536 + 4464 gives 4464; -1 gives 65535; 65536 gives
    // 0; -65535 is 0xFFFF0001 in two's complement, which gives 1.
    const Case cases[] = {{70000, 4464}, {-1, 65535}, {65536, 0}, {-65535, 1}, {450, 450}};
    RecordingHost::Start(enFedMod240, enFedAct0);
    for (const Case& c : cases) {
        // The same value goes to all five arguments, so each word must be cut the same way.
        EXPECT_EQ(PLMLogicParamSet(c.arg, c.arg, c.arg, c.arg, c.arg), 0);
        EXPECT_EQ(ParamWords(PLMLogicParamRe()), std::vector<int>(5, c.passed)) << c.arg;
    }
}

TEST_F(Facade, ParamReadFillsTheFiveWordsInOrder) {
    RecordingHost::Start(enFedMod380, enFedAct1);
    PLMLogicParamSet(40, 60, 50, 70, 450);
    const ST_LogicParam got = PLMLogicParamRe();
#if !defined(_WIN32)
    // Linux returns the record in registers, with the leading field zero. On
    // Windows it comes back through the caller's buffer, whose leading field
    // the library leaves as it was (checked by the Windows host tests).
    EXPECT_EQ(got.lead, 0);
#endif
    // The words come back in the order of the setter's arguments: amplitude start, amplitude
    // maximum, frequency start, frequency maximum, run time.
    EXPECT_EQ(ParamWords(got), (std::vector<int>{40, 60, 50, 70, 450}));
}

TEST_F(Facade, UnknownCommandChangesNothing) {
    RecordingHost::Start(enFedMod240, enFedAct0);
    // Command 4 is refused just like 5, -1 and 1000: nothing is logged, the task keeps running and
    // the adjustment stays in its initial state.
    for (int32_t cmd : {5, -1, 4, 1000}) {
        LogCapture log;
        EXPECT_EQ(PLMLogicStaCol(cmd), 0);
        EXPECT_EQ(log.Take(), "");
        EXPECT_EQ(stLogic.taskSta, kTaskStaRun);
        EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjInit);
    }
}

TEST_F(Facade, NoHostCallbackRunsOutsideTheTaskStep) {
    RecordingHost::Start(enFedMod240, enFedAct0);
    stLogic.adj.adjSta = enLogicAdjVerifEnd;  // so that a restart corrects the motors
    PLMLogicStaCol(1);
    PLMLogicStaCol(2);
    PLMLogicParamSet(40, 60, 50, 70, 450);
    PLMLogicParamRe();
    // A second start, on another act, also calls no host callback.
    RecordingHost::Start(enFedMod240, enFedAct1);
    EXPECT_EQ(RecordingHost::coordCalls, 0);
    EXPECT_TRUE(RecordingHost::commands.empty());
    EXPECT_TRUE(RecordingHost::statuses.empty());
}

}  // namespace
