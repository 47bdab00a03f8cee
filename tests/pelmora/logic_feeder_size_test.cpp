// Feeder compensation (narrowed Y band, worktype-1 motors off) and the model
// detection from a measured feeder size.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "logic.h"
#include "test_support.h"

namespace {

// The NaN cases expect no model, so a size the bound comparisons cannot order has to fall outside
// every box.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Fields run valA, valB, xMin, xMax, yMin, yMax, the order SameBox compares them in. So the 240
// box spans X 100 to 240 and Y 130 to 200, and the 380 box spans X 300 to 350 and Y 200 to 260.
constexpr ST_VisionPixValArea kBox240 = {12, 15, 100, 240, 130, 200};
constexpr ST_VisionPixValArea kBox380 = {20, 40, 300, 350, 200, 260};
// These are put into the vision state before each call, so a size that matches nothing can be seen
// to leave visVal and the box as they were.
constexpr ST_VisionPixValArea kVisionBefore = {1, 2, 3, 4, 5, 6};
constexpr double kVisValBefore = 1234.5;

// Compares the six fields one by one and is true only when every one is equal.
bool SameBox(const ST_VisionPixValArea& a, const ST_VisionPixValArea& b) {
    return a.valA == b.valA && a.valB == b.valB && a.xMin == b.xMin && a.xMax == b.xMax &&
           a.yMin == b.yMin && a.yMax == b.yMax;
}

class ModelDetection : public testing::Test {
protected:
    // Model 530 gets the same box as 380 and the stored model starts at 530. A result of 380
    // therefore comes from the 380 box, and a no-model result shows that the stored 530 was
    // overwritten.
    void SetUp() override {
        stLogic.pixArea[enFedMod240] = kBox240;
        stLogic.pixArea[enFedMod380] = kBox380;
        stLogic.pixArea[enFedMod530] = kBox380;
        stLogic.fedMod = enFedMod530;
        VisionSet(&kVisionBefore, kVisValBefore);
    }
};

TEST_F(ModelDetection, ChoosesTheModelWhoseBoxHoldsTheSizeBoundsIncluded) {
    // This is the smallest float above 240, so the case just past the 240 box's upper X bound
    // shows that 240 itself is inside and anything beyond it is outside.
    const float above240 = std::nextafter(240.0f, 1000.0f);
    struct Case {
        float x;
        float y;
        EN_FeederModel model;
    };
    // Each box bound is tested from both sides. (240, 200) sits on both upper corners of the 240
    // box and matches. (99.9, 150) is just under xMin 100. (350.5, 230) is just past the 380 box's
    // xMax. (320, 199.9) is just under its yMin 200.
    const Case cases[] = {
        {100.0f, 130.0f, enFedMod240}, {240.0f, 200.0f, enFedMod240},
        {170.0f, 165.0f, enFedMod240}, {99.9f, 150.0f, enFedModNone},
        {above240, 150.0f, enFedModNone}, {150.0f, 200.5f, enFedModNone},
        {150.0f, 129.99f, enFedModNone}, {300.0f, 260.0f, enFedMod380},
        {350.0f, 200.0f, enFedMod380}, {350.5f, 230.0f, enFedModNone},
        {320.0f, 199.9f, enFedModNone}, {kNaN, 150.0f, enFedModNone},
        {150.0f, kNaN, enFedModNone}, {kNaN, kNaN, enFedModNone},
        {-INFINITY, 150.0f, enFedModNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        // SetUp runs again for each case because a match changes the stored model and the vision
        // values that the next case checks against.
        SetUp();
        // The callback returns 0 whether or not a box matched.
        EXPECT_EQ(Logic_VisFedModCof_Cb(c.x, c.y), 0);
        EXPECT_EQ(stLogic.fedMod, c.model);
        // On a match, vision takes that model's box and a fixed visVal: 300 for 240, 2000 for 380.
        // On a miss, both keep the values set in SetUp.
        switch (c.model) {
            case enFedMod240:
                EXPECT_EQ(stVision.visVal, 300.0);
                EXPECT_TRUE(SameBox(stVision.pixArea, kBox240));
                break;
            case enFedMod380:
                EXPECT_EQ(stVision.visVal, 2000.0);
                EXPECT_TRUE(SameBox(stVision.pixArea, kBox380));
                break;
            default:
                EXPECT_EQ(stVision.visVal, kVisValBefore);
                EXPECT_TRUE(SameBox(stVision.pixArea, kVisionBefore));
        }
    }
}

TEST_F(ModelDetection, NeverChoosesModel530) {
    // The 530 box now covers (500, 500), which lies outside the 240 and 380 boxes. Only 530 could
    // hold the point, yet the result is no model.
    stLogic.pixArea[enFedMod530] = ST_VisionPixValArea{0, 0, 0, 1000, 0, 1000};
    Logic_VisFedModCof_Cb(500.0f, 500.0f);
    EXPECT_EQ(stLogic.fedMod, enFedModNone);
}

// Sizes print with six decimals. 99.9f shows as 99.900002 because the float nearest 99.9 is
// slightly above it.
TEST_F(ModelDetection, LogsTheSizeWithSixDecimalsAndTheOutcome) {
    struct Case {
        float x;
        float y;
        const char* log;
    };
    const Case cases[] = {
        {123.5f, 150.25f,
         "=======Fed X = 123.500000====== \n=======Fed Y = 150.250000====== \n"
         "=======Fed Mod -> 240====== \n"},
        {300.0f, 260.0f,
         "=======Fed X = 300.000000====== \n=======Fed Y = 260.000000====== \n"
         "=======Fed Mod -> 380====== \n"},
        {99.9f, 150.0f,
         "=======Fed X = 99.900002====== \n=======Fed Y = 150.000000====== \n"
         "=======Fed No Mod====== \n"},
    };
    for (const Case& c : cases) {
        // Output is collected only while the capture exists, and Take returns what was logged
        // during the call.
        LogCapture capture;
        Logic_VisFedModCof_Cb(c.x, c.y);
        EXPECT_EQ(capture.Take(), c.log);
    }
}

// The act, task state, adjustment state and count are set beforehand, along with an init of 30 for
// act 3 on model 380. After 380 is detected, all of them are unchanged and motor 0's word still
// reads 0. Detection stores the model but loads no motor from it.
TEST_F(ModelDetection, StoresOnlyTheModel) {
    stLogic.act = enFedAct3;
    stLogic.taskSta = kTaskStaRun;
    stLogic.adj.adjSta = enLogicAdjIng;
    stLogic.adj.adjNum = 4;
    FedParamSet(enFedAct3, enMotParamAmp, enWorkType0, enParamScopeInit, 30, enFedMod380);
    Logic_VisFedModCof_Cb(300.0f, 260.0f);
    EXPECT_EQ(stLogic.fedMod, enFedMod380);
    EXPECT_EQ(stLogic.act, enFedAct3);
    EXPECT_EQ(stLogic.taskSta, kTaskStaRun);
    EXPECT_EQ(stLogic.adj.adjSta, enLogicAdjIng);
    EXPECT_EQ(stLogic.adj.adjNum, 4);
    EXPECT_EQ(FedVibrAdjRe(enFedAct3, enVoiMot0, enMotParamAmp, enFedMod380), 0);
}

// A corner act (Y positive wanted, marked with 1; motor 0 on worktype 1, motor
// 2 on worktype 0) next to a straight act, with Y bands per model and loaded
// motor words in every model.
class Compensation : public testing::Test {
protected:
    // One Y band per model row: 240 is 55 to 100, 380 is 100 to 120, and 530 is 120 to 180.
    static constexpr float kBands[kFedModelNum][2] = {{55, 100}, {100, 120}, {120, 180}};

    // Both acts are cleared. Every model, parameter and worktype gets init 10+p, and every motor
    // is then reloaded from worktype 0. Afterward every motor word of every model reads 10+p,
    // which is the state MotorWordsLoaded checks for.
    void SetUp() override {
        for (EN_FeederAct act : {enFedAct0, enFedAct1}) {
            ST_ActManageUnit& unit = stLogic.actUnit[act];
            unit = ST_ActManageUnit{};
            for (int m = 0; m < kFedModelNum; ++m) {
                unit.thrY[m].bandLow = kBands[m][0];
                unit.thrY[m].bandHigh = kBands[m][1];
                for (int p = 0; p < kFedParamNum; ++p) {
                    for (int wt = 0; wt < kFedWorkTypeNum; ++wt) {
                        FedParamSet(act, static_cast<EN_FeederMotParam>(p),
                                    static_cast<EN_FedMotWorkType>(wt), enParamScopeInit,
                                    static_cast<uint16_t>(10 + p), static_cast<EN_FeederModel>(m));
                    }
                }
                for (int v = 0; v < kFedMotNum; ++v) {
                    FedParamSetAnewInit(act, static_cast<EN_FeederVoiMot>(v), enWorkType0,
                                        static_cast<EN_FeederModel>(m));
                }
            }
        }
        // actUnit[1] is the corner act and actUnit[0] the straight one; the indices match
        // enFedAct1 and enFedAct0.
        ST_ActManageUnit& corner = stLogic.actUnit[1];
        corner.motCfg[0] = enAdjCfg1;
        corner.motCfg[2] = enAdjCfg2;
        corner.cfgByMoveY[kMovDirPos] = enAdjCfg1;
        ST_ActManageUnit& straight = stLogic.actUnit[0];
        straight.motCfg[2] = straight.motCfg[3] = enAdjCfg2;
        straight.cfgByMoveY[kMovDirStill] = enAdjCfg2;
        stLogic.act = enFedAct1;
        stLogic.fedMod = enFedMod240;
    }

    // True only if every parameter word still equals the 10+p that SetUp loaded.
    static bool MotorWordsLoaded(EN_FeederAct act, EN_FeederVoiMot motor, EN_FeederModel model) {
        for (int p = 0; p < kFedParamNum; ++p) {
            if (FedVibrAdjRe(act, motor, static_cast<EN_FeederMotParam>(p), model) != 10 + p) {
                return false;
            }
        }
        return true;
    }
    // True only if every parameter word is 0, which is what switching the motor off leaves in the
    // current model's row.
    static bool MotorWordsZero(EN_FeederAct act, EN_FeederVoiMot motor, EN_FeederModel model) {
        for (int p = 0; p < kFedParamNum; ++p) {
            if (FedVibrAdjRe(act, motor, static_cast<EN_FeederMotParam>(p), model) != 0) {
                return false;
            }
        }
        return true;
    }
    static void ExpectBands(EN_FeederAct act, EN_FeederModel model, float low, float high) {
        EXPECT_EQ(stLogic.actUnit[act].thrY[model].bandLow, low) << "act " << act << " model " << model;
        EXPECT_EQ(stLogic.actUnit[act].thrY[model].bandHigh, high) << "act " << act << " model " << model;
    }
};
// This gives the static constexpr array storage at namespace scope. Before C++17 that is required
// because the tests index it.
constexpr float Compensation::kBands[kFedModelNum][2];

TEST_F(Compensation, NarrowsTheBandAndSwitchesTheWorktypeOneMotorOffOnce) {
    // One marked class moves each bound inward by 20: low 55+20 = 75 and high 100-20 = 80. The
    // other models' rows and the straight act keep their bands.
    EXPECT_EQ(LogicFedCompDis(), 0);
    ExpectBands(enFedAct1, enFedMod240, 75, 80);
    ExpectBands(enFedAct1, enFedMod380, 100, 120);
    ExpectBands(enFedAct1, enFedMod530, 120, 180);
    ExpectBands(enFedAct0, enFedMod240, 55, 100);
    // Only motor 0, which was on worktype 1, becomes configuration 0. Motor 2 keeps worktype 0.
    const EN_AdjConfigSta motCfgAfter[kFedMotNum] = {enAdjCfg0, enAdjCfg0, enAdjCfg2, enAdjCfg0};
    for (int v = 0; v < kFedMotNum; ++v) EXPECT_EQ(stLogic.actUnit[1].motCfg[v], motCfgAfter[v]);
    EXPECT_TRUE(MotorWordsZero(enFedAct1, enVoiMot0, enFedMod240));
    EXPECT_TRUE(MotorWordsLoaded(enFedAct1, enVoiMot0, enFedMod380));  // other models keep theirs
    EXPECT_TRUE(MotorWordsLoaded(enFedAct1, enVoiMot2, enFedMod240));
    EXPECT_TRUE(MotorWordsLoaded(enFedAct1, enVoiMot1, enFedMod240));
    EXPECT_TRUE(MotorWordsLoaded(enFedAct0, enVoiMot0, enFedMod240));

    EXPECT_EQ(LogicFedCompDis(), 0);  // the bands move again, no motor is left to switch
    // A second call moves again from 75 and 80 to 95 and 60. The test expects exactly these
    // values, with low now above high.
    ExpectBands(enFedAct1, enFedMod240, 95, 60);
    EXPECT_EQ(stLogic.actUnit[1].motCfg[2], enAdjCfg2);
    EXPECT_TRUE(MotorWordsLoaded(enFedAct1, enVoiMot2, enFedMod240));
}

TEST_F(Compensation, WorksOnTheCurrentModelsRow) {
    // With model 380 current, that row moves from 100 and 120 to 120 and 100. Only the 380 words
    // of motor 0 are cleared, and the 240 row stays as loaded.
    stLogic.fedMod = enFedMod380;
    LogicFedCompDis();
    ExpectBands(enFedAct1, enFedMod240, 55, 100);
    ExpectBands(enFedAct1, enFedMod380, 120, 100);
    EXPECT_TRUE(MotorWordsZero(enFedAct1, enVoiMot0, enFedMod380));
    EXPECT_TRUE(MotorWordsLoaded(enFedAct1, enVoiMot0, enFedMod240));
}

// Every mark of 1 among the first three direction entries adds 20, so two marks give 40: 55+40 =
// 95 and 100-40 = 60. Marks of 2, or a 1 in the fourth entry, move nothing and leave motor 0 on.
TEST_F(Compensation, EachMarkedClassAmongTheFirstThreeMovesTheBand) {
    struct Case {
        EN_AdjConfigSta cfgByMoveY[kLogicDirNum];
        float shift;
        bool switchedOff;
    };
    const Case cases[] = {
        {{enAdjCfg0, enAdjCfg1, enAdjCfg0, enAdjCfg0}, 20, true},
        {{enAdjCfg0, enAdjCfg0, enAdjCfg1, enAdjCfg0}, 20, true},
        {{enAdjCfg1, enAdjCfg0, enAdjCfg0, enAdjCfg0}, 20, true},
        {{enAdjCfg0, enAdjCfg1, enAdjCfg1, enAdjCfg0}, 40, true},
        {{enAdjCfg0, enAdjCfg0, enAdjCfg0, enAdjCfg1}, 0, false},  // over range is not looked at
        {{enAdjCfg2, enAdjCfg0, enAdjCfg0, enAdjCfg0}, 0, false},
        {{enAdjCfg0, enAdjCfg2, enAdjCfg2, enAdjCfg0}, 0, false},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        SetUp();
        // Replaces the positive-Y mark from SetUp with the case's own pattern.
        for (int d = 0; d < kLogicDirNum; ++d) stLogic.actUnit[1].cfgByMoveY[d] = cases[i].cfgByMoveY[d];
        LogicFedCompDis();
        ExpectBands(enFedAct1, enFedMod240, 55 + cases[i].shift, 100 - cases[i].shift);
        EXPECT_EQ(stLogic.actUnit[1].motCfg[0], cases[i].switchedOff ? enAdjCfg0 : enAdjCfg1);
        EXPECT_EQ(MotorWordsZero(enFedAct1, enVoiMot0, enFedMod240), cases[i].switchedOff);
    }
}

TEST_F(Compensation, StraightActIsLeftAlone) {
    // The straight act has no worktype-1 motor, and its only mark is 2 on the still direction, so
    // its band and motors stay as loaded.
    stLogic.act = enFedAct0;
    LogicFedCompDis();
    ExpectBands(enFedAct0, enFedMod240, 55, 100);
    EXPECT_EQ(stLogic.actUnit[0].motCfg[2], enAdjCfg2);
    EXPECT_TRUE(MotorWordsLoaded(enFedAct0, enVoiMot2, enFedMod240));
}

TEST_F(Compensation, WithoutAModelMovesNoBandButStillSwitchesTheMotorOff) {
    // With no model, no band row is chosen, yet motor 0 is still set to configuration 0 and the
    // call returns 0.
    stLogic.fedMod = enFedModNone;
    EXPECT_EQ(LogicFedCompDis(), 0);
    for (int m = 0; m < kFedModelNum; ++m) {
        ExpectBands(enFedAct1, static_cast<EN_FeederModel>(m), kBands[m][0], kBands[m][1]);
        // The store refuses to clear words for the no-model value.
        EXPECT_TRUE(MotorWordsLoaded(enFedAct1, enVoiMot0, static_cast<EN_FeederModel>(m)));
    }
    EXPECT_EQ(stLogic.actUnit[1].motCfg[0], enAdjCfg0);
    EXPECT_EQ(stLogic.actUnit[1].motCfg[2], enAdjCfg2);
}

}  // namespace
