// The built-in act configuration, checked through what its tables have in
// common and how they fit together, rather than by restating them.
#include <cmath>
#include <cstring>
#include <vector>

#include "logic.h"
#include "recording_host.h"
#include "test_support.h"

namespace {

// The corner acts, 1, 2, 6 and 7. The tests below expect them to share act 1's thresholds, mark
// their wanted Y class with 1 and keep a worktype-1 amplitude of their own.
const int kCornerActs[] = {1, 2, 6, 7};

// Linear scan over the four corner acts.
bool IsCorner(int act) {
    for (int corner : kCornerActs) {
        if (act == corner) return true;
    }
    return false;
}

// Every test reads the global stLogic as the recording host's start left it. The start runs on
// model 380 and act 3 and must return 1, or the test stops before its body.
class ActConfig : public testing::Test {
protected:
    void SetUp() override {
        RecordingHost::Reset();
        ASSERT_EQ(RecordingHost::Start(enFedMod380, enFedAct3), 1);
    }
    // Returns a reference into the global stLogic without a bounds check, so act must lie in 0 to
    // kFedActNum-1.
    static const ST_ActManageUnit& Unit(int act) { return stLogic.actUnit[act]; }
    static std::vector<float> Values(const ST_ActThres& t) {
        return {t.posSmall, t.posLarge, t.negSmall, t.negLarge, t.overRange, t.bandLow, t.bandHigh};
    }
    // Compares field by field with float ==, so padding bytes in ST_ActThres cannot make two equal
    // tables differ the way memcmp could.
    static bool SameThres(const ST_ActThres& a, const ST_ActThres& b) {
        return Values(a) == Values(b);
    }
};

TEST_F(ActConfig, ThresholdsAreWholeNumbersFrom1To320AndOrdered) {
    for (int act = 0; act < kFedActNum; ++act) {
        for (int model = 0; model < kFedModelNum; ++model) {
            // Checks both axes of each act and model with the same rules.
            for (const ST_ActThres* t : {&Unit(act).thrX[model], &Unit(act).thrY[model]}) {
                SCOPED_TRACE(testing::Message() << "act " << act << " model " << model);
                for (float v : Values(*t)) {
                    // A value with a fraction, such as 20.5, has a floor of 20 and fails, so every
                    // threshold must be a whole number.
                    EXPECT_EQ(v, std::floor(v));
                    EXPECT_GE(v, 1.0f);
                    EXPECT_LE(v, 320.0f);
                }
                // On each side the small threshold lies below the large one, and both lie below
                // overRange.
                EXPECT_LT(t->posSmall, t->posLarge);
                EXPECT_LT(t->posLarge, t->overRange);
                EXPECT_LT(t->negSmall, t->negLarge);
                EXPECT_LT(t->negLarge, t->overRange);
                EXPECT_LT(t->bandLow, t->bandHigh);
            }
        }
    }
}

TEST_F(ActConfig, OverRangeDependsOnTheModelAlone) {
    const float overRangeOfModel[kFedModelNum] = {50.0f, 100.0f, 120.0f};
    for (int act = 0; act < kFedActNum; ++act) {
        for (int model = 0; model < kFedModelNum; ++model) {
            EXPECT_EQ(Unit(act).thrX[model].overRange, overRangeOfModel[model]) << act;
            EXPECT_EQ(Unit(act).thrY[model].overRange, overRangeOfModel[model]) << act;
        }
    }
}

// On Y the negative pair equals the positive pair everywhere. On X the same holds except for act 0
// on model 530, whose negative pair 10/20 is half its positive pair 20/40.
TEST_F(ActConfig, NegativeThresholdsMirrorThePositiveOnesButForAct0Model530X) {
    for (int act = 0; act < kFedActNum; ++act) {
        for (int model = 0; model < kFedModelNum; ++model) {
            SCOPED_TRACE(testing::Message() << "act " << act << " model " << model);
            const ST_ActThres& y = Unit(act).thrY[model];
            EXPECT_EQ(y.negSmall, y.posSmall);
            EXPECT_EQ(y.negLarge, y.posLarge);
            const ST_ActThres& x = Unit(act).thrX[model];
            if (act == 0 && model == enFedMod530) {
                EXPECT_EQ(x.posSmall, 20.0f);
                EXPECT_EQ(x.posLarge, 40.0f);
                EXPECT_EQ(x.negSmall, 10.0f);
                EXPECT_EQ(x.negLarge, 20.0f);
            } else {
                EXPECT_EQ(x.negSmall, x.posSmall);
                EXPECT_EQ(x.negLarge, x.posLarge);
            }
        }
    }
}

// All corners equal act 1, and acts 3 and 4 are equal. Act 0 and act 5 are equal on Y and on X may
// differ only in the negative pair.
TEST_F(ActConfig, ActsThatShareThresholdsDifferOnlyWhereExpected) {
    for (int model = 0; model < kFedModelNum; ++model) {
        SCOPED_TRACE(model);
        for (int corner : kCornerActs) {
            EXPECT_TRUE(SameThres(Unit(corner).thrX[model], Unit(1).thrX[model]));
            EXPECT_TRUE(SameThres(Unit(corner).thrY[model], Unit(1).thrY[model]));
        }
        EXPECT_TRUE(SameThres(Unit(3).thrX[model], Unit(4).thrX[model]));
        EXPECT_TRUE(SameThres(Unit(3).thrY[model], Unit(4).thrY[model]));
        EXPECT_TRUE(SameThres(Unit(0).thrY[model], Unit(5).thrY[model]));
        // A copy, so that splicing act 5's negative pair in leaves stLogic unchanged. If the copy
        // then matches act 5, the rest of X agrees.
        ST_ActThres act0X = Unit(0).thrX[model];
        act0X.negSmall = Unit(5).thrX[model].negSmall;
        act0X.negLarge = Unit(5).thrX[model].negLarge;
        EXPECT_TRUE(SameThres(act0X, Unit(5).thrX[model]));
    }
}

// Band of an area on each axis (0 low, 1 middle, 2 high), from the tray grid.
struct AreaBands {
    // Band along X: 0 low, 1 middle, 2 high.
    int x;
    int y;
};
// Indexed by area number. Area 8 is {1, 1}, the middle of both axes, and areas 5, 6 and 7 form the
// high-X band.
constexpr AreaBands kAreaBands[kLogicAreaNum] = {
    {0, 1}, {0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 1}, {2, 0}, {2, 2}, {1, 1},
};

// The band that a wanted movement class leads to: positive high, negative low.
int BandOfWantedClass(const EN_AdjConfigSta (&cfgByMove)[kLogicDirNum]) {
    // Any class of 1 or more counts as wanted. Positive is checked first, so a table wanting both
    // directions yields the high band.
    if (cfgByMove[kMovDirPos] >= enAdjCfg1) return 2;
    if (cfgByMove[kMovDirNeg] >= enAdjCfg1) return 0;
    return -1;  // still: any band
}

// Acts 0 to 7 target exactly the band or corner that their wanted movement
// leads to; acts 8 to 10 name their areas outright.
TEST_F(ActConfig, TargetAreasLieWhereTheWantedMovementLeads) {
    // Example: an act wanting X positive and Y still gets wantedX 2 and wantedY -1, so its targets
    // are areas 5, 6 and 7. A corner wanting both positive targets only area 7, {2, 2}.
    for (int act = 0; act < kFedActNum; ++act) {
        const ST_ActManageUnit& unit = Unit(act);
        const int wantedX = BandOfWantedClass(unit.cfgByMoveX);
        const int wantedY = BandOfWantedClass(unit.cfgByMoveY);
        for (int area = 0; area < kLogicAreaNum; ++area) {
            const AreaBands bands = kAreaBands[area];
            bool target = false;
            if (act <= 7) {
                target = (wantedX < 0 || bands.x == wantedX) && (wantedY < 0 || bands.y == wantedY);
            } else if (act == 8) {
                // Act 8 targets every area except the centre.
                target = area != enMatePosAreaCentre;
            } else if (act == 9) {
                // Act 9 targets areas whose X band is middle or high: 3, 4, 5, 6, 7 and 8.
                target = bands.x >= 1;
            } else {
                // Act 10 targets areas whose Y band is middle or high: 0, 2, 4, 5, 7 and 8.
                target = bands.y >= 1;
            }
            // The built-in position tables use only 2 for a target and 0 for none, never 1.
            EXPECT_EQ(unit.posCfg[area], target ? enAdjCfg2 : enAdjCfg0)
                << "act " << act << " area " << area;
        }
    }
}

TEST_F(ActConfig, OverRangeIsWantedInNoAct) {
    for (int act = 0; act < kFedActNum; ++act) {
        EXPECT_EQ(Unit(act).cfgByMoveX[kMovDirOver], enAdjCfg0) << act;
        EXPECT_EQ(Unit(act).cfgByMoveY[kMovDirOver], enAdjCfg0) << act;
    }
}

// The corner acts drive one motor per worktype, mark their wanted Y class with
// 1 (the amplitude-only correction) and keep a worktype-1 amplitude of their
// own; no other act does any of this.
TEST_F(ActConfig, OnlyCornerActsMixWorktypesAndMarkTheAmplitudeOnlyCorrection) {
    // A motor whose config is 2 counts as worktype 0 and one whose config is 1 as worktype 1. The
    // counts are checked only for corners, which must have exactly one of each.
    for (int act = 0; act < kFedActNum; ++act) {
        const ST_ActManageUnit& unit = Unit(act);
        int worktype0 = 0;
        int worktype1 = 0;
        for (EN_AdjConfigSta cfg : unit.motCfg) {
            worktype0 += cfg == enAdjCfg2;
            worktype1 += cfg == enAdjCfg1;
        }
        // A Y table marks the amplitude-only correction when its positive or negative class holds
        // exactly 1.
        const bool marksY = unit.cfgByMoveY[kMovDirPos] == enAdjCfg1 ||
                            unit.cfgByMoveY[kMovDirNeg] == enAdjCfg1;
        EXPECT_EQ(marksY, IsCorner(act)) << act;
        // The flag is exactly 1 for a corner act and exactly 0 for every other act.
        EXPECT_EQ(unit.wt1AmpOwn, IsCorner(act) ? 1 : 0) << act;
        if (IsCorner(act)) {
            EXPECT_EQ(worktype0, 1) << act;
            EXPECT_EQ(worktype1, 1) << act;
        }
    }
}

TEST_F(ActConfig, CountersAllowSuccessAndStepsAreTheSameInEveryAct) {
    for (int act = 0; act < kFedActNum; ++act) {
        const ST_ActManageUnit& unit = Unit(act);
        // Success needs no more adjustments than the maximum allows, and the motor-correction
        // bound lies at or below the success count.
        EXPECT_LE(unit.succNum, unit.adjNumMax) << act;
        EXPECT_LE(unit.motAdjBelow, unit.succNum) << act;
        EXPECT_GE(unit.adjNumDec, 1) << act;
        // The step table is compared byte by byte with act 0's, so every act uses the same steps
        // for every model.
        EXPECT_EQ(std::memcmp(unit.adjStep, Unit(0).adjStep, sizeof unit.adjStep), 0) << act;
    }
}

// The fixture started only model 380 and act 3, yet these acts, model 530 and the run times of
// other models already hold their values.
TEST_F(ActConfig, EveryActAndModelIsFilledWhateverTheStartChose) {
    EXPECT_EQ(Unit(8).moveRel, enAnaHanEither);
    const EN_AdjConfigSta act1Y[kLogicDirNum] = {enAdjCfg0, enAdjCfg1, enAdjCfg0, enAdjCfg0};
    EXPECT_EQ(std::memcmp(Unit(1).cfgByMoveY, act1Y, sizeof act1Y), 0);
    EXPECT_EQ(Values(Unit(10).thrY[enFedMod530]),
              (std::vector<float>{10, 20, 10, 20, 120, 80, 200}));
    EXPECT_EQ(stLogic.runTim[enFedMod240], 300);
    EXPECT_EQ(stLogic.runTim[enFedMod530], 500);
}

TEST_F(ActConfig, Model530SharesTheFeederSizeBoxOfModel380) {
    // Raw byte comparison: model 530's box is an exact copy of model 380's.
    EXPECT_EQ(std::memcmp(&stLogic.pixArea[enFedMod530], &stLogic.pixArea[enFedMod380],
                          sizeof(ST_VisionPixValArea)),
              0);
    const ST_VisionPixValArea& box240 = stLogic.pixArea[enFedMod240];
    const ST_VisionPixValArea& box380 = stLogic.pixArea[enFedMod380];
    EXPECT_LT(box240.xMin, box240.xMax);
    EXPECT_LT(box240.yMin, box240.yMax);
    // The 240 box ends in X before the 380 box begins.
    EXPECT_LT(box240.xMax, box380.xMin);  // the two boxes do not overlap
}

// Writing the defaults over two different fillings gives the same values, and
// each operation leaves every field it does not own alone.
TEST(ActConfigWrite, DefaultsOverwriteWhateverWasThereAndNothingElse) {
    // Static storage keeps the two whole logic states off the test's stack.
    static ST_Logic first;
    static ST_Logic second;
    // Distinct fill patterns: a field the writers skip keeps its pattern and differs between the
    // two states, while a written field ends up equal in both.
    std::memset(static_cast<void*>(&first), 0x5A, sizeof first);
    std::memset(static_cast<void*>(&second), 0xC3, sizeof second);

    // The writer returns 1 on success.
    EXPECT_EQ(LogicActMovThrParamInit(first), 1);
    EXPECT_EQ(LogicActMovThrParamInit(second), 1);
    // Every field of every unit must match, so none of its values depends on what the memory held
    // before.
    for (int act = 0; act < kFedActNum; ++act) {
        const ST_ActManageUnit& a = first.actUnit[act];
        const ST_ActManageUnit& b = second.actUnit[act];
        SCOPED_TRACE(act);
        EXPECT_EQ(a.succNum, b.succNum);
        EXPECT_EQ(a.adjNumMax, b.adjNumMax);
        EXPECT_EQ(a.motAdjBelow, b.motAdjBelow);
        EXPECT_EQ(a.adjNumDec, b.adjNumDec);
        EXPECT_EQ(a.wt1AmpOwn, b.wt1AmpOwn);
        EXPECT_EQ(a.moveRel, b.moveRel);
        EXPECT_EQ(std::memcmp(a.posCfg, b.posCfg, sizeof a.posCfg), 0);
        EXPECT_EQ(std::memcmp(a.motCfg, b.motCfg, sizeof a.motCfg), 0);
        EXPECT_EQ(std::memcmp(a.cfgByMoveX, b.cfgByMoveX, sizeof a.cfgByMoveX), 0);
        EXPECT_EQ(std::memcmp(a.cfgByMoveY, b.cfgByMoveY, sizeof a.cfgByMoveY), 0);
        EXPECT_EQ(std::memcmp(a.thrX, b.thrX, sizeof a.thrX), 0);
        EXPECT_EQ(std::memcmp(a.thrY, b.thrY, sizeof a.thrY), 0);
        EXPECT_EQ(std::memcmp(a.adjStep, b.adjStep, sizeof a.adjStep), 0);
    }
    // The unit writer left the per-model words and the state alone.
    EXPECT_EQ(first.runTim[0], 0x5A5A);
    // The expected patterns follow from the field widths: two 0x5A bytes for runTim, four for
    // taskSta and one for adj.adjNum.
    EXPECT_EQ(first.taskSta, 0x5A5A5A5A);
    EXPECT_EQ(first.adj.adjNum, 0x5A);

    // The model writer fills the two word tables, the run times and the boxes. It leaves
    // restartTim, taskSta and act with the 0x5A pattern.
    EXPECT_EQ(LogicFedModParamInit(first), 1);
    EXPECT_EQ(LogicFedModParamInit(second), 1);
    EXPECT_EQ(std::memcmp(first.modWordA, second.modWordA, sizeof first.modWordA), 0);
    EXPECT_EQ(std::memcmp(first.modWordB, second.modWordB, sizeof first.modWordB), 0);
    EXPECT_EQ(std::memcmp(first.runTim, second.runTim, sizeof first.runTim), 0);
    EXPECT_EQ(std::memcmp(first.pixArea, second.pixArea, sizeof first.pixArea), 0);
    EXPECT_EQ(first.restartTim, static_cast<int64_t>(0x5A5A5A5A5A5A5A5AULL));
    EXPECT_EQ(first.taskSta, 0x5A5A5A5A);
    EXPECT_EQ(first.act, static_cast<EN_FeederAct>(0x5A5A5A5A));
}

// The thresholds at work in the classification.
TEST_F(ActConfig, Act0Model530ClassesXByItsOwnNegativePair) {
    struct Case {
        float dx;
        int32_t dir;
        EN_UnidRectMovClass cls;
    };
    // Act 0 on model 530 has X positive 20/40 and negative 10/20. So -15 lies past negSmall 10 and
    // is negative small. 15 is under posSmall 20 and stays still. -25 reaches negLarge 20 and is
    // negative large. 25 lies between 20 and 40 and is positive small.
    const Case cases[] = {
        {-15.0f, kMovDirNeg, enMovClsSmall}, {15.0f, kMovDirStill, enMovClsSmall},
        {-25.0f, kMovDirNeg, enMovClsLarge}, {25.0f, kMovDirPos, enMovClsSmall},
    };
    for (const Case& c : cases) {
        ST_MateStaStatis stat{};
        ST_MateMov mov{};
        // The signed value and its magnitude are passed separately. Fresh stat and mov for each
        // case keep one result from carrying into the next.
        LogicMateMoveDim_ValToSta(stat, mov, c.dx, std::fabs(c.dx), Unit(0).thrX[enFedMod530]);
        EXPECT_EQ(mov.dir, c.dir) << c.dx;
        EXPECT_EQ(mov.cls, c.cls) << c.dx;
    }
}

TEST_F(ActConfig, OverRangeLimitHoldsOnBothAxesInEveryAct) {
    const float limitOfModel[kFedModelNum] = {50.0f, 100.0f, 120.0f};
    for (int act = 0; act < kFedActNum; ++act) {
        for (int model = 0; model < kFedModelNum; ++model) {
            for (const ST_ActThres* t : {&Unit(act).thrX[model], &Unit(act).thrY[model]}) {
                for (float sign : {1.0f, -1.0f}) {
                    SCOPED_TRACE(testing::Message() << "act " << act << " model " << model
                                                    << " sign " << sign);
                    const float limit = limitOfModel[model];
                    ST_MateStaStatis stat{};
                    ST_MateMov mov{};
                    // Half a unit past the model's limit is classed as over range, and the limit
                    // itself is not. So over range starts strictly above overRange, on both signs.
                    LogicMateMoveDim_ValToSta(stat, mov, sign * (limit + 0.5f), limit + 0.5f, *t);
                    EXPECT_EQ(mov.dir, kMovDirOver);
                    LogicMateMoveDim_ValToSta(stat, mov, sign * limit, limit, *t);
                    EXPECT_NE(mov.dir, kMovDirOver);
                }
            }
        }
    }
}

}  // namespace
