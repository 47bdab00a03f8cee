// The adjustment decision for one classified sample: did the part reach one
// of the act's target areas, did it move the way the act wants? It keeps the
// adjust counter, moves the adjust state between waiting, adjusting and ready
// for verification, tells the host through the status function and, when the
// movement is unwanted and the counter low, steps up the configured motors.
// Every decision ends with a status block in the log.
#include <cstdio>

#include "host_call.h"
#include "logic.h"

namespace {

constexpr char kSeparator[] =
    "***************************************************************************************"
    "************************\n";
static_assert(sizeof(kSeparator) == 111 + 2, "the separator is 111 asterisks and a newline");

// The steps of one motor correction.
struct CorrectionSteps {
    uint16_t fre;
    uint16_t freLarge;
    uint16_t ampWt0;
    uint16_t ampWt1;
};

// Steps of the model's adjStep row. A model without a row (the no-model value)
// yields steps of 0, which the parameter store refuses like the model itself.
CorrectionSteps StepsOf(const ST_ActManageUnit& unit, EN_FeederModel model) {
    CorrectionSteps steps{};
    if (!LogicModelHasRow(model)) return steps;
    const uint8_t* row = unit.adjStep[model];
    steps.fre = row[enAdjStepFre];
    steps.freLarge = row[enAdjStepFreLarge];
    steps.ampWt0 = row[enAdjStepAmpWt0];
    steps.ampWt1 = unit.wt1AmpOwn == 1 ? row[enAdjStepAmpWt1Own] : row[enAdjStepAmpWt0];
    return steps;
}

// The wanted-movement value of a direction class; a class outside 0..3 (never
// produced by the classification) counts as not wanted instead of reading past
// the table.
EN_AdjConfigSta CfgOfDir(const EN_AdjConfigSta (&cfgByMove)[kLogicDirNum], int32_t dir) {
    if (!IndexInRange(dir, kLogicDirNum)) return enAdjCfg0;
    return cfgByMove[dir];
}

// A case whose status callback started the tuning over stops there: the rest
// of the decision belongs to the tuning that was replaced.

// Case I: a sample in a target area while adjusting.
void ArrivedWhileAdjusting(ST_Logic& logic, const ST_ActManageUnit& unit) {
    ST_LogicAdj& adj = logic.adj;
    if (adj.adjNum < unit.adjNumMax) ++adj.adjNum;
    if (adj.adjNum >= unit.succNum) {
        // Ready for verification; the task sends status 3 when it finds the state.
        std::printf("... ... Adj Succ. Verif... ... \n");
        adj.moveSeen = 0;
        adj.adjNum = 0;
        adj.adjSta = enLogicAdjVerifWait;
        return;
    }
    std::printf("... ... Arrive ... ... \n");
    adj.moveSeen = 0;
    adj.adjSta = enLogicAdjArrive;  // stored before the host hears of it
    if (!LogicSendSta(enLogicAdjArrive)) return;
    adj.restartCnt = 0;
}

// Case II: a sample in a target area while not adjusting.
void ArrivedWhileWaiting() {
    std::printf("... ... Arrive ... ... \n");
    LogicSendSta(enLogicAdjArrive);
}

// Case III: a sample outside the target while adjusting.
void OutsideWhileAdjusting(ST_Logic& logic, const ST_ActManageUnit& unit) {
    ST_LogicAdj& adj = logic.adj;
    const EN_AdjConfigSta cfgX = CfgOfDir(unit.cfgByMoveX, logic.movX.dir);
    const EN_AdjConfigSta cfgY = CfgOfDir(unit.cfgByMoveY, logic.movY.dir);
    if (!LogicSendSta(enLogicAdjIng)) return;

    EN_AdjConfigSta allAmpUp = enAdjCfg0;
    if (LogicValAnaHandle_MoveRel(cfgX, cfgY, unit.cfgByMoveY, &allAmpUp, unit.moveRel) == 1) {
        std::printf("... ... Adj No... ... \n");
        if (adj.adjNum >= unit.succNum) std::printf("... ... Adj Succ. ... ... \n");
        if (adj.adjNum < unit.adjNumMax) ++adj.adjNum;
        return;
    }

    adj.adjNum = unit.adjNumDec > adj.adjNum ? 0 : static_cast<uint8_t>(adj.adjNum - unit.adjNumDec);
    if (adj.adjNum >= unit.motAdjBelow) {
        std::printf("... ... Mot Adj Wait... ... \n");
        return;
    }
    const int32_t corrected = LogicValAnaHandle_MotCol(logic.act, unit, allAmpUp, logic.movX.cls,
                                                       logic.movY.cls, logic.fedMod);
    std::printf(corrected != 0 ? "... ... Mot Adj... ... \n" : "... ... Mot Adj Fail... ... \n");
}

// Case IV: a sample outside the target while not adjusting. The third such
// sample since the last reset starts the adjusting.
void OutsideWhileWaiting(ST_Logic& logic) {
    ST_LogicAdj& adj = logic.adj;
    adj.moveSeen = 0;
    ++adj.restartCnt;
    if (adj.restartCnt < 3) {
        std::printf("... ... ReStart Config, Wait Num = %d... ... \n", adj.restartCnt);
        return;
    }
    adj.adjSta = enLogicAdjIng;
    adj.restartCnt = 0;
    std::printf("... ... ReStart ... ... \n");
}

void PrintMotorWords(const char* format, const ST_Logic& logic, EN_FeederMotParam param) {
    int words[kFedMotNum];
    for (int m = 0; m < kFedMotNum; ++m) {
        words[m] = FedVibrAdjRe(logic.act, static_cast<EN_FeederVoiMot>(m), param, logic.fedMod);
    }
    std::printf(format, words[0], words[1], words[2], words[3]);
}

void PrintStatusBlock(const ST_Logic& logic) {
    const ST_MateInf& sample = logic.mate.mateInf;
    std::printf("%s", kSeparator);
    std::printf("MateSta      : %d , %d \n", logic.movX.dir, logic.movY.dir);
    std::printf("Mate Area    : %d \n", static_cast<int>(logic.area));
    std::printf("Mate Pos     : %f , %f \n", static_cast<double>(sample.x),
                static_cast<double>(sample.y));
    std::printf("Mate DispPos : %f , %f \n", static_cast<double>(sample.dx),
                static_cast<double>(sample.dy));
    std::printf("Adj Num      : %d \n", logic.adj.adjNum);
    PrintMotorWords("Mot Amp      : %d , %d , %d , %d  \n", logic, enMotParamAmp);
    PrintMotorWords("Mot Fre      : %d , %d , %d , %d  \n", logic, enMotParamFre);
    std::printf("%s", kSeparator);
}

}  // namespace

int32_t LogicValAnaHandle(ST_Logic* logic) {
    // A missing record, or one whose act or model the logic cannot hold, is
    // refused: nothing is logged, sent or changed.
    if (logic == nullptr || !LogicActAndModelKnown(logic->act, logic->fedMod)) return 0;
    const ST_ActManageUnit& unit = logic->actUnit[logic->act];
    std::printf("%s", kSeparator);

    const TuningWatch tuning;
    const bool arrived = LogicValAnaHandle_ArrPos(logic->area, unit.posCfg) == 1;
    const bool adjusting = logic->adj.adjSta == enLogicAdjIng;
    if (arrived && adjusting) {
        ArrivedWhileAdjusting(*logic, unit);
    } else if (arrived) {
        ArrivedWhileWaiting();
    } else if (adjusting) {
        OutsideWhileAdjusting(*logic, unit);
    } else {
        OutsideWhileWaiting(*logic);
    }
    if (tuning.Replaced()) return 0;

    PrintStatusBlock(*logic);
    return 0;
}

int32_t LogicValAnaHandle_ArrPos(EN_MatePosArea area, const EN_AdjConfigSta* posCfg) {
    if (posCfg == nullptr) return 0;
    if (!IndexInRange(area, kLogicAreaNum)) return 0;
    return posCfg[area] == enAdjCfg2 ? 1 : 0;
}

int32_t LogicValAnaHandle_MoveRel(EN_AdjConfigSta cfgX, EN_AdjConfigSta cfgY,
                                  const EN_AdjConfigSta* cfgByMoveY, EN_AdjConfigSta* allAmpUp,
                                  EN_AnaHanStaRel moveRel) {
    const bool xWanted = cfgX >= 1;
    const bool yWanted = cfgY >= 1;
    const bool wanted = moveRel == enAnaHanBoth ? (xWanted && yWanted) : (xWanted || yWanted);
    if (wanted) return 1;

    // X moved and the act marks a Y direction with 1: only the amplitudes of
    // the worktype-1 motors are to rise.
    const bool yMarked = cfgByMoveY != nullptr && (cfgByMoveY[kMovDirPos] == enAdjCfg1 ||
                                                   cfgByMoveY[kMovDirNeg] == enAdjCfg1);
    if (allAmpUp != nullptr) *allAmpUp = (cfgX != 0 && yMarked) ? enAdjCfg1 : enAdjCfg0;
    return 0;
}

int32_t LogicValAnaHandle_MotCol(EN_FeederAct act, ST_ActManageUnit unit, EN_AdjConfigSta allAmpUp,
                                 EN_UnidRectMovClass clsX, EN_UnidRectMovClass clsY,
                                 EN_FeederModel model) {
    // Refused like an index the store refuses: nothing is stepped or logged.
    if (!LogicActAndModelKnown(act, model)) return 0;
    const CorrectionSteps steps = StepsOf(unit, model);
    int32_t result = 1;

    if (allAmpUp != enAdjCfg0) {
        // Amplitude-only: the worktype-1 motors' amplitudes, no log line; the
        // last stepped motor's result is the call's result.
        for (int m = 0; m < kFedMotNum; ++m) {
            if (unit.motCfg[m] != enAdjCfg1) continue;
            result = FedVibrAdj(act, static_cast<EN_FeederVoiMot>(m), enWorkType1, enMotParamAmp,
                                enParamAdjInc, steps.ampWt1, model);
        }
        return result;
    }

    const uint16_t freStep =
        (clsX == enMovClsLarge || clsY == enMovClsLarge) ? steps.freLarge : steps.fre;
    for (int m = 0; m < kFedMotNum; ++m) {
        EN_FedMotWorkType workType;
        uint16_t ampStep;
        if (unit.motCfg[m] == enAdjCfg2) {
            workType = enWorkType0;
            ampStep = steps.ampWt0;
        } else if (unit.motCfg[m] == enAdjCfg1) {
            workType = enWorkType1;
            ampStep = steps.ampWt1;
        } else {
            continue;
        }
        const EN_FeederVoiMot motor = static_cast<EN_FeederVoiMot>(m);
        // Frequency and amplitude advance like the two digits of an odometer: a
        // frequency past its maximum falls back to its init value (in the store)
        // and the amplitude takes the step instead.
        if (FedVibrAdj(act, motor, workType, enMotParamFre, enParamAdjInc, freStep, model) != 0) {
            continue;
        }
        if (FedVibrAdj(act, motor, workType, enMotParamAmp, enParamAdjInc, ampStep, model) != 0) {
            continue;
        }
        std::printf("Act Param Adj Fail,Act: %d \n", static_cast<int>(act));
        result = 0;
    }
    return result;
}
