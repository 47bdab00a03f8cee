// The adjustment logic: the single logic state stLogic, the task state
// machine, the per-act configuration, the classification of each sample, the
// adjustment decision with its motor correction, the act parameter access and
// the feeder compensation / model detection. Knows the store and the ring.
#ifndef PELMORA_LOGIC_H
#define PELMORA_LOGIC_H

#include <cstdint>

#include "feeder.h"
#include "index_range.h"
#include "pelmora.h"
#include "vision.h"

// Size class of one axis's movement.
enum EN_UnidRectMovClass : int32_t {
    enMovClsSmall = 0,
    enMovClsLarge = 1,
};

// Configuration value whose meaning depends on the field that holds it
// (posCfg: 2 target area; motCfg: 2 worktype 0, 1 worktype 1, 0 unused;
// cfgByMove*: 1 or 2 wanted).
enum EN_AdjConfigSta : int32_t {
    enAdjCfg0 = 0,
    enAdjCfg1 = 1,
    enAdjCfg2 = 2,
};

// Whether both axes (0) or one axis (any other value) must move a wanted way.
enum EN_AnaHanStaRel : int32_t {
    enAnaHanBoth = 0,
    enAnaHanEither = 1,
};

// Direction classes that index cfgByMoveX / cfgByMoveY.
constexpr int32_t kMovDirStill = 0;
constexpr int32_t kMovDirPos = 1;
constexpr int32_t kMovDirNeg = 2;
constexpr int32_t kMovDirOver = 3;

constexpr int kLogicAreaNum = 9;
constexpr int kLogicDirNum = 4;

// Columns of an act's adjStep row for one model: the steps of one motor
// correction.
enum EN_AdjStepCol : int {
    enAdjStepFre = 0,        // frequency step
    enAdjStepAmpWt0 = 1,     // worktype-0 amplitude step (and worktype 1 unless wt1AmpOwn)
    enAdjStepAmpWt1Own = 2,  // worktype-1 amplitude step of an act with wt1AmpOwn
    enAdjStepFreLarge = 3,   // frequency step after a large movement
    enAdjStepUnused4 = 4,    // carried in the configuration, never read
    enAdjStepUnused5 = 5,
};
constexpr int kLogicAdjStepNum = enAdjStepUnused5 + 1;

// Movement class of one axis: (dir, cls) is one of (0,0) still, (1,0) (1,1),
// (2,0) (2,1), (3,1) over range.
struct ST_MateMov {
    int32_t dir;
    EN_UnidRectMovClass cls;
};

// Movement counters of one axis: still, small+, large+, small-, large-, over range.
struct ST_MateStaStatis {
    uint8_t cnt[6];
};

// The configuration of one act.
struct ST_ActManageUnit {
    uint8_t succNum;      // arrival with the counter at/above it: ready for verification
    uint8_t adjNumMax;    // the counter never passes it
    uint8_t motAdjBelow;  // correct the motors only while the lowered counter is below it
    uint8_t adjNumDec;    // how much an unwanted movement lowers the counter
    int32_t wt1AmpOwn;    // 1: worktype 1 keeps an amplitude range and step of its own
    EN_AdjConfigSta posCfg[kLogicAreaNum];
    EN_AdjConfigSta motCfg[kFedMotNum];
    EN_AnaHanStaRel moveRel;
    EN_AdjConfigSta cfgByMoveX[kLogicDirNum];
    ST_ActThres thrX[kFedModelNum];
    EN_AdjConfigSta cfgByMoveY[kLogicDirNum];
    ST_ActThres thrY[kFedModelNum];
    uint8_t adjStep[kFedModelNum][kLogicAdjStepNum];  // per model, columns EN_AdjStepCol
};

struct ST_LogicAdj {
    uint8_t vanishCnt;   // part vanishes counted since the last processed sample
    uint8_t adjNum;      // the adjust counter
    uint8_t restartCnt;  // samples outside the target counted while not adjusting
    EN_LogicAdjSta adjSta;
    int32_t moveSeen;        // 1: a movement has been seen since last cleared
    ST_MateMov firstMov[2];  // classes of the sample that first showed it (X, Y)
    uint8_t newData;         // 1: a sample waits for the running task
    int64_t vanishTim;       // ns; when the last part vanish was counted

    PLM_API ST_LogicAdj();
};

struct ST_Logic {
    int64_t restartTim;  // ns; when the last restart command came
    EN_FeederModel fedMod;
    uint16_t modWordA[kFedModelNum];  // unused per-model words
    uint16_t modWordB[kFedModelNum];
    uint16_t runTim[kFedModelNum];    // ms; run time of feeder commands while adjusting
    ST_VisionPixValArea pixArea[kFedModelNum];
    int32_t taskSta;                  // 0, 4, 5, 6, 7 or 8
    EN_FeederAct act;
    ST_ActManageUnit actUnit[kFedActNum];
    ST_LogicAdj adj;
    ST_EntiMateInf mate;  // the last delivered sample
    // Classification of the last processed sample.
    ST_MateMov movX;
    ST_MateMov movY;
    EN_MatePosArea area;
    ST_MateMov movXRaw;
    ST_MateMov movYRaw;
    EN_MatePosArea areaRaw;
    ST_MateStaStatis statX;
    ST_MateStaStatis statY;
    uint8_t posStat[kLogicAreaNum];
    AdjEndFn adjEndCb;  // the status function

    PLM_API ST_Logic();
};

// Unused record; only its constructor exists.
struct ST_LogMateReco {
    uint64_t unused;
    int64_t tim;

    PLM_API ST_LogMateReco();
};

extern ST_Logic stLogic;

// Task states, as the public header names them for the host.
constexpr int32_t kTaskStaIdle = enPlmTaskIdle;
constexpr int32_t kTaskStaRun = enPlmTaskRun;
constexpr int32_t kTaskStaVerifReq = enPlmTaskVerifReq;
constexpr int32_t kTaskStaVerifRun = enPlmTaskVerifRun;
constexpr int32_t kTaskStaWait = enPlmTaskWait;
constexpr int32_t kTaskStaEnd = enPlmTaskEnd;

// Task state machine (logic_task.cpp).
PLM_API int32_t LogicInit(VisCoordReFn coordReFunc, FedColFn fedColFunc, AdjEndFn adjEndFunc,
                          int32_t fedMod, EN_FeederAct act);
PLM_API int32_t LogicTask();
PLM_API int32_t LogicStaCol(int32_t cmd);
PLM_API int32_t LogicAdjRestart();
PLM_API int32_t LogicAdjSucc();
PLM_API int32_t LogicAdjVerifStart();
PLM_API int32_t LogicAdjEndRegister(AdjEndFn fn);
PLM_API int32_t Logic_Vision_Cb(ST_EntiMateInf mate);

// Per-act configuration defaults (logic_config.cpp).
PLM_API int32_t LogicActMovThrParamInit(ST_Logic& logic);
PLM_API int32_t LogicFedModParamInit(ST_Logic& logic);

// Classification (logic_classify.cpp).
PLM_API int32_t LogicValDim(ST_Logic& logic);
PLM_API int32_t LogicMateMoveDim_ValToSta(ST_MateStaStatis& stat, ST_MateMov& mov, float val,
                                          float mag, ST_ActThres thr);
PLM_API int32_t LogicMateMoveDim_NumToSta(ST_MateStaStatis stat, ST_MateMov& mov);
PLM_API int32_t LogicPosDim_ValToSta(uint8_t (&posStat)[kLogicAreaNum], EN_MatePosArea& area,
                                     float x, float y, ST_ActThres thrX, ST_ActThres thrY);
PLM_API int32_t LogicPosDim_NumToSta(uint8_t (&posStat)[kLogicAreaNum], EN_MatePosArea& area);
PLM_API int32_t LogicMateMoveDim_Dire(ST_MateMov& first, ST_MateMov& second);

// Adjustment decision and motor correction (logic_decide.cpp).
PLM_API int32_t LogicValAnaHandle(ST_Logic* logic);
PLM_API int32_t LogicValAnaHandle_ArrPos(EN_MatePosArea area, const EN_AdjConfigSta* posCfg);
PLM_API int32_t LogicValAnaHandle_MoveRel(EN_AdjConfigSta cfgX, EN_AdjConfigSta cfgY,
                                          const EN_AdjConfigSta* cfgByMoveY,
                                          EN_AdjConfigSta* allAmpUp, EN_AnaHanStaRel moveRel);
PLM_API int32_t LogicValAnaHandle_MotCol(EN_FeederAct act, ST_ActManageUnit unit,
                                         EN_AdjConfigSta allAmpUp, EN_UnidRectMovClass clsX,
                                         EN_UnidRectMovClass clsY, EN_FeederModel model);

// Act parameter access (logic_params.cpp).
PLM_API int32_t LogicParamSet(uint16_t ampInit, uint16_t ampMax, uint16_t freInit,
                              uint16_t freMax, uint16_t runTim);
PLM_API int32_t LogicParamRe(uint16_t* ampInit, uint16_t* ampMax, uint16_t* freInit,
                             uint16_t* freMax, uint16_t* runTim);
PLM_API int32_t LogicParamSetEnd();

// Feeder compensation and model detection (logic_feeder_size.cpp).
PLM_API int32_t LogicFedCompDis();
PLM_API int32_t Logic_VisFedModCof_Cb(float fedX, float fedY);

// Helpers shared by the logic's units (not exported).

// True when the model names a per-model row (0..2); the no-model value 4 does not.
inline bool LogicModelHasRow(EN_FeederModel model) { return IndexInRange(model, kFedModelNum); }

// True when the act names a per-act row (0..10).
inline bool LogicActHasRow(EN_FeederAct act) { return IndexInRange(act, kFedActNum); }

// True for an act and a model that the logic state can hold: an act with a
// row, and a model with a row or the no-model value 4 (which the feeder-size
// check sets, and which each per-model step handles on its own). A record or
// an argument with anything else comes from a host and is refused.
inline bool LogicActAndModelKnown(EN_FeederAct act, EN_FeederModel model) {
    return LogicActHasRow(act) && (LogicModelHasRow(model) || model == enFedModNone);
}

// Calls the status function, when one is registered, through CallHost.
// Returns false when the callback started the tuning over: whatever the
// caller still had to do belongs to the tuning that was replaced, so it stops.
bool LogicSendSta(EN_LogicAdjSta sta);

#endif
