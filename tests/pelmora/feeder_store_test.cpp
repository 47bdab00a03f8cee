// The feeder parameter store: the bounded step, index refusals, the feeder
// command handed to the registered function, the host's range array, what a
// re-initialisation keeps, and the backlight words.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "feeder.h"

namespace {

// Drives the feeder parameter store through its public calls and checks each result against the
// raw model tables in stVoiMotActMag, which the tests read and write directly. Most tests either
// call FeederInit to start from the built-in values or give every table word a distinct value,
// then take a TablesSnapshot and compare it byte for byte afterwards, so any stray write shows.
// Feeder commands are caught by registering RecordCommand, whose counters the FeederStore fixture
// clears before each test. The tables and the registered function are module globals that carry
// over from one test to the next.
constexpr int kTableWords = static_cast<int>(sizeof(ST_VoiMotActMag) / sizeof(uint16_t));

// Views one model's whole table as a flat array of kTableWords 16-bit words; the model index is
// not checked, so callers pass only 0 to kFedModelNum - 1.
uint16_t* TableWords(int model) { return reinterpret_cast<uint16_t*>(&stVoiMotActMag[model]); }

// Gives every word of the three tables a distinct non-zero value, so a read
// from the wrong place or a write anywhere shows up.
void FillTablesWithDistinctWords() {
    for (int model = 0; model < kFedModelNum; ++model) {
        for (int k = 0; k < kTableWords; ++k) {
            // Word k of model m gets m * kTableWords + k + 1, so with kTableWords = 100 model 1
            // word 0 holds 101; the +1 keeps every word non-zero, and the values stay distinct
            // while kFedModelNum * kTableWords is at most 65535.
            TableWords(model)[k] = static_cast<uint16_t>(model * kTableWords + k + 1);
        }
    }
}

// Copies all model tables at construction; Unchanged compares the live tables byte for byte,
// padding included, so one moved word anywhere makes it false.
struct TablesSnapshot {
    ST_VoiMotActMag tabs[kFedModelNum];
    TablesSnapshot() { std::memcpy(tabs, stVoiMotActMag, sizeof(tabs)); }
    bool Unchanged() const { return std::memcmp(tabs, stVoiMotActMag, sizeof(tabs)) == 0; }
};

// The registered feeder-command function records what it receives.
int commandCount;
// Holds the last command by value; the fixture zeroes it before each test.
ST_FedColC lastCommand;
// Returns 0 for every command; the tests look at the count and the copy, not at the return value.
int32_t RecordCommand(ST_FedColC cmd) {
    ++commandCount;
    lastCommand = cmd;
    return 0;
}
int otherCount;
// A second sink with its own counter, used to show that a later registration replaces
// RecordCommand.
int32_t OtherCommandSink(ST_FedColC) {
    ++otherCount;
    return 0;
}

class FeederStore : public testing::Test {
protected:
    // Only the counters and the recorded command are reset here; the tables and the registered
    // function keep whatever earlier tests left.
    void SetUp() override {
        commandCount = 0;
        otherCount = 0;
        std::memset(&lastCommand, 0, sizeof(lastCommand));
    }
};

// Casts a plain integer to an enum so that tests can pass values outside the enumerators, such as
// -1 or 0x12345.
template <typename E>
E As(int32_t value) {
    return static_cast<E>(value);
}

// ---------------------------------------------------------------------------
// The bounded step

TEST(FedVibrAdjValCal, StepsWithinTheRangeAndFallsBackToInitOutsideIt) {
    struct Case {
        const char* what;
        uint16_t word, step;
        ST_VoiMotParamInf range;  // init, min, max
        int32_t dire;
        uint16_t wantWord;
        int32_t wantResult;
    };
    // Read together, the rows pin the rule: direction 0 adds and 1 subtracts, the new word is
    // computed wider than 16 bits and kept only when min <= word <= max, with result 1; otherwise
    // init is stored, even an init above max, and the result is 0. For example 65535 + 1 gives
    // 65536, above max 65535, so 7 is stored. Any other direction leaves the word as it is and
    // reports 1.
    const Case cases[] = {
        {"up to the maximum exactly", 70, 10, {40, 0, 80}, 0, 80, 1},
        {"up past the maximum", 80, 10, {40, 0, 80}, 0, 40, 0},
        {"up by one past the maximum", 80, 1, {40, 0, 80}, 0, 40, 0},
        {"sum does not wrap at 65535", 65535, 1, {7, 0, 65535}, 0, 7, 0},
        {"sum reaching 65535", 65534, 1, {7, 0, 65535}, 0, 65535, 1},
        {"large step does not wrap", 100, 65535, {7, 0, 200}, 0, 7, 0},
        {"step 0 on a word above the maximum", 90, 0, {40, 0, 80}, 0, 40, 0},
        {"step 0 on a word at the maximum", 80, 0, {40, 0, 80}, 0, 80, 1},
        {"fallback stores an init above the maximum", 80, 1, {200, 0, 80}, 0, 200, 0},
        {"down below zero does not wrap", 5, 10, {7, 0, 80}, 1, 7, 0},
        {"down to zero with minimum 0", 10, 10, {7, 0, 80}, 1, 0, 1},
        {"down below the minimum", 12, 3, {40, 10, 80}, 1, 40, 0},
        {"down to the minimum exactly", 13, 3, {40, 10, 80}, 1, 10, 1},
        {"down from a word below the minimum", 5, 0, {40, 10, 80}, 1, 40, 0},
        {"direction 2 changes nothing", 70, 10, {40, 0, 80}, 2, 70, 1},
        {"direction -1 changes nothing", 70, 10, {40, 0, 80}, -1, 70, 1},
        {"direction 2 leaves a word outside the range", 90, 10, {40, 0, 80}, 2, 90, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint16_t word = c.word;
        // Each case steps its own copy of the start word, so cases never feed each other.
        EXPECT_EQ(FedVibrAdj_ValCal(&word, c.step, c.range, As<EN_ParamAdjDire>(c.dire)),
                  c.wantResult);
        EXPECT_EQ(word, c.wantWord);
    }
}

TEST(FedVibrAdjValCal, NullWordIsRefused) {
    // A null word pointer reports 0, the same value as a fallback.
    EXPECT_EQ(FedVibrAdj_ValCal(nullptr, 1, {40, 0, 80}, enParamAdjInc), 0);
}

TEST(FedVibrAdj, StepsTheMotorsWordWithinTheNamedWorktypesRange) {
    // Starts from the built-in tables so that the worktype-1 range set below is the only change.
    FeederInit();
    const EN_FeederAct act = enFedAct3;
    // Worktype 1 gets a range of its own, so the step must be bounded by it.
    FedParamSet(act, enMotParamFre, enWorkType1, enParamScopeInit, 50, enFedMod380);
    FedParamSet(act, enMotParamFre, enWorkType1, enParamScopeMax, 60, enFedMod380);
    // Loads worktype 1's init values into motor 2's four words of act 3, so the frequency word
    // starts at 50.
    ASSERT_EQ(FedParamSetAnewInit(act, enVoiMot2, enWorkType1, enFedMod380), 1);
    const TablesSnapshot before;

    EXPECT_EQ(
        FedVibrAdj(act, enVoiMot2, enWorkType1, enMotParamFre, enParamAdjInc, 10, enFedMod380), 1);
    // 50 + 10 = 60 equals the new maximum, so it is kept and the step reports 1.
    EXPECT_EQ(FedVibrAdjRe(act, enVoiMot2, enMotParamFre, enFedMod380), 60);
    // The next step would pass 60: the word falls back to 50, and the next step starts there.
    EXPECT_EQ(
        FedVibrAdj(act, enVoiMot2, enWorkType1, enMotParamFre, enParamAdjInc, 10, enFedMod380), 0);
    EXPECT_EQ(FedVibrAdjRe(act, enVoiMot2, enMotParamFre, enFedMod380), 50);
    EXPECT_EQ(FedVibrAdj(act, enVoiMot2, enWorkType1, enMotParamFre, enParamAdjInc, 5, enFedMod380),
              1);
    // Stepping 5 from the fallback value 50 gives 55, inside the range, so it is kept.
    EXPECT_EQ(FedVibrAdjRe(act, enVoiMot2, enMotParamFre, enFedMod380), 55);

    // Only that one word moved.
    stVoiMotActMag[enFedMod380].actPar[act].param[2 * kFedParamNum + enMotParamFre] = 50;
    EXPECT_TRUE(before.Unchanged());
}

// ---------------------------------------------------------------------------
// Index refusals

enum IndexKind : unsigned { kAct = 1, kMotor = 2, kParam = 4, kWorkType = 8, kModel = 16 };

// The defaults are valid for every operation; a test replaces one field at a time with a bad
// value.
struct Indexes {
    int32_t act = 4, motor = 1, param = 1, workType = 1, model = 1;
};

// Source for FeederConfig_AM; it is filled with 0xEEEE, so a copy that should not happen shows up
// as changed table words.
uint16_t hostArray[kFedParamInfWords];

// uses is a mask of IndexKind bits naming the indexes the call takes; only bad values of those
// kinds are tried on it.
struct Operation {
    const char* name;
    unsigned uses;
    int32_t (*call)(const Indexes&);
};

// The fixed arguments make a call with valid indexes either return non-zero or change a table
// word, which ValidIndexesReachTheTable relies on.
const Operation kOperations[] = {
    {"FedParamRe", kAct | kParam | kWorkType | kModel,
     [](const Indexes& i) -> int32_t {
         return FedParamRe(As<EN_FeederAct>(i.act), As<EN_FeederMotParam>(i.param),
                           As<EN_FedMotWorkType>(i.workType), enParamScopeMax,
                           As<EN_FeederModel>(i.model));
     }},
    {"FedParamSet", kAct | kParam | kWorkType | kModel,
     [](const Indexes& i) -> int32_t {
         return FedParamSet(As<EN_FeederAct>(i.act), As<EN_FeederMotParam>(i.param),
                            As<EN_FedMotWorkType>(i.workType), enParamScopeMin, 0,
                            As<EN_FeederModel>(i.model));
     }},
    {"FedParamSetAnewInit", kAct | kMotor | kWorkType | kModel,
     [](const Indexes& i) -> int32_t {
         return FedParamSetAnewInit(As<EN_FeederAct>(i.act), As<EN_FeederVoiMot>(i.motor),
                                    As<EN_FedMotWorkType>(i.workType), As<EN_FeederModel>(i.model));
     }},
    {"FedParamSetClearInit", kAct | kMotor | kModel,
     [](const Indexes& i) -> int32_t {
         return FedParamSetClearInit(As<EN_FeederAct>(i.act), As<EN_FeederVoiMot>(i.motor),
                                     As<EN_FeederModel>(i.model));
     }},
    {"FedVibrAdj", kAct | kMotor | kParam | kWorkType | kModel,
     [](const Indexes& i) -> int32_t {
         return FedVibrAdj(As<EN_FeederAct>(i.act), As<EN_FeederVoiMot>(i.motor),
                           As<EN_FedMotWorkType>(i.workType), As<EN_FeederMotParam>(i.param),
                           enParamAdjDec, 1, As<EN_FeederModel>(i.model));
     }},
    {"FedVibrAdjRe", kAct | kMotor | kParam | kModel,
     [](const Indexes& i) -> int32_t {
         return FedVibrAdjRe(As<EN_FeederAct>(i.act), As<EN_FeederVoiMot>(i.motor),
                             As<EN_FeederMotParam>(i.param), As<EN_FeederModel>(i.model));
     }},
    {"FedDuartTimAdj", kAct | kModel,
     [](const Indexes& i) -> int32_t {
         return FedDuartTimAdj(As<EN_FeederAct>(i.act), 9, As<EN_FeederModel>(i.model));
     }},
    {"FedDuartTimRe", kAct | kModel,
     [](const Indexes& i) -> int32_t {
         return FedDuartTimRe(As<EN_FeederAct>(i.act), As<EN_FeederModel>(i.model));
     }},
    {"FedVibEnCol", kAct | kModel,
     [](const Indexes& i) -> int32_t {
         return FedVibEnCol(As<EN_FeederAct>(i.act), 300, As<EN_FeederModel>(i.model));
     }},
    {"FedVibDisCol", kModel,
     [](const Indexes& i) -> int32_t { return FedVibDisCol(As<EN_FeederModel>(i.model)); }},
    {"FedVibStaRe", kModel,
     [](const Indexes& i) -> int32_t { return FedVibStaRe(As<EN_FeederModel>(i.model)); }},
    {"FedBacklightCol", kModel,
     [](const Indexes& i) -> int32_t {
         return FedBacklightCol(enBackLightOn, 5, 0, As<EN_FeederModel>(i.model));
     }},
    {"FedBacklightPWMCol", kModel,
     [](const Indexes& i) -> int32_t {
         return FedBacklightPWMCol(0, As<EN_FeederModel>(i.model));
     }},
    {"FedBacklightStaRe", kModel,
     [](const Indexes& i) -> int32_t { return FedBacklightStaRe(As<EN_FeederModel>(i.model)); }},
    {"FeederConfig_AM", kModel,
     [](const Indexes& i) -> int32_t {
         return FeederConfig_AM(hostArray, As<EN_FeederModel>(i.model));
     }},
};

struct BadIndex {
    const char* what;
    IndexKind kind;
    // Pointer to the Indexes field that receives the bad value.
    int32_t Indexes::*field;
    int32_t value;
};

// Negative values and values above the top index used elsewhere in this file for each kind, plus
// enFedModNone, which names no model table.
const BadIndex kBadIndexes[] = {
    {"act 11", kAct, &Indexes::act, 11},
    {"act -1", kAct, &Indexes::act, -1},
    {"act INT32_MIN", kAct, &Indexes::act, INT32_MIN},
    {"motor 4", kMotor, &Indexes::motor, 4},
    {"motor -1", kMotor, &Indexes::motor, -1},
    {"parameter 4", kParam, &Indexes::param, 4},
    {"parameter -1", kParam, &Indexes::param, -1},
    {"worktype 2", kWorkType, &Indexes::workType, 2},
    {"worktype -1", kWorkType, &Indexes::workType, -1},
    {"model 3", kModel, &Indexes::model, 3},
    {"model 4 (no model)", kModel, &Indexes::model, enFedModNone},
    {"model -1", kModel, &Indexes::model, -1},
};

Indexes With(const BadIndex& bad) {
    Indexes i;
    // Only the chosen field is replaced and the others keep their valid defaults, so a refusal can
    // come only from that index.
    i.*bad.field = bad.value;
    return i;
}

TEST_F(FeederStore, EveryIndexOutsideItsRangeIsRefusedAndTouchesNothing) {
    for (uint16_t& w : hostArray) w = 0xEEEE;
    FillTablesWithDistinctWords();
    FedColRegister(RecordCommand);
    const TablesSnapshot before;

    for (const Operation& op : kOperations) {
        for (const BadIndex& bad : kBadIndexes) {
            // Skips index kinds the operation does not take, for example a bad motor for
            // FedDuartTimAdj.
            if ((op.uses & bad.kind) == 0) continue;
            SCOPED_TRACE(std::string(op.name) + " with " + bad.what);
            // Every refusal returns 0, leaves all tables untouched and sends no command; for
            // FedParamSet and FeederConfig_AM 0 is also the success value, so only the snapshot
            // shows that they refused.
            EXPECT_EQ(op.call(With(bad)), 0);
            EXPECT_TRUE(before.Unchanged());
            EXPECT_EQ(commandCount, 0);
        }
    }
}

// Guards the refusal test against an operation that never does anything: with
// valid indexes each one reads a non-zero word, reports success or writes.
TEST_F(FeederStore, ValidIndexesReachTheTable) {
    for (uint16_t& w : hostArray) w = 0xEEEE;
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        // Refilled for each operation because an earlier one may have written; FedParamSet returns
        // 0 even on success but writes 0 over a non-zero min word, and FeederConfig_AM returns 0
        // but copies 0xEEEE in, so both meet the check through the changed tables.
        FillTablesWithDistinctWords();
        const TablesSnapshot before;
        const int32_t result = op.call(Indexes{});
        EXPECT_TRUE(result != 0 || !before.Unchanged());
    }
}

// ---------------------------------------------------------------------------
// Reading and writing ranges

TEST(FedParam, ReadsAndWritesEachScopeOfTheNamedEntryOnly) {
    FeederInit();
    const EN_FeederAct act = enFedAct9;
    // FedParamSet reports 0 when it stores the value.
    EXPECT_EQ(FedParamSet(act, enMotParam2, enWorkType0, enParamScopeInit, 11, enFedMod530), 0);
    EXPECT_EQ(FedParamSet(act, enMotParam2, enWorkType0, enParamScopeMin, 12, enFedMod530), 0);
    EXPECT_EQ(FedParamSet(act, enMotParam2, enWorkType0, enParamScopeMax, 13, enFedMod530), 0);
    EXPECT_EQ(FedParamRe(act, enMotParam2, enWorkType0, enParamScopeInit, enFedMod530), 11);
    EXPECT_EQ(FedParamRe(act, enMotParam2, enWorkType0, enParamScopeMin, enFedMod530), 12);
    EXPECT_EQ(FedParamRe(act, enMotParam2, enWorkType0, enParamScopeMax, enFedMod530), 13);
    // Entries are indexed [act][parameter][worktype] and hold init, min and max in that order.
    const ST_VoiMotParamInf& entry = stVoiMotActMag[enFedMod530].paramInf[act][enMotParam2][0];
    EXPECT_EQ(entry.init, 11);
    EXPECT_EQ(entry.min, 12);
    EXPECT_EQ(entry.max, 13);
    // The neighbouring worktype and the other models keep their defaults.
    EXPECT_EQ(FedParamRe(act, enMotParam2, enWorkType1, enParamScopeMax, enFedMod530), 180);
    EXPECT_EQ(FedParamRe(act, enMotParam2, enWorkType0, enParamScopeInit, enFedMod380), 180);
}

TEST(FedParam, AnotherScopeReadsZeroAndWritesNothing) {
    FeederInit();
    const TablesSnapshot before;
    // Only scopes 0 to 2, init, min and max, name a field; these three lie outside.
    for (int32_t scope : {3, -1, 100}) {
        SCOPED_TRACE(scope);
        EXPECT_EQ(FedParamRe(enFedAct0, enMotParamAmp, enWorkType0, As<EN_ParamScopeSet>(scope),
                             enFedMod240),
                  0);
        // Because FedParamSet returns 0 on success too, only the snapshot shows that nothing was
        // written.
        EXPECT_EQ(FedParamSet(enFedAct0, enMotParamAmp, enWorkType0, As<EN_ParamScopeSet>(scope),
                              99, enFedMod240),
                  0);
        EXPECT_TRUE(before.Unchanged());
    }
}

TEST(FedParam, ReloadAndClearTouchOnlyTheNamedMotorOfTheNamedAct) {
    // Without FeederInit the distinct words make the expected table exact; want starts as a full
    // copy of model 240's table.
    FillTablesWithDistinctWords();
    const EN_FeederAct act = enFedAct6;
    const EN_FeederModel model = enFedMod240;
    ST_VoiMotActMag want = stVoiMotActMag[model];

    EXPECT_EQ(FedParamSetAnewInit(act, enVoiMot3, enWorkType1, model), 1);
    for (int p = 0; p < kFedParamNum; ++p) {
        // Motor 3's words start at 3 * kFedParamNum; each gets parameter p's worktype-1 init.
        want.actPar[act].param[3 * kFedParamNum + p] = want.paramInf[act][p][1].init;
    }
    EXPECT_EQ(std::memcmp(&want, &stVoiMotActMag[model], sizeof(want)), 0);

    EXPECT_EQ(FedParamSetClearInit(act, enVoiMot1, model), 1);
    // Clearing motor 1 zeroes its four words and nothing else in the model.
    for (int p = 0; p < kFedParamNum; ++p) want.actPar[act].param[1 * kFedParamNum + p] = 0;
    EXPECT_EQ(std::memcmp(&want, &stVoiMotActMag[model], sizeof(want)), 0);
}

TEST(FedDuartTim, SetsAndReadsTheActsVerificationTime) {
    FeederInit();
    EXPECT_EQ(FedDuartTimAdj(enFedAct10, 4321, enFedMod380), 1);
    EXPECT_EQ(FedDuartTimRe(enFedAct10, enFedMod380), 4321);
    // The adjusted time is kept per act and per model: the same act under model 240 and the
    // neighbouring act 9 keep the built-in 1500.
    EXPECT_EQ(FedDuartTimRe(enFedAct10, enFedMod240), 1500);
    EXPECT_EQ(FedDuartTimRe(enFedAct9, enFedMod380), 1500);
}

// ---------------------------------------------------------------------------
// The feeder command

TEST_F(FeederStore, CommandCarriesTheActsWordsMotorByMotorAndZeroPadding) {
    FillTablesWithDistinctWords();
    FedColRegister(RecordCommand);
    const TablesSnapshot before;

    EXPECT_EQ(FedVibEnCol(enFedAct5, 1234, enFedMod380), 1);

    ASSERT_EQ(commandCount, 1);
    // The command is read as raw bytes to check its layout: the act as int32 at offset 0, sixteen
    // words at 4 to 35, the time at 36, and two zero bytes up to the 40-byte size.
    uint8_t bytes[sizeof(ST_FedColC)];
    std::memcpy(bytes, &lastCommand, sizeof(bytes));
    int32_t act;
    std::memcpy(&act, bytes + 0, 4);
    EXPECT_EQ(act, 5);
    for (int motor = 0; motor < kFedMotNum; ++motor) {
        for (int param = 0; param < kFedParamNum; ++param) {
            const int i = motor * kFedParamNum + param;
            uint16_t word;
            std::memcpy(&word, bytes + 4 + 2 * i, 2);
            // Word i = motor * kFedParamNum + param must equal that motor's stored word, so the
            // command copies the act's block motor by motor.
            EXPECT_EQ(word, FedVibrAdjRe(enFedAct5, As<EN_FeederVoiMot>(motor),
                                         As<EN_FeederMotParam>(param), enFedMod380))
                << "word " << i;
        }
    }
    uint16_t tim;
    std::memcpy(&tim, bytes + 36, 2);
    EXPECT_EQ(tim, 1234);
    EXPECT_EQ(bytes[38], 0);
    EXPECT_EQ(bytes[39], 0);
    // Building and sending the command writes nothing to the tables.
    EXPECT_TRUE(before.Unchanged());
}

TEST_F(FeederStore, CommandAfterReloadingOneMotorCarriesItsNewWordsInPlace) {
    FeederInit();
    FedColRegister(RecordCommand);
    const EN_FeederAct act = enFedAct4;
    for (int m = 0; m < kFedMotNum; ++m) {
        // All four motors load worktype 0's inits first, so every word has a known value before
        // motor 2 is reloaded.
        FedParamSetAnewInit(act, As<EN_FeederVoiMot>(m), enWorkType0, enFedMod240);
    }
    const uint16_t wt1Init[kFedParamNum] = {11, 22, 33, 44};
    for (int p = 0; p < kFedParamNum; ++p) {
        FedParamSet(act, As<EN_FeederMotParam>(p), enWorkType1, enParamScopeInit, wt1Init[p],
                    enFedMod240);
    }
    // Only motor 2 is reloaded, from the worktype-1 inits 11, 22, 33 and 44.
    FedParamSetAnewInit(act, enVoiMot2, enWorkType1, enFedMod240);

    FedVibEnCol(act, 500, enFedMod240);

    ASSERT_EQ(commandCount, 1);
    const uint16_t wt0Init[kFedParamNum] = {30, 60, 0, 1};  // act 4 of model 240
    for (int i = 0; i < 16; ++i) {
        // Words 8 to 11 belong to motor 2; i % 4 is the parameter.
        const bool motor2 = i / kFedParamNum == 2;
        EXPECT_EQ(lastCommand.param[i], motor2 ? wt1Init[i % 4] : wt0Init[i % 4]) << "word " << i;
    }
}

TEST_F(FeederStore, CommandGoesOutWithTimeZeroAndAfterVibrationDisable) {
    FeederInit();
    FedColRegister(RecordCommand);
    EXPECT_EQ(FedVibDisCol(enFedMod530), 1);
    // Disabling vibration sets the model's vibDis word to 1.
    EXPECT_EQ(stVoiMotActMag[enFedMod530].vibDis, 1);
    // A disable does not block a later enable: the command is still sent, and the time 0 given
    // here goes out unchanged.
    EXPECT_EQ(FedVibEnCol(enFedAct0, 0, enFedMod530), 1);
    ASSERT_EQ(commandCount, 1);
    EXPECT_EQ(lastCommand.tim, 0);
    EXPECT_EQ(FedVibStaRe(enFedMod530), 0);
}

TEST_F(FeederStore, WithoutARegisteredFunctionTheCommandIsDroppedAndReportsDone) {
    FeederInit();
    const TablesSnapshot before;
    EXPECT_EQ(FedVibEnCol(enFedAct2, 100, enFedMod240), 1);
    EXPECT_TRUE(before.Unchanged());
}

TEST_F(FeederStore, RegisteringNullKeepsThePreviousFunction) {
    EXPECT_EQ(FedColRegister(RecordCommand), 0);
    // FedColRegister reports 0 for null and non-null alike; null leaves RecordCommand registered.
    EXPECT_EQ(FedColRegister(nullptr), 0);
    FedVibEnCol(enFedAct1, 10, enFedMod240);
    EXPECT_EQ(commandCount, 1);

    // A non-null function replaces the previous one, so from here on only otherCount grows.
    EXPECT_EQ(FedColRegister(OtherCommandSink), 0);
    FedVibEnCol(enFedAct1, 10, enFedMod240);
    EXPECT_EQ(commandCount, 1);
    EXPECT_EQ(otherCount, 1);
}

// ---------------------------------------------------------------------------
// The host's range array

TEST(FeederConfigAM, LaysTheHostArrayOverTheRangesWordForWord) {
    FeederInit();
    // Reloads act 7 motor 0 from the built-in inits, so model 530's working words are set before
    // the copy and must come through it unchanged.
    FedParamSetAnewInit(enFedAct7, enVoiMot0, enWorkType0, enFedMod530);
    const ST_VoiMotActMag other0 = stVoiMotActMag[enFedMod240];
    const ST_VoiMotActMag other1 = stVoiMotActMag[enFedMod380];
    ST_VoiMotActMag want = stVoiMotActMag[enFedMod530];

    uint16_t source[kFedParamInfWords];
    // Values 1000 + k let each source word show where it came from.
    for (int k = 0; k < kFedParamInfWords; ++k) source[k] = static_cast<uint16_t>(1000 + k);
    // FeederConfig_AM reports 0 after copying.
    EXPECT_EQ(FeederConfig_AM(source, enFedMod530), 0);

    for (int a = 0; a < kFedActNum; ++a) {
        for (int p = 0; p < kFedParamNum; ++p) {
            for (int w = 0; w < kFedWorkTypeNum; ++w) {
                for (int f = 0; f < 3; ++f) {
                    // Source word 24 * a + 6 * p + 3 * w + f: each act spans 4 parameters x 2
                    // worktypes x 3 fields, so act 1, parameter 2, worktype 1, max (f 2) is word
                    // 24 + 12 + 3 + 2 = 41, holding 1041.
                    EXPECT_EQ(
                        FedParamRe(As<EN_FeederAct>(a), As<EN_FeederMotParam>(p),
                                   As<EN_FedMotWorkType>(w), As<EN_ParamScopeSet>(f), enFedMod530),
                        source[24 * a + 6 * p + 3 * w + f]);
                }
            }
        }
    }
    // Nothing outside the ranges moved: working words, times, the other models.
    std::memcpy(want.paramInf, source, sizeof(source));
    // want is the table from before the copy with only paramInf replaced by the source, so the
    // copy overlays paramInf word for word and nothing else.
    EXPECT_EQ(std::memcmp(&want, &stVoiMotActMag[enFedMod530], sizeof(want)), 0);
    EXPECT_EQ(std::memcmp(&other0, &stVoiMotActMag[enFedMod240], sizeof(other0)), 0);
    EXPECT_EQ(std::memcmp(&other1, &stVoiMotActMag[enFedMod380], sizeof(other1)), 0);
}

TEST(FeederConfigAM, NullSourceChangesNothing) {
    FeederInit();
    const TablesSnapshot before;
    // A null source also reports 0, so only the snapshot tells it apart from a copy.
    EXPECT_EQ(FeederConfig_AM(nullptr, enFedMod240), 0);
    EXPECT_TRUE(before.Unchanged());
}

// ---------------------------------------------------------------------------
// Base initialisation and FeederInit

TEST(FedParamInit, AllThreeNamesWriteTheSameBaseValuesAndNothingElse) {
    // The three model-named functions are held to one expected table.
    int32_t (*const names[])(ST_VoiMotActMag*) = {Fed240ParamInit, Fed380ParamInit,
                                                  Fed530ParamInit};
    for (auto init : names) {
        ST_VoiMotActMag tab;
        // 0x5A everywhere marks the words the functions must leave alone.
        std::memset(&tab, 0x5A, sizeof(tab));
        ST_VoiMotActMag want = tab;
        for (ST_FedActPar& block : want.actPar) {
            std::memset(block.param, 0, sizeof(block.param));
            block.duartTim = 5000;
        }
        const ST_VoiMotParamInf base[kFedParamNum] = {
            {0, 0, 80}, {0, 0, 80}, {0, 0, 359}, {0, 0, 3}};
        for (auto& act : want.paramInf) {
            for (int p = 0; p < kFedParamNum; ++p) act[p][0] = act[p][1] = base[p];
        }
        want.pwmMin = 0;
        want.pwmMax = 100;

        // Each function zeroes every act's working words, sets each time to 5000, writes the same
        // base range into both worktypes of every parameter and sets PWM bounds 0 and 100; every
        // other word, such as the backlight and vibration words, keeps 0x5A, and the result is 1.
        EXPECT_EQ(init(&tab), 1);
        EXPECT_EQ(std::memcmp(&want, &tab, sizeof(tab)), 0);
    }
    EXPECT_EQ(Fed240ParamInit(nullptr), 0);
    EXPECT_EQ(Fed380ParamInit(nullptr), 0);
    EXPECT_EQ(Fed530ParamInit(nullptr), 0);
}

TEST(FeederInit, ARepeatRestoresTheTablesButKeepsBacklightAndVibrationWords) {
    EXPECT_EQ(FeederInit(), 1);
    // Not const, so that the words a repeated FeederInit keeps can be patched into the expected
    // tables below.
    TablesSnapshot first;

    // What a host may change in between.
    FedParamSetAnewInit(enFedAct0, enVoiMot0, enWorkType0, enFedMod240);
    FedVibrAdj(enFedAct0, enVoiMot0, enWorkType0, enMotParamAmp, enParamAdjInc, 5, enFedMod240);
    FedParamSet(enFedAct3, enMotParamFre, enWorkType1, enParamScopeMax, 999, enFedMod380);
    FedDuartTimAdj(enFedAct8, 1, enFedMod530);
    // The ranges, working words, times and PWM bounds changed here are all rebuilt by the second
    // FeederInit.
    std::memset(stVoiMotActMag[enFedMod530].paramInf, 0x33,
                sizeof(stVoiMotActMag[enFedMod530].paramInf));
    FedBacklightCol(As<EN_BackLightSta>(3), 77, 50, enFedMod240);
    FedVibDisCol(enFedMod380);
    stVoiMotActMag[enFedMod530].pwmMin = 7;
    stVoiMotActMag[enFedMod530].pwmMax = 8;
    stVoiMotActMag[enFedMod240].backlightStaRe = 9;
    stVoiMotActMag[enFedMod240].vibSta = 10;

    EXPECT_EQ(FeederInit(), 1);

    // Exactly these six words survive a repeated FeederInit: model 240's three backlight words,
    // its read-back word and vibSta, and model 380's vibDis.
    ST_VoiMotActMag& m240 = first.tabs[enFedMod240];
    m240.backlightSta = 3;
    m240.backlightAux = 77;
    m240.backlightPwm = 50;
    m240.backlightStaRe = 9;
    m240.vibSta = 10;
    first.tabs[enFedMod380].vibDis = 1;
    EXPECT_TRUE(first.Unchanged());
}

TEST(FeederTask, DoesNothingButReportOne) {
    const TablesSnapshot before;
    EXPECT_EQ(FeederTask(), 1);
    EXPECT_TRUE(before.Unchanged());
}

// ---------------------------------------------------------------------------
// Backlight

TEST(FedBacklight, PwmIsStoredOnlyWithinTheBounds) {
    // Before any initialisation both bounds are 0.
    EXPECT_EQ(FedBacklightPWMCol(1, enFedMod240), 1);
    EXPECT_EQ(stVoiMotActMag[enFedMod240].backlightPwm, 0);

    FeederInit();
    struct Case {
        uint16_t pwm;
        uint16_t want;
    };
    // Model 380's bounds after FeederInit are 0 and 100; a refused value leaves the previous
    // case's word, so 101 leaves 100 and 65535 leaves 0, and the order of the cases matters.
    const Case cases[] = {{100, 100}, {101, 100}, {0, 0}, {65535, 0}, {42, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pwm);
        // The call reports 1 whether the value was stored or refused.
        EXPECT_EQ(FedBacklightPWMCol(c.pwm, enFedMod380), 1);
        EXPECT_EQ(stVoiMotActMag[enFedMod380].backlightPwm, c.want);
    }
}

TEST(FedBacklight, StateAndAuxAreStoredEvenWhenThePwmIsRefused) {
    FeederInit();
    FedBacklightPWMCol(20, enFedMod530);
    // State and aux are stored whatever the PWM does; 150 exceeds the bound 100, so the PWM keeps
    // the 20 stored just before.
    EXPECT_EQ(FedBacklightCol(As<EN_BackLightSta>(0x12345), 77, 150, enFedMod530), 1);
    const ST_VoiMotActMag& tab = stVoiMotActMag[enFedMod530];
    EXPECT_EQ(tab.backlightPwm, 20);
    EXPECT_EQ(tab.backlightAux, 77);
    EXPECT_EQ(tab.backlightSta, 0x2345);  // the state's low 16 bits

    // 60 lies within the bounds and replaces 20.
    EXPECT_EQ(FedBacklightCol(enBackLightOff, 1, 60, enFedMod530), 1);
    EXPECT_EQ(tab.backlightPwm, 60);
}

TEST(FedBacklight, ReadingTheStateCopiesTheReadBackWord) {
    FeederInit();
    FedBacklightCol(As<EN_BackLightSta>(3), 0, 0, enFedMod240);
    EXPECT_EQ(FedBacklightStaRe(enFedMod240), 0);
    EXPECT_EQ(stVoiMotActMag[enFedMod240].backlightSta, 0);

    stVoiMotActMag[enFedMod240].backlightStaRe = 6;
    // Reading returns the read-back word and also copies it over the state word, replacing the 3
    // that FedBacklightCol stored.
    EXPECT_EQ(FedBacklightStaRe(enFedMod240), 6);
    EXPECT_EQ(stVoiMotActMag[enFedMod240].backlightSta, 6);
}

}  // namespace
