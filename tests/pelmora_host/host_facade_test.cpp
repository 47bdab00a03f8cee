// A host's view of the shipped library: load libPelmora.so with dlopen, find
// the five plain-name functions and run a short tuning through real callbacks.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <vector>

#include "pelmora.h"

namespace {

using InitFn = int32_t (*)(CoordReFn, FedColFn, AdjEndFn, int32_t, int32_t);
using TaskFn = int32_t (*)();
using StaColFn = int32_t (*)(int32_t);
using ParamSetFn = int32_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t);
using ParamReFn = ST_LogicParam (*)();

// What the host's callbacks saw.
std::vector<ST_MateCoord> script;
size_t nextCoord = 0;
std::vector<ST_FedColC> commands;
std::vector<int32_t> statuses;

ST_MateCoord HostCoord() {
    if (nextCoord < script.size()) return script[nextCoord++];
    return ST_MateCoord{0.0f, 0.0f, 0};
}
int32_t HostFedCol(ST_FedColC cmd) {
    commands.push_back(cmd);
    return 0;
}
int32_t HostStatus(EN_LogicAdjSta sta) {
    statuses.push_back(sta);
    return 0;
}

std::vector<int> ParamWords(const ST_LogicParam& p) {
    return {p.ampInit, p.ampMax, p.freInit, p.freMax, p.runTim};
}

class LoadedLibrary : public testing::Test {
protected:
    void SetUp() override {
        handle_ = dlopen(PELMORA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        init_ = Find<InitFn>("PLMInit");
        task_ = Find<TaskFn>("PLMTask");
        staCol_ = Find<StaColFn>("PLMLogicStaCol");
        paramSet_ = Find<ParamSetFn>("PLMLogicParamSet");
        paramRe_ = Find<ParamReFn>("PLMLogicParamRe");
    }
    void TearDown() override {
        if (handle_ != nullptr) dlclose(handle_);
    }
    template <typename Fn>
    Fn Find(const char* name) {
        void* symbol = dlsym(handle_, name);
        EXPECT_NE(symbol, nullptr) << name;
        return reinterpret_cast<Fn>(symbol);
    }
    // One step whose poll finds the part at (x, y).
    int32_t StepAt(float x, float y) {
        script.push_back(ST_MateCoord{x, y, 1});
        return task_();
    }

    void* handle_ = nullptr;
    InitFn init_ = nullptr;
    TaskFn task_ = nullptr;
    StaColFn staCol_ = nullptr;
    ParamSetFn paramSet_ = nullptr;
    ParamReFn paramRe_ = nullptr;
};

// Act 0 with model 240: the part is to move towards high X (x >= 130).
TEST_F(LoadedLibrary, ShortTuningThroughTheFacade) {
    ASSERT_EQ(init_(HostCoord, HostFedCol, HostStatus, enFedMod240, enFedAct0), 1);

    EXPECT_EQ(ParamWords(paramRe_()), (std::vector<int>{40, 80, 70, 80, 300}));

    EXPECT_EQ(StepAt(70.0f, 70.0f), 4);  // the first sample only primes the ring
    // Three samples outside the target start the adjusting; the third is
    // followed by the first feeder command.
    for (float x : {74.0f, 78.0f, 82.0f}) EXPECT_EQ(StepAt(x, 70.0f), 4);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].act, 0);
    EXPECT_EQ(commands[0].tim, 300);
    EXPECT_EQ(commands[0].pad[0], 0);
    EXPECT_EQ(commands[0].pad[1], 0);
    // Motors 2 and 3 run on worktype 0: amplitude 40, frequency 70, 0, 1.
    const uint16_t words[16] = {0, 0, 0, 0, 0, 0, 0, 0, 40, 70, 0, 1, 40, 70, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(commands[0].param[i], words[i]) << i;

    // Five wanted movements raise the adjust counter, each with status 1 and
    // a feeder command; the arrival then makes the tuning ready.
    statuses.clear();
    for (float x : {86.0f, 90.0f, 94.0f, 98.0f, 102.0f}) EXPECT_EQ(StepAt(x, 70.0f), 4);
    EXPECT_EQ(statuses, std::vector<int32_t>(5, enLogicAdjIng));
    EXPECT_EQ(commands.size(), 6u);
    statuses.clear();
    EXPECT_EQ(StepAt(140.0f, 70.0f), 7);
    EXPECT_EQ(statuses, std::vector<int32_t>{enLogicAdjVerifWait});

    // Verification on the host's order, then its verdict.
    EXPECT_EQ(staCol_(2), 0);
    EXPECT_EQ(task_(), 6);
    ASSERT_EQ(commands.size(), 7u);
    EXPECT_EQ(commands.back().tim, 5000);
    EXPECT_EQ(task_(), 7);
    EXPECT_EQ(statuses.back(), enLogicAdjVerifEnd);
    EXPECT_EQ(staCol_(3), 0);
    EXPECT_EQ(task_(), 8);
    EXPECT_EQ(commands.size(), 7u);
}

TEST_F(LoadedLibrary, ParametersCrossTheBoundaryAsLow16BitWords) {
    ASSERT_EQ(init_(HostCoord, HostFedCol, HostStatus, enFedMod380, enFedAct3), 1);
    EXPECT_EQ(paramSet_(70000, -1, 50, 70, 450), 0);
    EXPECT_EQ(ParamWords(paramRe_()), (std::vector<int>{4464, 65535, 50, 70, 450}));
}

TEST_F(LoadedLibrary, RefusedStartStillPollsTheHost) {
    EXPECT_EQ(task_(), 0);
    EXPECT_EQ(nextCoord, 0u);
    EXPECT_EQ(init_(HostCoord, HostFedCol, HostStatus, enFedMod240, 11), 0);
    EXPECT_EQ(StepAt(1.0f, 2.0f), 0);
    EXPECT_EQ(nextCoord, 1u);
    EXPECT_TRUE(statuses.empty());
}

}  // namespace
