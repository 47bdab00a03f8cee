// Classification of one part sample: how the part moved along X and along Y
// (still, small or large either way, over range) and in which of the nine tray
// areas it now lies, judged against the current act's thresholds for the
// current model. Each judgement has a value stage, which classes the value
// and raises one counter, and a counter stage, which derives the final class
// from the counters by a fixed priority.
#include <cmath>

#include "logic.h"

namespace {

// Indexes of ST_MateStaStatis::cnt.
enum MovCounter : int {
    kCntStill = 0,
    kCntSmallPos = 1,
    kCntLargePos = 2,
    kCntSmallNeg = 3,
    kCntLargeNeg = 4,
    kCntOverRange = 5,
};

// The movement class that each counter stands for.
constexpr ST_MateMov kMovOfCounter[] = {
    {kMovDirStill, enMovClsSmall},  // still
    {kMovDirPos, enMovClsSmall},    // small positive
    {kMovDirPos, enMovClsLarge},    // large positive
    {kMovDirNeg, enMovClsSmall},    // small negative
    {kMovDirNeg, enMovClsLarge},    // large negative
    {kMovDirOver, enMovClsLarge},   // over range
};

// The counter stage consults the counters in this order; the first non-zero
// one decides. Still is never consulted: it is what remains.
constexpr MovCounter kCounterPriority[] = {kCntOverRange, kCntSmallPos, kCntLargePos,
                                           kCntSmallNeg, kCntLargeNeg};

// Band of one coordinate: 0 low, 1 middle, 2 high. A coordinate equal to a
// boundary belongs to the band above it; a NaN passes no test and so lands in
// the high band. With bandHigh not above bandLow the middle band is empty.
int BandOf(float coord, const ST_ActThres& thr) {
    if (coord < thr.bandLow) return 0;
    if (coord < thr.bandHigh) return 1;
    return 2;
}

// Tray area by X band (rows) and Y band (columns).
constexpr EN_MatePosArea kAreaOfBands[3][3] = {
    {enMatePosArea1, enMatePosArea0, enMatePosArea2},
    {enMatePosArea3, enMatePosAreaCentre, enMatePosArea4},
    {enMatePosArea6, enMatePosArea5, enMatePosArea7},
};

// Counters are 8-bit and wrap at 256.
void Raise(uint8_t& counter) { counter = static_cast<uint8_t>(counter + 1u); }

// Clears the nine fields of the classification block, counters included.
void ClearClassification(ST_Logic& logic) {
    logic.movX = ST_MateMov{};
    logic.movY = ST_MateMov{};
    logic.area = enMatePosArea0;
    logic.movXRaw = ST_MateMov{};
    logic.movYRaw = ST_MateMov{};
    logic.areaRaw = enMatePosArea0;
    logic.statX = ST_MateStaStatis{};
    logic.statY = ST_MateStaStatis{};
    for (uint8_t& count : logic.posStat) count = 0;
}

// Keeps the classes of the sample on which a movement was first seen: until
// one is seen, every classification is copied; from then on nothing changes
// until the decision clears moveSeen again.
void TrackFirstMovement(ST_Logic& logic) {
    ST_LogicAdj& adj = logic.adj;
    if (adj.moveSeen == 1) return;
    if (logic.movX.dir != kMovDirStill || logic.movY.dir != kMovDirStill) adj.moveSeen = 1;
    adj.firstMov[0] = logic.movX;
    adj.firstMov[1] = logic.movY;
}

}  // namespace

int32_t LogicMateMoveDim_ValToSta(ST_MateStaStatis& stat, ST_MateMov& mov, float val, float mag,
                                  ST_ActThres thr) {
    // A negative displacement is judged on the magnitude alone, any other
    // (negative zero and NaN included) on the displacement alone. Every test is
    // strict, so a value equal to a threshold falls into the class below it.
    MovCounter counter = kCntStill;
    if (val < 0.0f) {
        if (mag > thr.overRange) {
            counter = kCntOverRange;
        } else if (mag > thr.negLarge) {
            counter = kCntLargeNeg;
        } else if (mag > thr.negSmall) {
            counter = kCntSmallNeg;
        }
    } else {
        if (val > thr.overRange) {
            counter = kCntOverRange;
        } else if (val > thr.posLarge) {
            counter = kCntLargePos;
        } else if (val > thr.posSmall) {
            counter = kCntSmallPos;
        }
    }
    mov = kMovOfCounter[counter];
    Raise(stat.cnt[counter]);
    return 1;
}

int32_t LogicMateMoveDim_NumToSta(ST_MateStaStatis stat, ST_MateMov& mov) {
    for (MovCounter counter : kCounterPriority) {
        if (stat.cnt[counter] != 0) {
            mov = kMovOfCounter[counter];
            return 1;
        }
    }
    mov = kMovOfCounter[kCntStill];
    return 1;
}

int32_t LogicPosDim_ValToSta(uint8_t (&posStat)[kLogicAreaNum], EN_MatePosArea& area, float x,
                             float y, ST_ActThres thrX, ST_ActThres thrY) {
    area = kAreaOfBands[BandOf(x, thrX)][BandOf(y, thrY)];
    Raise(posStat[area]);
    return 1;
}

int32_t LogicPosDim_NumToSta(uint8_t (&posStat)[kLogicAreaNum], EN_MatePosArea& area) {
    for (int i = 0; i < kLogicAreaNum; ++i) {
        if (posStat[i] != 0) {
            area = static_cast<EN_MatePosArea>(i);
            return 1;
        }
    }
    return 0;
}

int32_t LogicMateMoveDim_Dire(ST_MateMov& first, ST_MateMov& second) {
    if (first.dir != second.dir) {
        first.dir = second.dir;
        second = kMovOfCounter[kCntOverRange];
    }
    return 1;
}

int32_t LogicValDim(ST_Logic& logic) {
    // A record whose act or model the logic cannot hold is refused untouched.
    if (!LogicActAndModelKnown(logic.act, logic.fedMod)) return 0;
    // Thresholds exist for models 0..2 only. Without a model there is nothing to
    // judge against, so the last classification stays as it is.
    if (!LogicModelHasRow(logic.fedMod)) return 1;

    const ST_ActManageUnit& unit = logic.actUnit[logic.act];
    const ST_ActThres thrX = unit.thrX[logic.fedMod];
    const ST_ActThres thrY = unit.thrY[logic.fedMod];
    const ST_MateInf& sample = logic.mate.mateInf;

    ClearClassification(logic);
    LogicMateMoveDim_ValToSta(logic.statX, logic.movXRaw, sample.dx, std::fabs(sample.dx), thrX);
    LogicMateMoveDim_ValToSta(logic.statY, logic.movYRaw, sample.dy, std::fabs(sample.dy), thrY);
    LogicPosDim_ValToSta(logic.posStat, logic.areaRaw, sample.x, sample.y, thrX, thrY);
    LogicMateMoveDim_NumToSta(logic.statX, logic.movX);
    LogicMateMoveDim_NumToSta(logic.statY, logic.movY);
    LogicPosDim_NumToSta(logic.posStat, logic.area);
    TrackFirstMovement(logic);
    return 1;
}
