// The adjustment decision: its four cases, the adjust counter, the status
// values and their timing, the wanted-movement test, the motor correction
// with the store's fall-back (the odometer) and the log of each call.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "logic.h"
#include "test_support.h"

namespace {

// The separator line: 111 asterisks and a newline.
const std::string kSep = std::string(111, '*') + "\n";

// A unit shaped like act 0: target is the high-X band (areas 5, 6, 7), wanted
// is X positive with Y still, motors 2 and 3 run on worktype 0.
ST_ActManageUnit StraightUnit() {
    // Value-initialised, so every field not set below is zero.
    ST_ActManageUnit unit{};
    // With succNum 6, an arrival at 5 or more succeeds. With motAdjBelow 4, motors are corrected
    // only once an unwanted movement lowers the counter below 4.
    unit.succNum = 6;
    unit.adjNumMax = 8;
    unit.motAdjBelow = 4;
    unit.adjNumDec = 1;
    unit.wt1AmpOwn = 0;
    const EN_AdjConfigSta posCfg[kLogicAreaNum] = {enAdjCfg0, enAdjCfg0, enAdjCfg0,
                                                   enAdjCfg0, enAdjCfg0, enAdjCfg2,
                                                   enAdjCfg2, enAdjCfg2, enAdjCfg0};
    for (int i = 0; i < kLogicAreaNum; ++i) unit.posCfg[i] = posCfg[i];
    unit.motCfg[2] = enAdjCfg2;
    unit.motCfg[3] = enAdjCfg2;
    unit.moveRel = enAnaHanBoth;
    unit.cfgByMoveX[kMovDirPos] = enAdjCfg2;
    unit.cfgByMoveY[kMovDirStill] = enAdjCfg2;
    // Rows per model: frequency, worktype-0 amplitude, worktype-1 own
    // amplitude, frequency after a large movement, two unused entries.
    const uint8_t steps[kFedModelNum][kLogicAdjStepNum] = {
        {1, 3, 1, 3, 5, 1}, {2, 4, 6, 5, 5, 1}, {1, 2, 1, 1, 2, 1}};
    // Copied element by element into the unit's step table.
    for (int m = 0; m < kFedModelNum; ++m) {
        for (int e = 0; e < kLogicAdjStepNum; ++e) unit.adjStep[m][e] = steps[m][e];
    }
    return unit;
}

// A unit shaped like the corner act 1: target area 7, wanted X positive and
// Y positive (marked with 1), motor 0 on worktype 1 with its own amplitude
// step, motor 2 on worktype 0.
ST_ActManageUnit CornerUnit() {
    // Keeps the straight unit's counters and steps, so the corner differs only in its target, its
    // motors, its Y classes and the own-amplitude flag.
    ST_ActManageUnit unit = StraightUnit();
    unit.wt1AmpOwn = 1;
    for (EN_AdjConfigSta& c : unit.posCfg) c = enAdjCfg0;
    unit.posCfg[7] = enAdjCfg2;
    for (EN_AdjConfigSta& c : unit.motCfg) c = enAdjCfg0;
    unit.motCfg[0] = enAdjCfg1;
    unit.motCfg[2] = enAdjCfg2;
    for (EN_AdjConfigSta& c : unit.cfgByMoveY) c = enAdjCfg0;
    unit.cfgByMoveY[kMovDirPos] = enAdjCfg1;
    return unit;
}

// Writes the init, minimum and maximum words of one parameter for the given act, worktype and
// model into the parameter store.
void SetRange(EN_FeederAct act, EN_FeederMotParam param, EN_FedMotWorkType wt, uint16_t init,
              uint16_t min, uint16_t max, EN_FeederModel model = enFedMod240) {
    FedParamSet(act, param, wt, enParamScopeInit, init, model);
    FedParamSet(act, param, wt, enParamScopeMin, min, model);
    FedParamSet(act, param, wt, enParamScopeMax, max, model);
}

// Reads back a motor's current word for the given act and model. The defaults, act 0 and model
// 240, match the fixture.
uint16_t Word(EN_FeederVoiMot motor, EN_FeederMotParam param, EN_FeederAct act = enFedAct0,
              EN_FeederModel model = enFedMod240) {
    return FedVibrAdjRe(act, motor, param, model);
}

// Adds the newline back to each line, so a line compares equal to kSep, and a last line without a
// newline gets one too.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line + "\n");
    return lines;
}

// Checks the frame of one decision's log (leading separator, status block of
// a separator, seven value lines and a separator) and returns the case's lines.
std::string CaseLines(const std::string& log) {
    const std::vector<std::string> lines = Lines(log);
    const size_t n = lines.size();
    if (n < 10) {
        ADD_FAILURE() << "too short a log:\n" << log;
        return "";
    }
    EXPECT_EQ(lines[0], kSep);
    EXPECT_EQ(lines[n - 9], kSep);
    EXPECT_EQ(lines[n - 1], kSep);
    const char* const valuePrefixes[] = {"MateSta      : ", "Mate Area    : ", "Mate Pos     : ",
                                         "Mate DispPos : ", "Adj Num      : ", "Mot Amp      : ",
                                         "Mot Fre      : "};
    for (int i = 0; i < 7; ++i) {
        // rfind with position 0 only matches at the start, so this checks that the line begins
        // with the prefix.
        EXPECT_EQ(lines[n - 8 + i].rfind(valuePrefixes[i], 0), 0u) << lines[n - 8 + i];
    }
    std::string caseText;
    for (size_t i = 1; i + 9 < n; ++i) {
        EXPECT_NE(lines[i], kSep);
        caseText += lines[i];
    }
    return caseText;
}

// What the status function saw when it was called.
struct StatusSeen {
    int sta;
    EN_LogicAdjSta adjSta;
    uint8_t restartCnt;
    uint16_t motor2Fre;
};
// The status function receives only the status, so what it saw is kept in this global vector. The
// fixture clears it.
std::vector<StatusSeen> statusSeen;

// Takes a snapshot when the status goes out. This lets tests see whether adjSta was already
// stored, whether restartCnt was already cleared and whether motor 2's frequency was already
// stepped. It returns 0.
int32_t RecordStatus(EN_LogicAdjSta sta) {
    statusSeen.push_back({sta, stLogic.adj.adjSta, stLogic.adj.restartCnt,
                          FedVibrAdjRe(stLogic.act, enVoiMot2, enMotParamFre, stLogic.fedMod)});
    return 0;
}

// The module's logic state on act 0 / model 240 with the straight unit, and
// store ranges for act 0 (worktype 0) and act 1 (worktype 1 narrower).
class Decide : public testing::Test {
protected:
    // Tests call SetUp again inside loops, so it must rewrite every piece of state a case touches.
    // That includes the store ranges and the loaded motor words.
    void SetUp() override {
        statusSeen.clear();
        stLogic.act = enFedAct0;
        stLogic.fedMod = enFedMod240;
        stLogic.actUnit[0] = StraightUnit();
        stLogic.actUnit[1] = CornerUnit();
        stLogic.adjEndCb = RecordStatus;
        stLogic.adj.adjNum = 0;
        stLogic.adj.restartCnt = 0;
        stLogic.adj.adjSta = enLogicAdjInit;
        stLogic.adj.moveSeen = 0;
        for (EN_FeederAct act : {enFedAct0, enFedAct1}) {
            for (EN_FedMotWorkType wt : {enWorkType0, enWorkType1}) {
                // Amplitude starts at 40 in 0 to 80 and frequency at 70 in 10 to 80, for both acts
                // and both worktypes.
                SetRange(act, enMotParamAmp, wt, 40, 0, 80);
                SetRange(act, enMotParamFre, wt, 70, 10, 80);
            }
        }
        // Act 1's worktype-1 amplitude is narrowed to 3 in 0 to 18, so the corner's own amplitude
        // step can be checked at small values.
        SetRange(enFedAct1, enMotParamAmp, enWorkType1, 3, 0, 18);
        LoadMotor(enFedAct0, enVoiMot2, enWorkType0);
        LoadMotor(enFedAct0, enVoiMot3, enWorkType0);
        LoadMotor(enFedAct1, enVoiMot0, enWorkType1);
        LoadMotor(enFedAct1, enVoiMot2, enWorkType0);
        Place(enMatePosAreaCentre, kMovDirStill, kMovDirStill);
    }

    static void LoadMotor(EN_FeederAct act, EN_FeederVoiMot motor, EN_FedMotWorkType wt) {
        // Afterwards the motor's current words equal the init words set by SetRange, for example
        // frequency 70 and amplitude 40.
        FedParamSetAnewInit(act, motor, wt, enFedMod240);
    }

    // Sets the classification that the decision reads.
    static void Place(EN_MatePosArea area, int32_t dirX, int32_t dirY,
                      EN_UnidRectMovClass clsX = enMovClsSmall,
                      EN_UnidRectMovClass clsY = enMovClsSmall) {
        // The area and the two direction/class pairs are all the decision reads of the
        // classification.
        stLogic.area = area;
        stLogic.movX = ST_MateMov{dirX, clsX};
        stLogic.movY = ST_MateMov{dirY, clsY};
    }

    // Runs one decision and returns its whole log.
    static std::string Decision() {
        // Collects what the module logs during the decision. Take returns that text.
        LogCapture capture;
        EXPECT_EQ(LogicValAnaHandle(&stLogic), 0);
        return capture.Take();
    }
};

TEST_F(Decide, FourCasesMoveStateCounterAndStatus) {
    struct Case {
        const char* name;
        EN_AnaHanStaRel moveRel;
        EN_LogicAdjSta staBefore;
        uint8_t adjNumBefore;
        uint8_t restartBefore;
        EN_MatePosArea area;
        int32_t dirX;
        int32_t dirY;
        EN_LogicAdjSta staAfter;
        uint8_t adjNumAfter;
        uint8_t restartAfter;
        int32_t moveSeenAfter;
        int status;  // -1: none sent
        int freStep;  // change of the corrected motors' frequency
        const char* lines;
    };
    // Area 5 is one of the straight unit's targets. The centre is not.
    const EN_MatePosArea in = enMatePosArea5;
    const EN_MatePosArea out = enMatePosAreaCentre;
    // Directions in this table: 0 is still, 1 positive, 2 negative. Case I: a target area reached
    // while adjusting either succeeds once adjNum is at least succNum-1 (verification wait,
    // counter 0, no status) or counts up and sends status 2. Case II: a target area in any other
    // state resends status 2 and changes nothing else. Case III: leaving the target while
    // adjusting sends status 1 and runs the counter and motor rules. Case IV: leaving it in any
    // other state counts restarts and starts adjusting on the third.
    const Case cases[] = {
        {"I: arrival at succNum-1 succeeds", enAnaHanBoth, enLogicAdjIng, 5, 2, in, 0, 0,
         enLogicAdjVerifWait, 0, 2, 0, -1, 0, "... ... Adj Succ. Verif... ... \n"},
        {"I: arrival at adjNumMax succeeds at once", enAnaHanBoth, enLogicAdjIng, 8, 0, in, 0, 0,
         enLogicAdjVerifWait, 0, 0, 0, -1, 0, "... ... Adj Succ. Verif... ... \n"},
        {"I: arrival two below succNum waits", enAnaHanBoth, enLogicAdjIng, 4, 2, in, 0, 0,
         enLogicAdjArrive, 5, 0, 0, 2, 0, "... ... Arrive ... ... \n"},
        {"I: arrival with the counter at 0", enAnaHanBoth, enLogicAdjIng, 0, 1, in, 1, 0,
         enLogicAdjArrive, 1, 0, 0, 2, 0, "... ... Arrive ... ... \n"},
        {"II: arrival while waiting", enAnaHanBoth, enLogicAdjArrive, 3, 1, in, 1, 0,
         enLogicAdjArrive, 3, 1, 1, 2, 0, "... ... Arrive ... ... \n"},
        {"II: arrival after the start", enAnaHanBoth, enLogicAdjInit, 0, 2, in, 2, 0,
         enLogicAdjInit, 0, 2, 1, 2, 0, "... ... Arrive ... ... \n"},
        {"II: arrival while ready for verification", enAnaHanBoth, enLogicAdjVerifWait, 0, 0,
         in, 0, 0, enLogicAdjVerifWait, 0, 0, 1, 2, 0, "... ... Arrive ... ... \n"},
        {"III: wanted below succNum", enAnaHanBoth, enLogicAdjIng, 2, 1, out, 1, 0,
         enLogicAdjIng, 3, 1, 1, 1, 0, "... ... Adj No... ... \n"},
        {"III: wanted at succNum", enAnaHanBoth, enLogicAdjIng, 6, 0, out, 1, 0, enLogicAdjIng,
         7, 0, 1, 1, 0, "... ... Adj No... ... \n... ... Adj Succ. ... ... \n"},
        {"III: wanted at adjNumMax", enAnaHanBoth, enLogicAdjIng, 8, 0, out, 1, 0,
         enLogicAdjIng, 8, 0, 1, 1, 0, "... ... Adj No... ... \n... ... Adj Succ. ... ... \n"},
        {"III: unwanted at 0 stays 0 and corrects", enAnaHanBoth, enLogicAdjIng, 0, 0, out, 2, 0,
         enLogicAdjIng, 0, 0, 1, 1, 1, "... ... Mot Adj... ... \n"},
        {"III: unwanted lowered below the bound corrects", enAnaHanBoth, enLogicAdjIng, 4, 0,
         out, 2, 0, enLogicAdjIng, 3, 0, 1, 1, 1, "... ... Mot Adj... ... \n"},
        {"III: unwanted lowered to the bound waits", enAnaHanBoth, enLogicAdjIng, 5, 0, out, 2,
         0, enLogicAdjIng, 4, 0, 1, 1, 0, "... ... Mot Adj Wait... ... \n"},
        {"III: X still, Y wanted is unwanted when both must move", enAnaHanBoth, enLogicAdjIng, 2,
         0, out, 0, 0, enLogicAdjIng, 1, 0, 1, 1, 1, "... ... Mot Adj... ... \n"},
        {"III: one wanted axis suffices under moveRel 1", enAnaHanEither, enLogicAdjIng, 2, 0,
         out, 2, 0, enLogicAdjIng, 3, 0, 1, 1, 0, "... ... Adj No... ... \n"},
        {"III: no wanted axis under moveRel 1", enAnaHanEither, enLogicAdjIng, 2, 0, out, 2, 1,
         enLogicAdjIng, 1, 0, 1, 1, 1, "... ... Mot Adj... ... \n"},
        {"IV: first sample outside while waiting", enAnaHanBoth, enLogicAdjArrive, 3, 0, out, 1,
         0, enLogicAdjArrive, 3, 1, 0, -1, 0, "... ... ReStart Config, Wait Num = 1... ... \n"},
        {"IV: second sample outside after the start", enAnaHanBoth, enLogicAdjInit, 0, 1, out, 2,
         1, enLogicAdjInit, 0, 2, 0, -1, 0, "... ... ReStart Config, Wait Num = 2... ... \n"},
        {"IV: third sample outside starts adjusting", enAnaHanBoth, enLogicAdjArrive, 3, 2, out,
         2, 1, enLogicAdjIng, 3, 0, 0, -1, 0, "... ... ReStart ... ... \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A full reset for each case. moveSeen starts at 1 so that the cases which clear it show
        // it.
        SetUp();
        stLogic.actUnit[0].moveRel = c.moveRel;
        stLogic.adj.adjSta = c.staBefore;
        stLogic.adj.adjNum = c.adjNumBefore;
        stLogic.adj.restartCnt = c.restartBefore;
        stLogic.adj.moveSeen = 1;
        Place(c.area, c.dirX, c.dirY);

        const std::string log = Decision();

        EXPECT_EQ(CaseLines(log), c.lines);
        EXPECT_EQ(stLogic.adj.adjSta, c.staAfter);
        EXPECT_EQ(stLogic.adj.adjNum, c.adjNumAfter);
        EXPECT_EQ(stLogic.adj.restartCnt, c.restartAfter);
        EXPECT_EQ(stLogic.adj.moveSeen, c.moveSeenAfter);
        if (c.status < 0) {
            EXPECT_TRUE(statusSeen.empty());
        } else {
            ASSERT_EQ(statusSeen.size(), 1u);
            EXPECT_EQ(statusSeen[0].sta, c.status);
        }
        // Only the straight unit's two motors are checked. A correction steps their frequency by 1
        // and never their amplitude here.
        for (EN_FeederVoiMot motor : {enVoiMot2, enVoiMot3}) {
            EXPECT_EQ(Word(motor, enMotParamFre), 70 + c.freStep);
            EXPECT_EQ(Word(motor, enMotParamAmp), 40);
        }
        // The Adj Num line shows the counter as it stands after the decision.
        EXPECT_NE(log.find("Adj Num      : " + std::to_string(c.adjNumAfter) + " \n"),
                  std::string::npos);
    }
}

// 3 minus 5 stops at 0 rather than wrapping around in the unsigned counter.
TEST_F(Decide, DecrementLargerThanTheCounterStopsAtZero) {
    stLogic.actUnit[0].adjNumDec = 5;
    stLogic.adj.adjSta = enLogicAdjIng;
    stLogic.adj.adjNum = 3;
    Place(enMatePosAreaCentre, kMovDirNeg, kMovDirStill);
    Decision();
    EXPECT_EQ(stLogic.adj.adjNum, 0);
}

// The status function already sees adjSta at Arrive but restartCnt still at 2. The restart count
// reads 0 only after the decision returns.
TEST_F(Decide, ArrivalStoresTheWaitStateBeforeTheStatusAndClearsTheRestartCountAfter) {
    stLogic.adj.adjSta = enLogicAdjIng;
    stLogic.adj.adjNum = 1;
    stLogic.adj.restartCnt = 2;
    Place(enMatePosArea6, kMovDirStill, kMovDirStill);
    Decision();
    ASSERT_EQ(statusSeen.size(), 1u);
    EXPECT_EQ(statusSeen[0].sta, enLogicAdjArrive);
    EXPECT_EQ(statusSeen[0].adjSta, enLogicAdjArrive);
    EXPECT_EQ(statusSeen[0].restartCnt, 2);
    EXPECT_EQ(stLogic.adj.restartCnt, 0);
}

// The function saw frequency 70 during status 1. The word reads 71 afterwards, so the status goes
// out before the correction.
TEST_F(Decide, StatusOneGoesOutBeforeTheMotorsAreCorrected) {
    stLogic.adj.adjSta = enLogicAdjIng;
    Place(enMatePosAreaCentre, kMovDirNeg, kMovDirStill);
    Decision();
    ASSERT_EQ(statusSeen.size(), 1u);
    EXPECT_EQ(statusSeen[0].sta, enLogicAdjIng);
    EXPECT_EQ(statusSeen[0].motor2Fre, 70);
    EXPECT_EQ(Word(enVoiMot2, enMotParamFre), 71);
}

// With no status function the state still changes: adjNum goes from 2 to 3, the state becomes
// Arrive and restartCnt is cleared.
TEST_F(Decide, WithoutAStatusFunctionTheDecisionProceeds) {
    stLogic.adjEndCb = nullptr;
    stLogic.adj.adjSta = enLogicAdjIng;
    stLogic.adj.adjNum = 2;
    stLogic.adj.restartCnt = 1;
    Place(enMatePosArea7, kMovDirStill, kMovDirStill);
    Decision();
    EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjArrive);
    EXPECT_EQ(stLogic.adj.adjNum, 3);
    EXPECT_EQ(stLogic.adj.restartCnt, 0);
}

// Counter 1 minus 1 gives 0, which is below motAdjBelow 4, so the motors are corrected. The
// MateSta line shows the two direction codes, 2 for X negative and 0 for Y still. The centre is
// area 8. Positions print with six decimals. The motor lines list motors 0 to 3; the two never
// loaded read 0, and each line ends with two spaces.
TEST_F(Decide, WritesTheExactLogOfACorrectingCall) {
    stLogic.adj.adjSta = enLogicAdjIng;
    stLogic.adj.adjNum = 1;
    stLogic.mate.mateInf.x = 100.0f;
    stLogic.mate.mateInf.y = 70.5f;
    stLogic.mate.mateInf.dx = -4.0f;
    stLogic.mate.mateInf.dy = 0.25f;
    Place(enMatePosAreaCentre, kMovDirNeg, kMovDirStill);

    EXPECT_EQ(Decision(), kSep +
                              "... ... Mot Adj... ... \n" +
                              kSep +
                              "MateSta      : 2 , 0 \n"
                              "Mate Area    : 8 \n"
                              "Mate Pos     : 100.000000 , 70.500000 \n"
                              "Mate DispPos : -4.000000 , 0.250000 \n"
                              "Adj Num      : 0 \n"
                              "Mot Amp      : 0 , 0 , 40 , 40  \n"
                              "Mot Fre      : 0 , 0 , 71 , 71  \n" +
                              kSep);
}

// X positive is wanted, but Y still is not, because the corner wants Y positive marked 1. So the
// decision sets the amplitude-only flag. Only motor 0, on worktype 1, raises its amplitude, by its
// own step of 1 from 3 to 4.
TEST_F(Decide, CornerActRaisesOnlyTheWorktypeOneAmplitudeWhenOnlyXMovedTheWantedWay) {
    stLogic.act = enFedAct1;
    stLogic.adj.adjSta = enLogicAdjIng;
    Place(enMatePosAreaCentre, kMovDirPos, kMovDirStill);

    EXPECT_EQ(CaseLines(Decision()), "... ... Mot Adj... ... \n");

    // Own worktype-1 amplitude step (entry 2) on motor 0; nothing else moves.
    EXPECT_EQ(Word(enVoiMot0, enMotParamAmp, enFedAct1), 4);
    EXPECT_EQ(Word(enVoiMot0, enMotParamFre, enFedAct1), 70);
    EXPECT_EQ(Word(enVoiMot2, enMotParamAmp, enFedAct1), 40);
    EXPECT_EQ(Word(enVoiMot2, enMotParamFre, enFedAct1), 70);
}

// X moved the wrong way, so the flag stays 0. Every configured motor then takes the regular
// frequency step of 1, and motor 0's amplitude stays 3.
TEST_F(Decide, CornerActCorrectsRegularlyWhenXDidNotMoveTheWantedWay) {
    stLogic.act = enFedAct1;
    stLogic.adj.adjSta = enLogicAdjIng;
    Place(enMatePosAreaCentre, kMovDirNeg, kMovDirPos);
    Decision();
    EXPECT_EQ(Word(enVoiMot0, enMotParamAmp, enFedAct1), 3);
    EXPECT_EQ(Word(enVoiMot0, enMotParamFre, enFedAct1), 71);
    EXPECT_EQ(Word(enVoiMot2, enMotParamFre, enFedAct1), 71);
}

// With the maximum equal to the init, neither frequency nor amplitude can rise. Each of the two
// motors logs one failure line, then the decision logs its own, and the state stays at adjusting.
TEST_F(Decide, TwoMotorsFailingBothStepsAreLoggedAndTheCallerReportsTheFailure) {
    SetRange(enFedAct0, enMotParamFre, enWorkType0, 70, 10, 70);
    SetRange(enFedAct0, enMotParamAmp, enWorkType0, 40, 0, 40);
    stLogic.adj.adjSta = enLogicAdjIng;
    Place(enMatePosAreaCentre, kMovDirNeg, kMovDirStill);

    EXPECT_EQ(CaseLines(Decision()),
              "Act Param Adj Fail,Act: 0 \n"
              "Act Param Adj Fail,Act: 0 \n"
              "... ... Mot Adj Fail... ... \n");
    EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjIng);
}

// A null state returns 0 and logs nothing.
TEST_F(Decide, NullStateIsIgnored) {
    LogCapture capture;
    EXPECT_EQ(LogicValAnaHandle(nullptr), 0);
    EXPECT_EQ(capture.Take(), "");
}

// A host's record may hold an area and direction classes that no
// classification produces: they name no entry of the act's tables, so the
// area is no target and the movement is not wanted.
TEST_F(Decide, AreaAndDirectionsOutsideTheTablesAreNoTargetAndNotWanted) {
    struct Case {
        int32_t area;
        int32_t dirX;
        int32_t dirY;
    };
    const Case cases[] = {
        {9, 4, 4}, {-1, -1, -1}, {1000000, INT32_MIN, INT32_MAX}, {INT32_MIN, 1000000, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "area " << c.area << " dirs " << c.dirX << ", " << c.dirY);
        // Area and directions outside the tables act as an unwanted movement outside the target.
        // The counter at 0 stays 0 and the motors are corrected even under the either-axis rule.
        SetUp();
        stLogic.actUnit[0].moveRel = enAnaHanEither;  // one wanted axis would do
        stLogic.adj.adjSta = enLogicAdjIng;
        Place(static_cast<EN_MatePosArea>(c.area), c.dirX, c.dirY);
        EXPECT_EQ(CaseLines(Decision()), "... ... Mot Adj... ... \n");
        ASSERT_EQ(statusSeen.size(), 1u);
        EXPECT_EQ(statusSeen[0].sta, enLogicAdjIng);
        EXPECT_EQ(Word(enVoiMot2, enMotParamFre), 71);
    }
}

TEST(ArrivalTest, OnlyTargetAreasWithinTheGridCount) {
    const EN_AdjConfigSta posCfg[kLogicAreaNum] = {enAdjCfg2, enAdjCfg1, enAdjCfg0,
                                                   enAdjCfg0, enAdjCfg0, enAdjCfg0,
                                                   enAdjCfg0, enAdjCfg0, enAdjCfg2};
    // Only an entry of 2 counts as arrival. An area outside 0 to 8, or a null table, gives 0.
    EXPECT_EQ(LogicValAnaHandle_ArrPos(enMatePosArea0, posCfg), 1);
    EXPECT_EQ(LogicValAnaHandle_ArrPos(enMatePosArea1, posCfg), 0);  // 1 is no target
    EXPECT_EQ(LogicValAnaHandle_ArrPos(enMatePosArea2, posCfg), 0);
    EXPECT_EQ(LogicValAnaHandle_ArrPos(enMatePosAreaCentre, posCfg), 1);
    for (int32_t area : {9, -1, 1000}) {
        EXPECT_EQ(LogicValAnaHandle_ArrPos(static_cast<EN_MatePosArea>(area), posCfg), 0) << area;
    }
    EXPECT_EQ(LogicValAnaHandle_ArrPos(enMatePosArea0, nullptr), 0);
}

TEST(WantedMovement, BothOrEitherAxisAndTheAmplitudeOnlyFlag) {
    using Y = EN_AdjConfigSta;
    struct Case {
        int32_t cfgX;
        int32_t cfgY;
        Y cfgByMoveY[kLogicDirNum];
        int32_t moveRel;
        int32_t wanted;
        int32_t allAmpUp;  // 7: left untouched
    };
    // Under moveRel 0, wanted needs both cfgX and cfgY at 1 or more. Under any non-zero moveRel,
    // one of them suffices; the comparison is signed, so -1 does not count. When wanted, allAmpUp
    // keeps its marker 7. Otherwise these cases write 1 exactly when cfgX is non-zero and
    // cfgByMoveY holds 1 at class 1 or class 2, and 0 in every other case.
    const Case cases[] = {
        {2, 2, {enAdjCfg2, enAdjCfg0, enAdjCfg0, enAdjCfg0}, 0, 1, 7},
        {1, 1, {enAdjCfg0, enAdjCfg1, enAdjCfg0, enAdjCfg0}, 0, 1, 7},
        {0, 2, {enAdjCfg2, enAdjCfg0, enAdjCfg0, enAdjCfg0}, 0, 0, 0},
        {2, 0, {enAdjCfg2, enAdjCfg0, enAdjCfg0, enAdjCfg0}, 0, 0, 0},
        {2, 0, {enAdjCfg0, enAdjCfg1, enAdjCfg0, enAdjCfg0}, 0, 0, 1},
        {2, 0, {enAdjCfg0, enAdjCfg0, enAdjCfg1, enAdjCfg0}, 0, 0, 1},
        {2, 0, {enAdjCfg1, enAdjCfg0, enAdjCfg0, enAdjCfg1}, 0, 0, 0},  // classes 0, 3 do not mark
        {2, 0, {enAdjCfg0, enAdjCfg2, enAdjCfg0, enAdjCfg0}, 0, 0, 0},  // 2 does not mark
        {0, 0, {enAdjCfg0, enAdjCfg1, enAdjCfg0, enAdjCfg0}, 0, 0, 0},
        {-1, 0, {enAdjCfg0, enAdjCfg1, enAdjCfg0, enAdjCfg0}, 1, 0, 1},  // signed: -1 < 1
        {2, 0, {enAdjCfg0, enAdjCfg0, enAdjCfg0, enAdjCfg0}, 1, 1, 7},
        {0, 1, {enAdjCfg0, enAdjCfg0, enAdjCfg0, enAdjCfg0}, 1, 1, 7},
        {0, 0, {enAdjCfg0, enAdjCfg1, enAdjCfg0, enAdjCfg0}, 1, 0, 0},
        {0, 2, {enAdjCfg0, enAdjCfg0, enAdjCfg0, enAdjCfg0}, 5, 1, 7},  // any non-zero: either
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i);
        // Marker value, so a call that leaves the output alone is visible.
        EN_AdjConfigSta allAmpUp = static_cast<EN_AdjConfigSta>(7);
        EXPECT_EQ(LogicValAnaHandle_MoveRel(static_cast<Y>(c.cfgX), static_cast<Y>(c.cfgY),
                                            c.cfgByMoveY, &allAmpUp,
                                            static_cast<EN_AnaHanStaRel>(c.moveRel)),
                  c.wanted);
        EXPECT_EQ(allAmpUp, c.allAmpUp);
    }
}

// Motor correction on its own, with the unit passed by value.
class MotorCorrection : public Decide {
protected:
    static int32_t Correct(EN_FeederAct act, EN_AdjConfigSta allAmpUp,
                           EN_UnidRectMovClass clsX = enMovClsSmall,
                           EN_UnidRectMovClass clsY = enMovClsSmall,
                           EN_FeederModel model = enFedMod240) {
        // Passes the act's unit from stLogic together with the flag, both movement classes and the
        // model. The result is 1 on success and 0 when a motor failed.
        return LogicValAnaHandle_MotCol(act, stLogic.actUnit[act], allAmpUp, clsX, clsY, model);
    }
};

TEST_F(MotorCorrection, StepsTheFrequencyOfConfiguredMotorsOnly) {
    // Motor 0 is loaded but has config 0 in act 0, so its frequency stays 70. Motor 1 was never
    // loaded and reads 0.
    LoadMotor(enFedAct0, enVoiMot0, enWorkType0);  // loaded, but not configured in the act
    LogCapture capture;
    EXPECT_EQ(Correct(enFedAct0, enAdjCfg0), 1);
    EXPECT_EQ(capture.Take(), "");
    EXPECT_EQ(Word(enVoiMot0, enMotParamFre), 70);
    EXPECT_EQ(Word(enVoiMot1, enMotParamFre), 0);
    EXPECT_EQ(Word(enVoiMot2, enMotParamFre), 71);
    EXPECT_EQ(Word(enVoiMot3, enMotParamFre), 71);
    EXPECT_EQ(Word(enVoiMot2, enMotParamAmp), 40);
}

TEST_F(MotorCorrection, LargeMovementOnEitherAxisTakesTheOtherFrequencyStep) {
    struct Case {
        EN_UnidRectMovClass clsX;
        EN_UnidRectMovClass clsY;
        int fre;
    };
    // A large class on either axis swaps row 0's frequency step of 1 (entry 0) for 3 (entry 3), so
    // 70 becomes 73.
    const Case cases[] = {{enMovClsSmall, enMovClsSmall, 71},
                          {enMovClsLarge, enMovClsSmall, 73},
                          {enMovClsSmall, enMovClsLarge, 73},
                          {enMovClsLarge, enMovClsLarge, 73}};
    for (const Case& c : cases) {
        // Reloading resets the frequency to 70 before each case.
        LoadMotor(enFedAct0, enVoiMot2, enWorkType0);
        Correct(enFedAct0, enAdjCfg0, c.clsX, c.clsY);
        EXPECT_EQ(Word(enVoiMot2, enMotParamFre), c.fre) << c.clsX << " " << c.clsY;
        EXPECT_EQ(Word(enVoiMot2, enMotParamAmp), 40);
    }
}

TEST_F(MotorCorrection, StepsComeFromTheRowOfTheGivenModel) {
    // Model 380's row has frequency steps 2 and 5, so 20 becomes 22 and then 27. The store keeps
    // its words per model, so model 240 stays at 70.
    SetRange(enFedAct0, enMotParamFre, enWorkType0, 20, 10, 30, enFedMod380);
    FedParamSetAnewInit(enFedAct0, enVoiMot2, enWorkType0, enFedMod380);
    Correct(enFedAct0, enAdjCfg0, enMovClsSmall, enMovClsSmall, enFedMod380);
    EXPECT_EQ(Word(enVoiMot2, enMotParamFre, enFedAct0, enFedMod380), 22);
    Correct(enFedAct0, enAdjCfg0, enMovClsLarge, enMovClsSmall, enFedMod380);
    EXPECT_EQ(Word(enVoiMot2, enMotParamFre, enFedAct0, enFedMod380), 27);
    EXPECT_EQ(Word(enVoiMot2, enMotParamFre), 70);  // model 240 untouched
}

TEST_F(MotorCorrection, FrequencyAndAmplitudeAdvanceLikeAnOdometer) {
    SetRange(enFedAct0, enMotParamFre, enWorkType0, 70, 10, 72);
    SetRange(enFedAct0, enMotParamAmp, enWorkType0, 40, 0, 43);
    // Only motor 2 stays configured, so each correction is traced on a single motor.
    stLogic.actUnit[0].motCfg[3] = enAdjCfg0;
    struct Step {
        int fre;
        int amp;
        int32_t result;
        const char* log;
    };
    // The frequency steps 70, 71, 72 up to its maximum of 72. The next step would pass 72, so it
    // returns to init 70 and the amplitude rises by 3, from 40 to 43. When both would pass their
    // maxima, both return to init, the call returns 0 and logs one failure. Counting then starts
    // again.
    const Step steps[] = {
        {71, 40, 1, ""},
        {72, 40, 1, ""},                               // one below the maximum: frequency only
        {70, 43, 1, ""},                               // past it: back to init, amplitude up
        {71, 43, 1, ""},
        {72, 43, 1, ""},
        {70, 40, 0, "Act Param Adj Fail,Act: 0 \n"},  // both past: both at init
        {71, 40, 1, ""},
    };
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
        SCOPED_TRACE(testing::Message() << "correction " << i + 1);
        LogCapture capture;
        EXPECT_EQ(Correct(enFedAct0, enAdjCfg0), steps[i].result);
        EXPECT_EQ(capture.Take(), steps[i].log);
        EXPECT_EQ(Word(enVoiMot2, enMotParamFre), steps[i].fre);
        EXPECT_EQ(Word(enVoiMot2, enMotParamAmp), steps[i].amp);
    }
}

TEST_F(MotorCorrection, FailureOfOneMotorStillStepsTheOthers) {
    // Motor 2 cannot step in either parameter. Motor 3, on worktype 1 with frequency 50 in 10 to
    // 80, still steps to 51.
    SetRange(enFedAct0, enMotParamFre, enWorkType0, 70, 10, 70);
    SetRange(enFedAct0, enMotParamAmp, enWorkType0, 40, 0, 40);
    SetRange(enFedAct0, enMotParamFre, enWorkType1, 50, 10, 80);
    stLogic.actUnit[0].motCfg[3] = enAdjCfg1;
    FedParamSetAnewInit(enFedAct0, enVoiMot3, enWorkType1, enFedMod240);
    LogCapture capture;
    EXPECT_EQ(Correct(enFedAct0, enAdjCfg0), 0);
    EXPECT_EQ(capture.Take(), "Act Param Adj Fail,Act: 0 \n");
    EXPECT_EQ(Word(enVoiMot3, enMotParamFre), 51);
}

TEST_F(MotorCorrection, WorktypeOneAmplitudeStepDependsOnTheOwnFlag) {
    // The worktype-1 frequency sits at its maximum of 80, so each correction must go to the
    // amplitude. A flag of exactly 1 takes the own step, entry 2: 3 becomes 4. A flag of 0 or 2
    // takes the regular step, entry 1: 3 becomes 6.
    SetRange(enFedAct1, enMotParamFre, enWorkType1, 80, 10, 80);  // the amplitude must step
    struct Case {
        int32_t wt1AmpOwn;
        int amp;
    };
    for (const Case& c : {Case{1, 4}, Case{0, 6}, Case{2, 6}}) {
        stLogic.actUnit[1].wt1AmpOwn = c.wt1AmpOwn;
        LoadMotor(enFedAct1, enVoiMot0, enWorkType1);
        Correct(enFedAct1, enAdjCfg0);
        EXPECT_EQ(Word(enVoiMot0, enMotParamAmp, enFedAct1), c.amp) << "wt1AmpOwn " << c.wt1AmpOwn;
    }
}

TEST_F(MotorCorrection, AmplitudeOnlyReportsTheLastSteppedMotor) {
    // Motors 0 and 3 on worktype 1 (amplitude 3 / 0 / 18, own step 1).
    stLogic.actUnit[1].motCfg[3] = enAdjCfg1;
    LoadMotor(enFedAct1, enVoiMot3, enWorkType1);
    // Raises the motor's amplitude by whatever is missing to reach the maximum of 18.
    const auto raiseToMax = [](EN_FeederVoiMot motor) {
        const uint16_t amp = Word(motor, enMotParamAmp, enFedAct1);
        FedVibrAdj(enFedAct1, motor, enWorkType1, enMotParamAmp, enParamAdjInc,
                   static_cast<uint16_t>(18 - amp), enFedMod240);
    };

    // Motor 0 at 18 fails and returns to its init of 3 without a log line, and motor 3 steps from
    // 3 to 4. The result follows the last motor in order, so it is 1.
    raiseToMax(enVoiMot0);  // the first motor fails, the last one steps
    LogCapture capture;
    EXPECT_EQ(Correct(enFedAct1, enAdjCfg1), 1);
    EXPECT_EQ(capture.Take(), "");
    EXPECT_EQ(Word(enVoiMot0, enMotParamAmp, enFedAct1), 3);
    EXPECT_EQ(Word(enVoiMot3, enMotParamAmp, enFedAct1), 4);
    EXPECT_EQ(Word(enVoiMot0, enMotParamFre, enFedAct1), 70);
    EXPECT_EQ(Word(enVoiMot3, enMotParamFre, enFedAct1), 70);
    EXPECT_EQ(Word(enVoiMot2, enMotParamAmp, enFedAct1), 40);

    // Now motor 0 steps to 4 and motor 3 fails back to 3, so the result is 0.
    raiseToMax(enVoiMot3);  // the first motor steps, the last one fails
    EXPECT_EQ(Correct(enFedAct1, enAdjCfg1), 0);
    EXPECT_EQ(Word(enVoiMot0, enMotParamAmp, enFedAct1), 4);
    EXPECT_EQ(Word(enVoiMot3, enMotParamAmp, enFedAct1), 3);
}

TEST_F(MotorCorrection, NoMotorForTheBranchChangesNothingAndSucceeds) {
    // Without a worktype-1 motor the amplitude-only branch has nothing to step. Without any
    // configured motor the regular branch has nothing either. Both return 1.
    stLogic.actUnit[1].motCfg[0] = enAdjCfg0;  // as after the feeder compensation
    EXPECT_EQ(Correct(enFedAct1, enAdjCfg1), 1);
    for (EN_AdjConfigSta& c : stLogic.actUnit[0].motCfg) c = enAdjCfg0;
    EXPECT_EQ(Correct(enFedAct0, enAdjCfg0), 1);
    EXPECT_EQ(Word(enVoiMot2, enMotParamFre), 70);
    EXPECT_EQ(Word(enVoiMot2, enMotParamAmp, enFedAct1), 40);
}

TEST_F(MotorCorrection, WithoutAModelEveryConfiguredMotorFails) {
    LogCapture capture;
    // Without a model, each of the two configured motors fails, logs a line and keeps its words.
    EXPECT_EQ(Correct(enFedAct0, enAdjCfg0, enMovClsLarge, enMovClsSmall, enFedModNone), 0);
    EXPECT_EQ(capture.Take(), "Act Param Adj Fail,Act: 0 \nAct Param Adj Fail,Act: 0 \n");
    EXPECT_EQ(Word(enVoiMot2, enMotParamFre), 70);
    EXPECT_EQ(Word(enVoiMot2, enMotParamAmp), 40);

    LogCapture quiet;
    // The amplitude-only branch fails without a log line. With no configured motor the call still
    // returns 1.
    EXPECT_EQ(Correct(enFedAct1, enAdjCfg1, enMovClsSmall, enMovClsSmall, enFedModNone), 0);
    stLogic.actUnit[0].motCfg[2] = stLogic.actUnit[0].motCfg[3] = enAdjCfg0;
    EXPECT_EQ(Correct(enFedAct0, enAdjCfg1, enMovClsSmall, enMovClsSmall, enFedModNone), 1);
    EXPECT_EQ(quiet.Take(), "");
    EXPECT_EQ(Word(enVoiMot0, enMotParamAmp, enFedAct1), 3);
}

TEST_F(Decide, WithoutAModelTheStatusBlockShowsZeroWords) {
    // The store is read for the state's model, so the status block shows zero words, and both
    // motors fail to step.
    stLogic.fedMod = enFedModNone;
    stLogic.adj.adjSta = enLogicAdjIng;
    Place(enMatePosAreaCentre, kMovDirNeg, kMovDirStill);
    const std::string log = Decision();
    EXPECT_EQ(CaseLines(log),
              "Act Param Adj Fail,Act: 0 \n"
              "Act Param Adj Fail,Act: 0 \n"
              "... ... Mot Adj Fail... ... \n");
    EXPECT_NE(log.find("Mot Amp      : 0 , 0 , 0 , 0  \nMot Fre      : 0 , 0 , 0 , 0  \n"),
              std::string::npos);
    EXPECT_EQ(Word(enVoiMot2, enMotParamFre), 70);
}

}  // namespace
