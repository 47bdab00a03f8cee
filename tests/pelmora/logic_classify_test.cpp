// Classification of one sample: movement class per axis, tray area, the
// counter stages' priorities and the first-movement tracking.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "logic.h"

namespace {

// Checks the per-sample classification functions of the logic module, first one by one and then
// through LogicValDim on the module-global stLogic. Each axis displacement is classed into a
// direction and size and bumps one of six uint8_t counters (0 still, 1 small positive, 2 large
// positive, 3 small negative, 4 large negative, 5 over range); the counter stage then picks a
// class by priority. The tray position is placed in one of nine areas, with its own counter array,
// by comparing X and Y against two band edges each. The ValDim fixture gives the current act and
// model thresholds unlike all others, so a wrong table lookup changes the result.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Act 0 under model 240 as built in: X and Y thresholds.
constexpr ST_ActThres kThrX = {3, 6, 3, 6, 50, 60, 130};
// The first five values are the movement thresholds and the last two the area band edges: X at 60
// and 130, Y at 55 and 100.
constexpr ST_ActThres kThrY = {3, 6, 3, 6, 50, 55, 100};

constexpr ST_MateMov kStill = {kMovDirStill, enMovClsSmall};
constexpr ST_MateMov kSmallPos = {kMovDirPos, enMovClsSmall};
constexpr ST_MateMov kLargePos = {kMovDirPos, enMovClsLarge};
constexpr ST_MateMov kSmallNeg = {kMovDirNeg, enMovClsSmall};
constexpr ST_MateMov kLargeNeg = {kMovDirNeg, enMovClsLarge};
// Over range is always expected together with the large class.
constexpr ST_MateMov kOverRange = {kMovDirOver, enMovClsLarge};

// A test-local equality on direction and class.
bool operator==(const ST_MateMov& a, const ST_MateMov& b) { return a.dir == b.dir && a.cls == b.cls; }

// Sums all six counters; one classification must add exactly one.
int CountSum(const ST_MateStaStatis& stat) {
    int sum = 0;
    for (uint8_t c : stat.cnt) sum += c;
    return sum;
}

TEST(MovementValueStage, ClassesEachDisplacementAgainstTheThresholds) {
    struct Case {
        float val;
        ST_MateMov mov;
        int counter;
    };
    // Comparisons are strict, so a value equal to a threshold stays in the lower class: 3.0 is
    // still and 6.0 small. NaN and both zeros are still, and either infinity is over range.
    const Case cases[] = {
        {0.0f, kStill, 0},       {-0.0f, kStill, 0},     {kNaN, kStill, 0},
        {-kNaN, kStill, 0},      {3.0f, kStill, 0},      {3.5f, kSmallPos, 1},
        {6.0f, kSmallPos, 1},    {6.5f, kLargePos, 2},   {50.0f, kLargePos, 2},
        {50.5f, kOverRange, 5},  {kInf, kOverRange, 5},  {-3.0f, kStill, 0},
        {-4.0f, kSmallNeg, 3},   {-6.0f, kSmallNeg, 3},  {-7.0f, kLargeNeg, 4},
        {-50.0f, kLargeNeg, 4},  {-51.0f, kOverRange, 5}, {-kInf, kOverRange, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "displacement " << c.val);
        ST_MateStaStatis stat{};
        // Starts from a value no case expects, so a call that writes nothing fails.
        ST_MateMov mov = {7, enMovClsLarge};
        EXPECT_EQ(LogicMateMoveDim_ValToSta(stat, mov, c.val, std::fabs(c.val), kThrX), 1);
        EXPECT_TRUE(mov == c.mov);
        EXPECT_EQ(stat.cnt[c.counter], 1);
        EXPECT_EQ(CountSum(stat), 1);
    }
}

TEST(MovementValueStage, NegativeIsJudgedOnTheMagnitudeAndTheRestOnTheValue) {
    struct Case {
        float val;
        float mag;
        ST_MateMov mov;
    };
    // For example -1 with magnitude 4: 4 > 3 but not > 6, so small negative.
    const Case cases[] = {
        {-1.0f, 100.0f, kOverRange},  // the magnitude argument decides, not |val|
        {-100.0f, 1.0f, kStill},
        {-1.0f, 4.0f, kSmallNeg},
        {100.0f, 0.0f, kOverRange},  // the value decides, the magnitude is ignored
        {2.0f, 100.0f, kStill},
        {-0.0f, 100.0f, kStill},  // negative zero is not below zero
        {kNaN, 100.0f, kStill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "val " << c.val << " mag " << c.mag);
        ST_MateStaStatis stat{};
        ST_MateMov mov{};
        LogicMateMoveDim_ValToSta(stat, mov, c.val, c.mag, kThrX);
        EXPECT_TRUE(mov == c.mov);
    }
}

TEST(MovementValueStage, OverRangeBelowLargeMakesEveryLargerMovementOverRange) {
    // Over range 20 lies below the large threshold 60: 30 exceeds 20 and is over range though it
    // never counts as large, while 10 exceeds only the small threshold 3.
    const ST_ActThres thr = {3, 60, 3, 60, 20, 0, 0};
    ST_MateStaStatis stat{};
    ST_MateMov mov{};
    LogicMateMoveDim_ValToSta(stat, mov, 30.0f, 30.0f, thr);
    EXPECT_TRUE(mov == kOverRange);
    LogicMateMoveDim_ValToSta(stat, mov, 10.0f, 10.0f, thr);
    EXPECT_TRUE(mov == kSmallPos);
}

TEST(ClassificationCounters, WrapAt256) {
    ST_MateStaStatis stat{};
    // Counters are uint8_t, so a 256th count wraps to 0 rather than stopping at 255.
    stat.cnt[1] = 255;
    ST_MateMov mov{};
    LogicMateMoveDim_ValToSta(stat, mov, 3.5f, 3.5f, kThrX);
    EXPECT_EQ(stat.cnt[1], 0);

    uint8_t posStat[kLogicAreaNum] = {};
    posStat[8] = 255;
    EN_MatePosArea area = enMatePosArea0;
    // (60, 55) sits on both lower band edges and falls in the centre, counter 8.
    LogicPosDim_ValToSta(posStat, area, 60.0f, 55.0f, kThrX, kThrY);
    EXPECT_EQ(area, enMatePosAreaCentre);
    EXPECT_EQ(posStat[8], 0);
}

TEST(MovementCounterStage, FirstNonZeroCounterInPriorityOrderDecides) {
    struct Case {
        ST_MateStaStatis stat;
        ST_MateMov mov;
    };
    // Priority runs over range, small positive, large positive, small negative, large negative;
    // still results only by default, when all of these are zero.
    const Case cases[] = {
        {{{0, 0, 0, 0, 0, 0}}, kStill},
        {{{1, 0, 0, 0, 0, 0}}, kStill},        // the still counter is never consulted
        {{{1, 1, 1, 0, 0, 0}}, kSmallPos},     // small before large
        {{{0, 1, 0, 1, 0, 0}}, kSmallPos},     // positive before negative
        {{{0, 0, 1, 1, 0, 0}}, kLargePos},
        {{{0, 0, 0, 1, 1, 0}}, kSmallNeg},
        {{{0, 0, 0, 0, 1, 0}}, kLargeNeg},
        {{{0, 0, 0, 0, 0, 1}}, kOverRange},
        {{{3, 1, 1, 1, 1, 1}}, kOverRange},    // over range before everything
        {{{0, 255, 0, 0, 0, 9}}, kOverRange},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        ST_MateMov mov = {7, enMovClsLarge};
        EXPECT_EQ(LogicMateMoveDim_NumToSta(cases[i].stat, mov), 1);
        EXPECT_TRUE(mov == cases[i].mov);
    }
}

TEST(AreaValueStage, PlacesBoundaryCoordinatesInTheBandAbove) {
    struct Case {
        float x;
        float y;
        EN_MatePosArea area;
    };
    // Each band edge belongs to the band above, and NaN lands in the top band of its axis. By X
    // band low, middle, high, the areas are 1, 3, 6 for low Y, 0, 8 (centre), 5 for middle Y, and
    // 2, 4, 7 for high Y; so (NaN, 70) is area 5 and (NaN, NaN) area 7.
    const Case cases[] = {
        {60.0f, 55.0f, enMatePosAreaCentre}, {59.9f, 54.9f, enMatePosArea1},
        {59.9f, 100.0f, enMatePosArea2},     {20.0f, 70.0f, enMatePosArea0},
        {100.0f, 54.0f, enMatePosArea3},     {100.0f, 120.0f, enMatePosArea4},
        {200.0f, 10.0f, enMatePosArea6},     {130.0f, 99.9f, enMatePosArea5},
        {130.0f, 100.0f, enMatePosArea7},    {129.9f, 99.9f, enMatePosAreaCentre},
        {-kInf, -kInf, enMatePosArea1},      {kInf, kInf, enMatePosArea7},
        {kNaN, 70.0f, enMatePosArea5},       {100.0f, kNaN, enMatePosArea4},
        {kNaN, kNaN, enMatePosArea7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        uint8_t posStat[kLogicAreaNum] = {};
        EN_MatePosArea area = enMatePosArea0;
        EXPECT_EQ(LogicPosDim_ValToSta(posStat, area, c.x, c.y, kThrX, kThrY), 1);
        EXPECT_EQ(area, c.area);
        int sum = 0;
        for (uint8_t n : posStat) sum += n;
        EXPECT_EQ(sum, 1);
        EXPECT_EQ(posStat[c.area], 1);
    }
}

TEST(AreaValueStage, CrossedYBoundariesLeaveTheMiddleBandEmpty) {
    ST_ActThres thrY = kThrY;
    // With the low edge above the high edge, any Y below 120 is low and any Y from 120 up is high,
    // so at X 100 a Y of 110 gives area 3 and 120 gives area 4.
    thrY.bandLow = 120.0f;
    thrY.bandHigh = 100.0f;
    const struct {
        float y;
        EN_MatePosArea area;
    } cases[] = {{110.0f, enMatePosArea3}, {120.0f, enMatePosArea4}, {200.0f, enMatePosArea4}};
    for (const auto& c : cases) {
        uint8_t posStat[kLogicAreaNum] = {};
        EN_MatePosArea area = enMatePosArea0;
        LogicPosDim_ValToSta(posStat, area, 100.0f, c.y, kThrX, thrY);
        EXPECT_EQ(area, c.area) << "y " << c.y;
    }
    // No coordinate reaches a middle-Y area (0, 8 or 5).
    for (float x : {0.0f, 100.0f, 200.0f}) {
        // Steps of 0.5 are exact in float, so every Y tested, both edges included, is hit exactly.
        for (float y = 0.0f; y <= 250.0f; y += 0.5f) {
            uint8_t posStat[kLogicAreaNum] = {};
            EN_MatePosArea area = enMatePosArea1;
            LogicPosDim_ValToSta(posStat, area, x, y, kThrX, thrY);
            EXPECT_NE(area, enMatePosArea0);
            EXPECT_NE(area, enMatePosAreaCentre);
            EXPECT_NE(area, enMatePosArea5);
        }
    }
}

TEST(AreaCounterStage, LowestNonZeroAreaWinsAndAllZeroWritesNothing) {
    uint8_t posStat[kLogicAreaNum] = {0, 0, 1, 0, 0, 4, 0, 0, 0};
    EN_MatePosArea area = enMatePosAreaCentre;
    // Area 2 wins over area 5 though 5 has the larger count: the lowest non-zero index decides.
    EXPECT_EQ(LogicPosDim_NumToSta(posStat, area), 1);
    EXPECT_EQ(area, enMatePosArea2);

    uint8_t empty[kLogicAreaNum] = {};
    area = enMatePosArea6;
    // All zero returns 0 and leaves the previous area in place.
    EXPECT_EQ(LogicPosDim_NumToSta(empty, area), 0);
    EXPECT_EQ(area, enMatePosArea6);
}

TEST(DirectionChangeMarking, DifferentDirectionsAreMarkedEqualOnesLeftAlone) {
    ST_MateMov first = {kMovDirPos, enMovClsLarge};
    ST_MateMov second = kSmallNeg;
    // With different directions, first takes second's direction and keeps its own class, and
    // second becomes over range.
    EXPECT_EQ(LogicMateMoveDim_Dire(first, second), 1);
    EXPECT_TRUE(first == (ST_MateMov{kMovDirNeg, enMovClsLarge}));
    EXPECT_TRUE(second == kOverRange);

    first = kSmallPos;
    second = kLargePos;
    // Equal directions leave both unchanged, classes included; the call reports 1 either way.
    EXPECT_EQ(LogicMateMoveDim_Dire(first, second), 1);
    EXPECT_TRUE(first == kSmallPos);
    EXPECT_TRUE(second == kLargePos);
}

// LogicValDim on the module's logic state (zero at load): act 0 / model 240
// get the thresholds above; every other act and model gets thresholds that
// would class the same sample differently, so a wrong lookup shows.
class ValDim : public testing::Test {
protected:
    void SetUp() override {
        // These thresholds class the samples below differently: a displacement of 4 exceeds over
        // range 2, and (100, 70) lies below both band edges, area 1.
        const ST_ActThres other = {0.5f, 1, 0.5f, 1, 2, 1000, 2000};
        for (ST_ActManageUnit& unit : stLogic.actUnit) {
            for (int m = 0; m < kFedModelNum; ++m) {
                unit.thrX[m] = other;
                unit.thrY[m] = other;
            }
        }
        // Act 5 with model 380, index 1 of the per-model thresholds, is the only pair given the
        // built-in values.
        stLogic.act = enFedAct5;
        stLogic.fedMod = enFedMod380;
        stLogic.actUnit[5].thrX[1] = kThrX;
        stLogic.actUnit[5].thrY[1] = kThrY;
        // First-movement tracking starts cleared, as after a decision.
        stLogic.adj.moveSeen = 0;
        stLogic.adj.firstMov[0] = stLogic.adj.firstMov[1] = ST_MateMov{};
    }

    static void Classify(float x, float y, float dx, float dy) {
        stLogic.mate.mateInf.x = x;
        stLogic.mate.mateInf.y = y;
        stLogic.mate.mateInf.dx = dx;
        stLogic.mate.mateInf.dy = dy;
        // An ASSERT inside a void helper ends only the helper on failure, not the test.
        ASSERT_EQ(LogicValDim(stLogic), 1);
    }
};

TEST_F(ValDim, FillsTheBlockFromOneSampleOfTheCurrentActAndModel) {
    // Leftovers of an earlier sample must not survive.
    stLogic.statX.cnt[2] = 9;
    stLogic.statY.cnt[5] = 9;
    stLogic.posStat[0] = 9;
    stLogic.area = enMatePosArea4;

    // dx -4 is small negative under X (4 > 3, not > 6), dy 50.5 exceeds the Y over-range 50, and
    // (100, 70) lies inside both middle bands, the centre.
    Classify(100.0f, 70.0f, -4.0f, 50.5f);

    EXPECT_TRUE(stLogic.movX == kSmallNeg);
    EXPECT_TRUE(stLogic.movY == kOverRange);
    EXPECT_EQ(stLogic.area, enMatePosAreaCentre);
    EXPECT_TRUE(stLogic.movXRaw == stLogic.movX);
    EXPECT_TRUE(stLogic.movYRaw == stLogic.movY);
    EXPECT_EQ(stLogic.areaRaw, stLogic.area);
    // The earlier counts of 9 are gone: every movement and area counter is rebuilt from this one
    // sample.
    EXPECT_EQ(CountSum(stLogic.statX), 1);
    EXPECT_EQ(stLogic.statX.cnt[3], 1);
    EXPECT_EQ(CountSum(stLogic.statY), 1);
    EXPECT_EQ(stLogic.statY.cnt[5], 1);
    int areaSum = 0;
    for (uint8_t n : stLogic.posStat) areaSum += n;
    EXPECT_EQ(areaSum, 1);
    EXPECT_EQ(stLogic.posStat[8], 1);
}

TEST_F(ValDim, NegativeZeroAndNaNDisplacementsAreStill) {
    Classify(10.0f, 10.0f, -0.0f, kNaN);
    EXPECT_TRUE(stLogic.movX == kStill);
    EXPECT_TRUE(stLogic.movY == kStill);
    EXPECT_EQ(stLogic.statX.cnt[0], 1);
    EXPECT_EQ(stLogic.statY.cnt[0], 1);
    EXPECT_EQ(stLogic.area, enMatePosArea1);
}

TEST_F(ValDim, ReadsChangedThresholdsFromTheNextSampleOn) {
    // Y 110 is at or above the high edge 100, area 4; after the edges move to 75 and 120 it is in
    // the middle band, so the thresholds are read on every call.
    Classify(100.0f, 110.0f, 0.0f, 0.0f);
    EXPECT_EQ(stLogic.area, enMatePosArea4);
    stLogic.actUnit[5].thrY[1].bandLow = 75.0f;
    stLogic.actUnit[5].thrY[1].bandHigh = 120.0f;
    Classify(100.0f, 110.0f, 0.0f, 0.0f);
    EXPECT_EQ(stLogic.area, enMatePosAreaCentre);
}

TEST_F(ValDim, FirstMovementIsKeptUntilTheFlagIsCleared) {
    Classify(100.0f, 70.0f, 1.0f, -2.0f);  // still
    // Displacements 1 and -2 stay within 3, so nothing counts as a first movement.
    EXPECT_EQ(stLogic.adj.moveSeen, 0);
    EXPECT_TRUE(stLogic.adj.firstMov[0] == kStill);
    EXPECT_TRUE(stLogic.adj.firstMov[1] == kStill);

    Classify(100.0f, 70.0f, 0.0f, -4.0f);  // only a small negative Y movement
    // The first sample with any movement sets moveSeen and stores both axes' classes, a still X
    // included.
    EXPECT_EQ(stLogic.adj.moveSeen, 1);
    EXPECT_TRUE(stLogic.adj.firstMov[0] == kStill);
    EXPECT_TRUE(stLogic.adj.firstMov[1] == kSmallNeg);

    Classify(100.0f, 70.0f, 7.0f, 0.0f);  // another movement changes nothing
    EXPECT_EQ(stLogic.adj.moveSeen, 1);
    EXPECT_TRUE(stLogic.adj.firstMov[0] == kStill);
    EXPECT_TRUE(stLogic.adj.firstMov[1] == kSmallNeg);

    stLogic.adj.moveSeen = 0;  // as the decision clears it
    // Once cleared, the next movement is recorded afresh: 7 exceeds the large threshold 6.
    Classify(100.0f, 70.0f, 7.0f, 0.0f);
    EXPECT_EQ(stLogic.adj.moveSeen, 1);
    EXPECT_TRUE(stLogic.adj.firstMov[0] == kLargePos);
    EXPECT_TRUE(stLogic.adj.firstMov[1] == kStill);
}

TEST_F(ValDim, WithoutAModelTheLastClassificationStays) {
    Classify(100.0f, 70.0f, -4.0f, 7.0f);
    stLogic.adj.moveSeen = 0;
    stLogic.adj.firstMov[0] = kOverRange;
    const ST_Logic before = stLogic;

    stLogic.fedMod = enFedModNone;
    // With enFedModNone LogicValDim still reports 1 but writes no class, counter, area or
    // first-movement word, though this sample would otherwise be a movement; moveSeen stays 0 and
    // firstMov[0] keeps the over-range mark set above.
    Classify(200.0f, 10.0f, 60.0f, -60.0f);

    EXPECT_TRUE(stLogic.movX == before.movX);
    EXPECT_TRUE(stLogic.movY == before.movY);
    EXPECT_EQ(stLogic.area, before.area);
    EXPECT_TRUE(stLogic.movXRaw == before.movXRaw);
    EXPECT_TRUE(stLogic.movYRaw == before.movYRaw);
    EXPECT_EQ(stLogic.areaRaw, before.areaRaw);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(stLogic.statX.cnt[i], before.statX.cnt[i]);
        EXPECT_EQ(stLogic.statY.cnt[i], before.statY.cnt[i]);
    }
    for (int i = 0; i < kLogicAreaNum; ++i) EXPECT_EQ(stLogic.posStat[i], before.posStat[i]);
    EXPECT_EQ(stLogic.adj.moveSeen, 0);
    EXPECT_TRUE(stLogic.adj.firstMov[0] == kOverRange);
}

}  // namespace
