// Act parameter access: the init value and maximum of the current act's
// amplitude and frequency ranges in the current model, the model's run time,
// and the reload of the act's configured motors from their init values.
// Nothing is range-checked; the store refuses a model without a table row.
#include "logic.h"

namespace {

void SetInitAndMax(EN_FeederMotParam param, EN_FedMotWorkType workType, uint16_t init,
                   uint16_t max) {
    FedParamSet(stLogic.act, param, workType, enParamScopeInit, init, stLogic.fedMod);
    FedParamSet(stLogic.act, param, workType, enParamScopeMax, max, stLogic.fedMod);
}

uint16_t ReadWorkType0(EN_FeederMotParam param, EN_ParamScopeSet scope) {
    return FedParamRe(stLogic.act, param, enWorkType0, scope, stLogic.fedMod);
}

// A null output receives nothing; the others are still filled.
void Put(uint16_t* output, uint16_t value) {
    if (output != nullptr) *output = value;
}

}  // namespace

int32_t LogicParamSet(uint16_t ampInit, uint16_t ampMax, uint16_t freInit, uint16_t freMax,
                      uint16_t runTim) {
    SetInitAndMax(enMotParamAmp, enWorkType0, ampInit, ampMax);
    SetInitAndMax(enMotParamFre, enWorkType0, freInit, freMax);
    // An act whose worktype 1 keeps an amplitude range of its own keeps it here too.
    if (stLogic.actUnit[stLogic.act].wt1AmpOwn == 0) {
        SetInitAndMax(enMotParamAmp, enWorkType1, ampInit, ampMax);
    }
    SetInitAndMax(enMotParamFre, enWorkType1, freInit, freMax);
    if (LogicModelHasRow(stLogic.fedMod)) stLogic.runTim[stLogic.fedMod] = runTim;
    LogicParamSetEnd();
    return 0;
}

int32_t LogicParamRe(uint16_t* ampInit, uint16_t* ampMax, uint16_t* freInit, uint16_t* freMax,
                     uint16_t* runTim) {
    Put(ampInit, ReadWorkType0(enMotParamAmp, enParamScopeInit));
    Put(ampMax, ReadWorkType0(enMotParamAmp, enParamScopeMax));
    Put(freInit, ReadWorkType0(enMotParamFre, enParamScopeInit));
    Put(freMax, ReadWorkType0(enMotParamFre, enParamScopeMax));
    Put(runTim, LogicModelHasRow(stLogic.fedMod) ? stLogic.runTim[stLogic.fedMod] : 0);
    return 0;
}

// Each configured motor of the current act gets the init values of the
// worktype the act runs it on; an unconfigured motor keeps its words.
int32_t LogicParamSetEnd() {
    const ST_ActManageUnit& unit = stLogic.actUnit[stLogic.act];
    for (int motor = 0; motor < kFedMotNum; ++motor) {
        const EN_FeederVoiMot voiMot = static_cast<EN_FeederVoiMot>(motor);
        switch (unit.motCfg[motor]) {
            case enAdjCfg1:
                FedParamSetAnewInit(stLogic.act, voiMot, enWorkType1, stLogic.fedMod);
                break;
            case enAdjCfg2:
                FedParamSetAnewInit(stLogic.act, voiMot, enWorkType0, stLogic.fedMod);
                break;
            default:
                break;
        }
    }
    return 0;
}
