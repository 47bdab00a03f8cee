// Two host-facing helpers that the library never calls by itself: the feeder
// compensation, which narrows the current act's middle Y band and switches its
// worktype-1 motors off, and the model detection, which picks the feeder model
// from a measured feeder size.
#include <cstdio>

#include "logic.h"

namespace {

// How far the compensation moves each Y band boundary inwards.
constexpr double kCompBandShift = 20.0;

// The models that the size check may choose, in the order they are tested,
// with the value handed to the vision module alongside the model's box. The
// box of model 530 equals that of 380 and is never tested.
struct SizeCandidate {
    EN_FeederModel model;
    double visVal;
    const char* line;
};
constexpr SizeCandidate kSizeCandidates[] = {
    {enFedMod240, 300.0, "=======Fed Mod -> 240====== \n"},
    {enFedMod380, 2000.0, "=======Fed Mod -> 380====== \n"},
};

// Both bounds belong to the box; a NaN lies in no box.
bool SizeInBox(float fedX, float fedY, const ST_VisionPixValArea& box) {
    return fedX >= static_cast<float>(box.xMin) && fedX <= static_cast<float>(box.xMax) &&
           fedY >= static_cast<float>(box.yMin) && fedY <= static_cast<float>(box.yMax);
}

}  // namespace

int32_t LogicFedCompDis() {
    const EN_FeederAct act = stLogic.act;
    const EN_FeederModel model = stLogic.fedMod;
    ST_ActManageUnit& unit = stLogic.actUnit[act];

    // Classes 0..2 (still, positive, negative) are looked at, over range not.
    for (int dir = kMovDirStill; dir <= kMovDirNeg; ++dir) {
        if (unit.cfgByMoveY[dir] != enAdjCfg1) continue;
        // Without a model there is no band row to move.
        if (LogicModelHasRow(model)) {
            ST_ActThres& thrY = unit.thrY[model];
            thrY.bandLow = static_cast<float>(static_cast<double>(thrY.bandLow) + kCompBandShift);
            thrY.bandHigh = static_cast<float>(static_cast<double>(thrY.bandHigh) - kCompBandShift);
        }
        for (int m = 0; m < kFedMotNum; ++m) {
            if (unit.motCfg[m] != enAdjCfg1) continue;
            unit.motCfg[m] = enAdjCfg0;
            FedParamSetClearInit(act, static_cast<EN_FeederVoiMot>(m), model);
        }
    }
    return 0;
}

int32_t Logic_VisFedModCof_Cb(float fedX, float fedY) {
    std::printf("=======Fed X = %f====== \n", static_cast<double>(fedX));
    std::printf("=======Fed Y = %f====== \n", static_cast<double>(fedY));

    for (const SizeCandidate& candidate : kSizeCandidates) {
        const ST_VisionPixValArea& box = stLogic.pixArea[candidate.model];
        if (!SizeInBox(fedX, fedY, box)) continue;
        // Only the model is stored: nothing is reloaded, and every later
        // per-model lookup takes the new model from its next use on.
        stLogic.fedMod = candidate.model;
        VisionSet(&box, candidate.visVal);
        std::printf("%s", candidate.line);
        return 0;
    }

    stLogic.fedMod = enFedModNone;
    std::printf("=======Fed No Mod====== \n");
    return 0;
}
