// Feeder parameter store: the three model tables, their accessors, the
// bounded step of a motor word, and the one place where a feeder command
// leaves the library (FedVibEnCol). Every accessor checks its indexes before
// it touches a table; nothing here allocates, logs or throws.
#include "feeder.h"

#include <cstring>

#include "host_call.h"
#include "index_range.h"

ST_VoiMotActMag stVoiMotActMag[kFedModelNum];
FedColFn fedColCb;

namespace {

bool ActOk(EN_FeederAct act) { return IndexInRange(act, kFedActNum); }
bool MotorOk(EN_FeederVoiMot motor) { return IndexInRange(motor, kFedMotNum); }
bool ParamOk(EN_FeederMotParam param) { return IndexInRange(param, kFedParamNum); }
bool WorkTypeOk(EN_FedMotWorkType workType) { return IndexInRange(workType, kFedWorkTypeNum); }

// The model's table, or null for a model without one (including "no model", 4).
ST_VoiMotActMag* ModelTable(EN_FeederModel model) {
    return IndexInRange(model, kFedModelNum) ? &stVoiMotActMag[model] : nullptr;
}

uint16_t& MotorWord(ST_VoiMotActMag& tab, EN_FeederAct act, EN_FeederVoiMot motor, int32_t param) {
    return tab.actPar[act].param[motor * kFedParamNum + param];
}

// Ranges that every act starts from before the model defaults replace them.
constexpr uint16_t kBaseDuartTim = 5000;
constexpr ST_VoiMotParamInf kBaseRange[kFedParamNum] = {
    {0, 0, 80},   // amplitude
    {0, 0, 80},   // frequency
    {0, 0, 359},  // third parameter
    {0, 0, 3},    // fourth parameter
};
constexpr uint16_t kBasePwmMin = 0;
constexpr uint16_t kBasePwmMax = 100;

int32_t FedParamBaseInit(ST_VoiMotActMag* tab) {
    if (tab == nullptr) return 0;
    for (int act = 0; act < kFedActNum; ++act) {
        ST_FedActPar& block = tab->actPar[act];
        std::memset(block.param, 0, sizeof(block.param));
        block.duartTim = kBaseDuartTim;
        for (int param = 0; param < kFedParamNum; ++param) {
            for (int workType = 0; workType < kFedWorkTypeNum; ++workType) {
                tab->paramInf[act][param][workType] = kBaseRange[param];
            }
        }
    }
    tab->pwmMin = kBasePwmMin;
    tab->pwmMax = kBasePwmMax;
    return 1;
}

bool PwmAccepted(const ST_VoiMotActMag& tab, uint16_t pwm) {
    return pwm >= tab.pwmMin && pwm <= tab.pwmMax;
}

}  // namespace

int32_t Fed240ParamInit(ST_VoiMotActMag* tab) { return FedParamBaseInit(tab); }
int32_t Fed380ParamInit(ST_VoiMotActMag* tab) { return FedParamBaseInit(tab); }
int32_t Fed530ParamInit(ST_VoiMotActMag* tab) { return FedParamBaseInit(tab); }

int32_t FeederInit() {
    Fed240ParamInit(&stVoiMotActMag[enFedMod240]);
    Fed380ParamInit(&stVoiMotActMag[enFedMod380]);
    Fed530ParamInit(&stVoiMotActMag[enFedMod530]);
    Fed240ParamSetInit(&stVoiMotActMag[enFedMod240]);
    Fed380ParamSetInit(&stVoiMotActMag[enFedMod380]);
    Fed530ParamSetInit(&stVoiMotActMag[enFedMod530]);
    return 1;
}

int32_t FeederTask() { return 1; }

int32_t FedColRegister(FedColFn fn) {
    if (fn != nullptr) fedColCb = fn;
    return 0;
}

uint16_t FedParamRe(EN_FeederAct act, EN_FeederMotParam param, EN_FedMotWorkType workType,
                    EN_ParamScopeSet scope, EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    if (tab == nullptr || !ActOk(act) || !ParamOk(param) || !WorkTypeOk(workType)) return 0;
    const ST_VoiMotParamInf& range = tab->paramInf[act][param][workType];
    switch (scope) {
        case enParamScopeInit:
            return range.init;
        case enParamScopeMin:
            return range.min;
        case enParamScopeMax:
            return range.max;
    }
    return 0;
}

int32_t FedParamSet(EN_FeederAct act, EN_FeederMotParam param, EN_FedMotWorkType workType,
                    EN_ParamScopeSet scope, uint16_t value, EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    if (tab == nullptr || !ActOk(act) || !ParamOk(param) || !WorkTypeOk(workType)) return 0;
    ST_VoiMotParamInf& range = tab->paramInf[act][param][workType];
    switch (scope) {
        case enParamScopeInit:
            range.init = value;
            break;
        case enParamScopeMin:
            range.min = value;
            break;
        case enParamScopeMax:
            range.max = value;
            break;
    }
    return 0;
}

int32_t FedParamSetAnewInit(EN_FeederAct act, EN_FeederVoiMot motor, EN_FedMotWorkType workType,
                            EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    if (tab == nullptr || !ActOk(act) || !MotorOk(motor) || !WorkTypeOk(workType)) return 0;
    for (int param = 0; param < kFedParamNum; ++param) {
        MotorWord(*tab, act, motor, param) = tab->paramInf[act][param][workType].init;
    }
    return 1;
}

int32_t FedParamSetClearInit(EN_FeederAct act, EN_FeederVoiMot motor, EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    if (tab == nullptr || !ActOk(act) || !MotorOk(motor)) return 0;
    for (int param = 0; param < kFedParamNum; ++param) MotorWord(*tab, act, motor, param) = 0;
    return 1;
}

int32_t FedVibrAdj(EN_FeederAct act, EN_FeederVoiMot motor, EN_FedMotWorkType workType,
                   EN_FeederMotParam param, EN_ParamAdjDire dire, uint16_t step,
                   EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    if (tab == nullptr || !ActOk(act) || !MotorOk(motor) || !ParamOk(param) ||
        !WorkTypeOk(workType)) {
        return 0;
    }
    const ST_VoiMotParamInf range = tab->paramInf[act][param][workType];
    return FedVibrAdj_ValCal(&MotorWord(*tab, act, motor, param), step, range, dire);
}

// A word that would leave its range falls back to the init value and reports
// 0, so the next step starts again from there.
int32_t FedVibrAdj_ValCal(uint16_t* word, uint16_t step, ST_VoiMotParamInf range,
                          EN_ParamAdjDire dire) {
    if (word == nullptr) return 0;
    switch (dire) {
        case enParamAdjInc: {
            // Formed in 32 bits so that 65535 + 1 exceeds the maximum instead of wrapping to 0.
            const uint32_t sum = static_cast<uint32_t>(*word) + step;
            if (sum <= range.max) {
                *word = static_cast<uint16_t>(sum);
                return 1;
            }
            *word = range.init;
            return 0;
        }
        case enParamAdjDec: {
            if (*word >= step && static_cast<uint16_t>(*word - step) >= range.min) {
                *word = static_cast<uint16_t>(*word - step);
                return 1;
            }
            *word = range.init;
            return 0;
        }
    }
    return 1;  // any other direction leaves the word as it is
}

uint16_t FedVibrAdjRe(EN_FeederAct act, EN_FeederVoiMot motor, EN_FeederMotParam param,
                      EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    if (tab == nullptr || !ActOk(act) || !MotorOk(motor) || !ParamOk(param)) return 0;
    return MotorWord(*tab, act, motor, param);
}

int32_t FedDuartTimAdj(EN_FeederAct act, uint16_t tim, EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    if (tab == nullptr || !ActOk(act)) return 0;
    tab->actPar[act].duartTim = tim;
    return 1;
}

uint16_t FedDuartTimRe(EN_FeederAct act, EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    if (tab == nullptr || !ActOk(act)) return 0;
    return tab->actPar[act].duartTim;
}

// Sends whatever the act's words hold, regardless of vibDis and vibSta. The
// command is the last thing of every step that sends one, so whether its
// callback started the tuning over matters to no one here.
int32_t FedVibEnCol(EN_FeederAct act, uint16_t tim, EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    if (tab == nullptr || !ActOk(act)) return 0;
    ST_FedColC cmd;
    std::memset(&cmd, 0, sizeof(cmd));
    cmd.act = act;
    static_assert(sizeof(cmd.param) == sizeof(tab->actPar[act].param), "command carries 16 words");
    std::memcpy(cmd.param, tab->actPar[act].param, sizeof(cmd.param));
    cmd.tim = tim;
    if (fedColCb != nullptr) CallHost([&cmd] { fedColCb(cmd); });
    return 1;
}

int32_t FedVibDisCol(EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    if (tab == nullptr) return 0;
    tab->vibDis = 1;
    return 1;
}

uint16_t FedVibStaRe(EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    return tab == nullptr ? 0 : tab->vibSta;
}

// The state and the aux word are stored whether or not the pwm is accepted.
int32_t FedBacklightCol(EN_BackLightSta sta, uint16_t aux, uint16_t pwm, EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    if (tab == nullptr) return 0;
    if (PwmAccepted(*tab, pwm)) tab->backlightPwm = pwm;
    tab->backlightAux = aux;
    tab->backlightSta = static_cast<uint16_t>(sta);
    return 1;
}

int32_t FedBacklightPWMCol(uint16_t pwm, EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    if (tab == nullptr) return 0;
    if (PwmAccepted(*tab, pwm)) tab->backlightPwm = pwm;
    return 1;
}

uint16_t FedBacklightStaRe(EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    if (tab == nullptr) return 0;
    tab->backlightSta = tab->backlightStaRe;
    return tab->backlightSta;
}

// The host array is laid over paramInf word for word: acts outermost, then
// parameters, worktypes, and init/min/max innermost, exactly the table's order.
int32_t FeederConfig_AM(const uint16_t* source, EN_FeederModel model) {
    ST_VoiMotActMag* tab = ModelTable(model);
    if (tab == nullptr || source == nullptr) return 0;
    static_assert(sizeof(tab->paramInf) == kFedParamInfWords * sizeof(uint16_t),
                  "paramInf is 264 words without padding");
    std::memcpy(tab->paramInf, source, sizeof(tab->paramInf));
    return 0;
}
