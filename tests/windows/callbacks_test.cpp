// The three host callbacks across the DLL boundary, through a short tuning:
// the coordinate callback returns ST_MateCoord by value, the feeder-command
// callback takes ST_FedColC by value, the status callback a 32-bit value.
// Act 3 (targets: the high-Y band) on model 240, with limits set by the host.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "pelmora_dll.h"

namespace {

// What the host's callbacks saw. Plain functions cannot capture, so the
// record is global; each test runs in a process of its own.
struct HostRecord {
    int coordCalls = 0;
    std::vector<ST_FedColC> commands;
    std::vector<int32_t> statuses;
};
HostRecord host;

// A part resting outside the act's targets (middle X, low Y) for five polls,
// then lying in a target area (middle X, high Y); no part afterwards.
const ST_MateCoord kPartPositions[] = {
    {90.0f, 20.0f, 1}, {90.0f, 20.0f, 1}, {90.0f, 20.0f, 1},
    {90.0f, 20.0f, 1}, {90.0f, 20.0f, 1}, {90.0f, 120.0f, 7},
};

ST_MateCoord HostCoordRe() {
    const int poll = host.coordCalls++;
    if (poll < static_cast<int>(sizeof kPartPositions / sizeof kPartPositions[0])) {
        return kPartPositions[poll];
    }
    return ST_MateCoord{0.0f, 0.0f, 0};
}

int32_t HostFedCol(ST_FedColC cmd) {
    host.commands.push_back(cmd);
    return -5;  // ignored by the library
}

int32_t HostAdjEnd(EN_LogicAdjSta sta) {
    host.statuses.push_back(sta);
    return -6;  // ignored by the library
}

constexpr int32_t kAct = 3;
constexpr uint16_t kAmpInit = 45, kAmpMax = 60, kFreInit = 33, kFreMax = 50, kRunTim = 777;
constexpr uint16_t kVerifTim = 5000;  // act 3's verification run

// Act 3 drives motors 0 and 2 on worktype 0: amplitude, frequency, then the
// third (0) and fourth (1) parameter; motors 1 and 3 stay at zero.
std::array<uint16_t, 16> MotorWords(uint16_t amp, uint16_t fre) {
    std::array<uint16_t, 16> words{};
    for (int motor : {0, 2}) {
        words[motor * 4 + 0] = amp;
        words[motor * 4 + 1] = fre;
        words[motor * 4 + 2] = 0;
        words[motor * 4 + 3] = 1;
    }
    return words;
}

std::array<uint16_t, 16> WordsOf(const ST_FedColC& cmd) {
    std::array<uint16_t, 16> words;
    for (int i = 0; i < 16; ++i) words[i] = cmd.param[i];
    return words;
}

TEST(HostCallbacks, ValuesCrossTheBoundaryThroughAShortTuning) {
    PelmoraDll dll;
    ASSERT_TRUE(dll.Loaded());
    ASSERT_EQ(dll.init(HostCoordRe, HostFedCol, HostAdjEnd, 0, kAct), 1);
    ASSERT_EQ(dll.paramSet(kAmpInit, kAmpMax, kFreInit, kFreMax, kRunTim), 0);

    // Poll 1 primes the sample ring; polls 2 to 4 are three samples outside
    // the target, the third starts the adjusting and its feeder command; poll
    // 5 is one more (an unwanted standstill: the frequency steps up); poll 6
    // reaches a target area.
    std::vector<int32_t> taskStates;
    for (int step = 0; step < 6; ++step) taskStates.push_back(dll.task());
    dll.staCol(2);                     // verify
    taskStates.push_back(dll.task());  // the verification command goes out
    taskStates.push_back(dll.task());  // the run ends
    dll.staCol(3);                     // success
    taskStates.push_back(dll.task());

    EXPECT_EQ(taskStates, (std::vector<int32_t>{4, 4, 4, 4, 4, 4, 6, 7, 8}));
    EXPECT_EQ(host.coordCalls, 9);
    // 2: no new sample on the first step; 1: a sample outside the target while
    // adjusting; 2: the arrival; 6: the verification run has ended.
    EXPECT_EQ(host.statuses, (std::vector<int32_t>{2, 1, 2, 6}));

    struct Expected {
        std::array<uint16_t, 16> words;
        uint16_t tim;
    };
    const Expected expected[] = {
        {MotorWords(kAmpInit, kFreInit), kRunTim},
        {MotorWords(kAmpInit, kFreInit + 1), kRunTim},
        {MotorWords(kAmpInit, kFreInit + 1), kVerifTim},
    };
    ASSERT_EQ(host.commands.size(), 3u);
    for (size_t i = 0; i < host.commands.size(); ++i) {
        const ST_FedColC& cmd = host.commands[i];
        SCOPED_TRACE(testing::Message() << "feeder command " << i);
        EXPECT_EQ(cmd.act, kAct);
        EXPECT_EQ(WordsOf(cmd), expected[i].words);
        EXPECT_EQ(cmd.tim, expected[i].tim);
        EXPECT_EQ(cmd.pad[0], 0);
        EXPECT_EQ(cmd.pad[1], 0);
    }
}

}  // namespace
