// Runs the README's Pelmora sample as it stands against the built library:
// Tune() must drive a tuning of act 0 on model 240 through verification to
// the finished task, with a simulated feeder behind the host functions.
//
// The simulated feeder: a part lies at (60, 80), outside act 0's target
// (x >= 130). Every feeder command pushes it along X by 8 units per 300 ms of
// run time, the way act 0 wants; the vision sees it wherever it is. A part
// that lies in the target when a command comes has been picked, and a new
// one drops at (60, 80) first.
#include <gtest/gtest.h>

#include <vector>

#include "host_functions.h"
#include "pelmora.h"

namespace {

constexpr float kDropX = 60.0f;
constexpr float kPartY = 80.0f;
constexpr float kTargetX = 130.0f;
constexpr float kPushPer300Ms = 8.0f;

float partX = kDropX;
std::vector<uint16_t> runTimes;

}  // namespace

extern "C" int32_t VisionFindPart(float* x, float* y) {
    *x = partX;
    *y = kPartY;
    return 1;
}

extern "C" void FeederVibrate(int32_t act, const uint16_t* param, uint16_t tim) {
    EXPECT_EQ(act, enFedAct0);
    EXPECT_NE(param, nullptr);
    runTimes.push_back(tim);
    if (partX >= kTargetX) partX = kDropX;
    partX += kPushPer300Ms * static_cast<float>(tim) / 300.0f;
}

extern "C" int PartInTarget(void) { return partX >= kTargetX ? 1 : 0; }

TEST(ReadmeSample, TuneRunsToTheFinishedTask) {
    Tune(enFedMod240, enFedAct0);

    // The task has finished: a further step stays finished.
    EXPECT_EQ(PLMTask(), enPlmTaskEnd);
    // Adjusting commands of 300 ms, then one verification of 5000 ms.
    ASSERT_GE(runTimes.size(), 2u);
    EXPECT_EQ(runTimes.back(), 5000);
    for (size_t i = 0; i + 1 < runTimes.size(); ++i) EXPECT_EQ(runTimes[i], 300) << i;
}
