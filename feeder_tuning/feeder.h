// Feeder parameter store: one table per feeder model holding each act's
// working motor words and verification run time, the permitted range of every
// motor parameter per act and worktype, and the backlight/vibration words.
// It is also the one place where a feeder command leaves the library.
//
// Every accessor takes indexes only within act 0..10, motor 0..3, parameter
// 0..3, worktype 0..1 and model 0..2 (compared as unsigned, so negative values
// are refused too). Out of range: nothing is read or written, readers return
// 0 and operations that report success with 1 return 0.
#ifndef PELMORA_FEEDER_H
#define PELMORA_FEEDER_H

#include <cstddef>
#include <cstdint>

#include "pelmora.h"

enum EN_ParamAdjDire : int32_t {
    enParamAdjInc = 0,
    enParamAdjDec = 1,  // any other value: no change
};

enum EN_ParamScopeSet : int32_t {
    enParamScopeInit = 0,
    enParamScopeMin = 1,
    enParamScopeMax = 2,
};

// Stored as an unsigned 16-bit word and not interpreted.
enum EN_BackLightSta : int32_t {
    enBackLightOff = 0,
    enBackLightOn = 1,
};

constexpr int kFedActNum = 11;
constexpr int kFedMotNum = 4;
constexpr int kFedParamNum = 4;
constexpr int kFedWorkTypeNum = 2;
constexpr int kFedModelNum = 3;
constexpr int kFedParamInfWords = kFedActNum * kFedParamNum * kFedWorkTypeNum * 3;  // 264

// One act's block: the sixteen working words (motor by motor, parameters 0..3)
// followed by the verification run time in ms.
struct ST_FedActPar {
    uint16_t param[kFedMotNum * kFedParamNum];
    uint16_t duartTim;
};

// The table of one feeder model: 729 words whose layout is fixed, because the
// table's address crosses the boundary and FeederConfig_AM lays a host array
// over paramInf word for word.
//
//   words   0..186  actPar[11]              17 words per act
//   words 187..192  reserved
//   words 193..456  paramInf[act][param][worktype]  (init, min, max)
//   words 457..720  reserved
//   words 721..728  backlight and vibration words
struct ST_VoiMotActMag {
    ST_FedActPar actPar[kFedActNum];
    uint16_t reservedA[6];
    ST_VoiMotParamInf paramInf[kFedActNum][kFedParamNum][kFedWorkTypeNum];
    uint16_t reservedB[264];
    uint16_t backlightSta;
    uint16_t backlightStaRe;
    uint16_t backlightPwm;
    uint16_t backlightAux;
    uint16_t pwmMin;
    uint16_t pwmMax;
    uint16_t vibDis;
    uint16_t vibSta;
};

static_assert(sizeof(ST_FedActPar) == 17 * 2, "act block is 17 words");
static_assert(sizeof(ST_VoiMotActMag) == 1458, "model table is 729 words");
static_assert(offsetof(ST_VoiMotActMag, actPar) == 0 * 2, "actPar at word 0");
static_assert(offsetof(ST_VoiMotActMag, paramInf) == 193 * 2, "paramInf at word 193");
static_assert(offsetof(ST_VoiMotActMag, reservedB) == 457 * 2, "reserved at word 457");
static_assert(offsetof(ST_VoiMotActMag, backlightSta) == 721 * 2, "backlightSta at word 721");
static_assert(offsetof(ST_VoiMotActMag, backlightStaRe) == 722 * 2, "word 722");
static_assert(offsetof(ST_VoiMotActMag, backlightPwm) == 723 * 2, "word 723");
static_assert(offsetof(ST_VoiMotActMag, backlightAux) == 724 * 2, "word 724");
static_assert(offsetof(ST_VoiMotActMag, pwmMin) == 725 * 2, "word 725");
static_assert(offsetof(ST_VoiMotActMag, pwmMax) == 726 * 2, "word 726");
static_assert(offsetof(ST_VoiMotActMag, vibDis) == 727 * 2, "word 727");
static_assert(offsetof(ST_VoiMotActMag, vibSta) == 728 * 2, "word 728");

// Module state: one table per model and the registered feeder-command function.
extern ST_VoiMotActMag stVoiMotActMag[kFedModelNum];
extern FedColFn fedColCb;

// Base initialisation of a table (three names of one operation).
PLM_API int32_t Fed240ParamInit(ST_VoiMotActMag* tab);
PLM_API int32_t Fed380ParamInit(ST_VoiMotActMag* tab);
PLM_API int32_t Fed530ParamInit(ST_VoiMotActMag* tab);
// Built-in model defaults: verification run times and all parameter ranges.
PLM_API int32_t Fed240ParamSetInit(ST_VoiMotActMag* tab);
PLM_API int32_t Fed380ParamSetInit(ST_VoiMotActMag* tab);
PLM_API int32_t Fed530ParamSetInit(ST_VoiMotActMag* tab);

PLM_API int32_t FeederInit();
PLM_API int32_t FeederTask();
PLM_API int32_t FedColRegister(FedColFn fn);
PLM_API uint16_t FedParamRe(EN_FeederAct act, EN_FeederMotParam param, EN_FedMotWorkType workType,
                            EN_ParamScopeSet scope, EN_FeederModel model);
PLM_API int32_t FedParamSet(EN_FeederAct act, EN_FeederMotParam param, EN_FedMotWorkType workType,
                            EN_ParamScopeSet scope, uint16_t value, EN_FeederModel model);
PLM_API int32_t FedParamSetAnewInit(EN_FeederAct act, EN_FeederVoiMot motor,
                                    EN_FedMotWorkType workType, EN_FeederModel model);
PLM_API int32_t FedParamSetClearInit(EN_FeederAct act, EN_FeederVoiMot motor, EN_FeederModel model);
PLM_API int32_t FedVibrAdj(EN_FeederAct act, EN_FeederVoiMot motor, EN_FedMotWorkType workType,
                           EN_FeederMotParam param, EN_ParamAdjDire dire, uint16_t step,
                           EN_FeederModel model);
PLM_API int32_t FedVibrAdj_ValCal(uint16_t* word, uint16_t step, ST_VoiMotParamInf range,
                                  EN_ParamAdjDire dire);
PLM_API uint16_t FedVibrAdjRe(EN_FeederAct act, EN_FeederVoiMot motor, EN_FeederMotParam param,
                              EN_FeederModel model);
PLM_API int32_t FedDuartTimAdj(EN_FeederAct act, uint16_t tim, EN_FeederModel model);
PLM_API uint16_t FedDuartTimRe(EN_FeederAct act, EN_FeederModel model);
PLM_API int32_t FedVibEnCol(EN_FeederAct act, uint16_t tim, EN_FeederModel model);
PLM_API int32_t FedVibDisCol(EN_FeederModel model);
PLM_API uint16_t FedVibStaRe(EN_FeederModel model);
PLM_API int32_t FedBacklightCol(EN_BackLightSta sta, uint16_t aux, uint16_t pwm, EN_FeederModel model);
PLM_API int32_t FedBacklightPWMCol(uint16_t pwm, EN_FeederModel model);
PLM_API uint16_t FedBacklightStaRe(EN_FeederModel model);
PLM_API int32_t FeederConfig_AM(const uint16_t* source, EN_FeederModel model);

#endif
