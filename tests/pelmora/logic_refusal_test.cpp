// The logic's exported functions called by a host with records and arguments
// of its own: an act or a model that the logic state cannot hold is refused
// (nothing read through it, nothing written, logged or sent, and 0 returned),
// and the parameter read fills every output it is given and skips a null one.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "feeder.h"
#include "logic.h"
#include "recording_host.h"
#include "test_support.h"

namespace {

// One logic function called on a host's record; the motor correction takes
// the record's act and model as arguments and the unit of act 0.
struct Operation {
    const char* name;
    int32_t (*call)(ST_Logic& record);
};

const Operation kOperations[] = {
    {"LogicValDim", [](ST_Logic& r) { return LogicValDim(r); }},
    {"LogicValAnaHandle", [](ST_Logic& r) { return LogicValAnaHandle(&r); }},
    {"LogicValAnaHandle_MotCol",
     [](ST_Logic& r) {
         return LogicValAnaHandle_MotCol(r.act, r.actUnit[0], enAdjCfg0, enMovClsSmall,
                                         enMovClsSmall, r.fedMod);
     }},
};

// Everything a call can leave behind.
struct Trace {
    int32_t result = 0;
    std::string log;
    std::vector<int32_t> statuses;
    size_t commands = 0;
    bool storeChanged = false;
    bool recordChanged = false;
    bool logicChanged = false;

    bool Empty() const {
        return log.empty() && statuses.empty() && commands == 0 && !storeChanged &&
               !recordChanged && !logicChanged;
    }
};

Trace CallAndTrace(const Operation& op, ST_Logic& record) {
    static ST_VoiMotActMag tables[kFedModelNum];
    static unsigned char recordBytes[sizeof(ST_Logic)];
    static unsigned char logicBytes[sizeof(ST_Logic)];
    std::memcpy(tables, stVoiMotActMag, sizeof tables);
    std::memcpy(recordBytes, &record, sizeof recordBytes);
    std::memcpy(logicBytes, &stLogic, sizeof logicBytes);
    RecordingHost::ClearReceived();

    Trace trace;
    LogCapture log;
    trace.result = op.call(record);
    trace.log = log.Take();
    trace.statuses = RecordingHost::statuses;
    trace.commands = RecordingHost::commands.size();
    trace.storeChanged = std::memcmp(tables, stVoiMotActMag, sizeof tables) != 0;
    trace.recordChanged = std::memcmp(recordBytes, &record, sizeof recordBytes) != 0;
    trace.logicChanged = std::memcmp(logicBytes, &stLogic, sizeof logicBytes) != 0;
    return trace;
}

// A host's record built from a started tuning (act 0, model 240), holding a
// sample that each function would act on: adjusting, the part in the centre
// (no target of act 0) after an unwanted movement, so a decision sends status
// 1 and corrects the motors, and a classification changes the block.
class HostRecord : public testing::Test {
protected:
    void SetUp() override {
        RecordingHost::Reset();
        ASSERT_EQ(RecordingHost::Start(enFedMod240, enFedAct0), 1);
        record_ = stLogic;
        record_.adj.adjSta = enLogicAdjIng;
        record_.mate.mateInf.x = 100.0f;
        record_.mate.mateInf.y = 70.0f;
        record_.mate.mateInf.dx = -20.0f;
        record_.mate.mateInf.dy = 0.0f;
        record_.area = enMatePosAreaCentre;
        record_.movX = ST_MateMov{kMovDirNeg, enMovClsLarge};
        record_.movY = ST_MateMov{kMovDirStill, enMovClsSmall};
    }

    ST_Logic record_;
};

TEST_F(HostRecord, ActOrModelWithoutARowIsRefusedAndLeavesNoTrace) {
    // Each side of both tables, the values a careless host computes, and
    // values that would reach far outside the library as indexes.
    const int32_t badActs[] = {11, -1, 40, -3, 1000000, -1000000, INT32_MIN, INT32_MAX};
    const int32_t badModels[] = {3, -1, 5, 1000000, -1000000, INT32_MIN};
    struct Case {
        int32_t act;
        int32_t model;
    };
    std::vector<Case> cases;
    for (int32_t act : badActs) {
        cases.push_back({act, enFedMod240});
        cases.push_back({act, enFedModNone});
    }
    for (int32_t model : badModels) cases.push_back({enFedAct0, model});

    for (const Operation& op : kOperations) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << op.name << " act " << c.act << " model " << c.model);
            record_.act = static_cast<EN_FeederAct>(c.act);
            record_.fedMod = static_cast<EN_FeederModel>(c.model);
            const Trace trace = CallAndTrace(op, record_);
            EXPECT_EQ(trace.result, 0);
            EXPECT_TRUE(trace.Empty()) << trace.log;
        }
    }
}

// Guards the refusal test against a record that no function would act on:
// with an act and a model the logic can hold, the no-model value 4 among
// them, each call leaves a trace.
TEST_F(HostRecord, ActAndModelTheLogicCanHoldAreTakenUp) {
    for (const Operation& op : kOperations) {
        for (int32_t model : {enFedMod240, enFedMod380, enFedMod530, enFedModNone}) {
            SCOPED_TRACE(testing::Message() << op.name << " model " << model);
            SetUp();
            record_.act = enFedAct0;
            record_.fedMod = static_cast<EN_FeederModel>(model);
            const Trace trace = CallAndTrace(op, record_);
            EXPECT_FALSE(trace.result == 0 && trace.Empty());
        }
    }
}

TEST(ParamRead, NullOutputsAreSkippedAndTheOthersFilled) {
    RecordingHost::Reset();
    ASSERT_EQ(RecordingHost::Start(enFedMod380, enFedAct2), 1);
    ASSERT_EQ(LogicParamSet(40, 60, 50, 70, 450), 0);
    const uint16_t expected[5] = {40, 60, 50, 70, 450};
    constexpr uint16_t kUnwritten = 0xBEEF;

    // One output missing at a time, then all five.
    for (int missing = 0; missing <= 5; ++missing) {
        SCOPED_TRACE(testing::Message() << "missing output " << missing);
        uint16_t words[5];
        uint16_t* outputs[5];
        for (int i = 0; i < 5; ++i) {
            words[i] = kUnwritten;
            outputs[i] = (i == missing || missing == 5) ? nullptr : &words[i];
        }
        EXPECT_EQ(LogicParamRe(outputs[0], outputs[1], outputs[2], outputs[3], outputs[4]), 0);
        for (int i = 0; i < 5; ++i) {
            const bool given = outputs[i] != nullptr;
            EXPECT_EQ(words[i], given ? expected[i] : kUnwritten) << "output " << i;
        }
    }
}

}  // namespace
