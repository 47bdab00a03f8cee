/* Pelmora: automatic tuning of a vibrating parts feeder.
 *
 * Public interface for a host application: the five plain-name functions,
 * the three callbacks the host registers with PLMInit, and the records and
 * enumerations that cross the boundary or are shared by the library's
 * modules. Usable from C and C++.
 *
 * Calling order: PLMInit first (again whenever the host wants to start over),
 * then PLMTask periodically; PLMLogicStaCol answers the waiting task state 7;
 * PLMLogicParamSet / PLMLogicParamRe at any time. All calls on one thread at a
 * time; the callbacks run synchronously inside PLMTask.
 *
 * From inside a callback the host may give a command, set or read the
 * parameters, or start over with PLMInit: the new tuning then begins as after
 * a start between steps, and nothing more of the interrupted step runs; that
 * PLMTask returns the new task state. A PLMTask from inside a callback is no
 * step: it calls nothing, changes nothing and returns the task state as it
 * stands. */
#ifndef PELMORA_H
#define PELMORA_H

#include <stdint.h>

#include "pelmora_export.h"

/* Enumerations are 32 bits wide at the boundary. In C++ the underlying type
 * is fixed, so any 32-bit value (a negative act, say) is a valid value that
 * the range checks can refuse. */
#ifdef __cplusplus
#define PLM_ENUM(name) enum name : int32_t
#else
#define PLM_ENUM(name) enum name
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef PLM_ENUM(EN_FeederModel){
    enFedMod240 = 0,
    enFedMod380 = 1,
    enFedMod530 = 2,
    enFedModNone = 4, /* no model: no per-model table has a row for it */
} EN_FeederModel;

/* The act: one of eleven tray movements, 0 to 10. */
typedef PLM_ENUM(EN_FeederAct){
    enFedAct0 = 0, enFedAct1, enFedAct2, enFedAct3, enFedAct4, enFedAct5,
    enFedAct6, enFedAct7, enFedAct8, enFedAct9, enFedAct10,
} EN_FeederAct;

typedef PLM_ENUM(EN_FeederVoiMot){
    enVoiMot0 = 0, enVoiMot1 = 1, enVoiMot2 = 2, enVoiMot3 = 3,
} EN_FeederVoiMot;

typedef PLM_ENUM(EN_FeederMotParam){
    enMotParamAmp = 0, /* amplitude */
    enMotParamFre = 1, /* frequency */
    enMotParam2 = 2,   /* third parameter */
    enMotParam3 = 3,   /* fourth parameter */
} EN_FeederMotParam;

/* Each act keeps two ranges per motor parameter; an act runs each motor on one. */
typedef PLM_ENUM(EN_FedMotWorkType){
    enWorkType0 = 0, enWorkType1 = 1,
} EN_FedMotWorkType;

typedef PLM_ENUM(EN_LogicAdjSta){
    enLogicAdjInit = 0,
    enLogicAdjIng = 1,
    enLogicAdjArrive = 2,
    enLogicAdjVerifWait = 3,
    enLogicAdjVerifStart = 4,
    enLogicAdjVerifIng = 5,
    enLogicAdjVerifEnd = 6,
    enLogicAdjSucc = 7,
} EN_LogicAdjSta;

/* Task states that PLMTask returns; no other value occurs. */
typedef PLM_ENUM(EN_PlmTaskSta){
    enPlmTaskIdle = 0,     /* not started, or the last PLMInit was refused */
    enPlmTaskRun = 4,      /* running: samples are judged and the motors tuned */
    enPlmTaskVerifReq = 5, /* verification requested: the next PLMTask sends its command */
    enPlmTaskVerifRun = 6, /* verification running: the next PLMTask ends it */
    enPlmTaskWait = 7,     /* waiting for the host's command */
    enPlmTaskEnd = 8,      /* finished by the host's end or success command */
} EN_PlmTaskSta;

/* The host's commands to PLMLogicStaCol; other values are ignored. */
typedef PLM_ENUM(EN_PlmHostCmd){
    enPlmCmdEnd = 0,     /* finish the task */
    enPlmCmdRestart = 1, /* resume tuning; after a verification run, correct the motors once */
    enPlmCmdVerify = 2,  /* run the verification */
    enPlmCmdSucc = 3,    /* finish the task: the verification succeeded */
} EN_PlmHostCmd;

/* Tray area of a three-by-three grid (low/middle/high band on each axis):
 *
 *              y < yLow   yLow <= y < yHigh   y >= yHigh
 *   x < xLow       1              0               2
 *   middle X       3              8               4
 *   x >= xHigh     6              5               7
 */
typedef PLM_ENUM(EN_MatePosArea){
    enMatePosArea0 = 0, enMatePosArea1, enMatePosArea2, enMatePosArea3,
    enMatePosArea4, enMatePosArea5, enMatePosArea6, enMatePosArea7,
    enMatePosAreaCentre = 8,
} EN_MatePosArea;

/* What the host's coordinate callback returns (12 bytes).
 *   0 x   4 y   8 valid (0: no part found in this frame) */
typedef struct ST_MateCoord {
    float x;
    float y;
    int32_t valid;
} ST_MateCoord;

/* One feeder command to the host (40 bytes).
 *   0 act   4 param[16]: motor 0 amp, fre, p2, p3, then motors 1..3
 *   36 tim (ms)   38 pad: zero in every copy that reaches the host */
typedef struct ST_FedColC {
    int32_t act;
    uint16_t param[16];
    uint16_t tim;
    uint8_t pad[2];
} ST_FedColC;

/* Result of PLMLogicParamRe. The library fills the five words, bytes 4 to 13.
 * What the rest reads depends on how the platform returns a 16-byte record:
 * - 64-bit Windows returns it through a buffer that the caller provides, and
 *   the library writes bytes 4 to 13 only: the leading field and anything
 *   after runTim keep what that buffer held (a host may declare the record
 *   14 or 16 bytes long);
 * - 64-bit Linux returns it in two registers, which the caller stores whole:
 *   the leading field and the two bytes after runTim read 0. */
typedef struct ST_LogicParam {
    int32_t lead;
    uint16_t ampInit;
    uint16_t ampMax;
    uint16_t freInit;
    uint16_t freMax;
    uint16_t runTim;
} ST_LogicParam;

/* One part sample (32 bytes, 8-aligned).
 *   0 x   4 y   8 dx   12 dy (from the previous valid sample)
 *   16 spare (always 0)   24 valid   28 filler */
typedef struct ST_MateInf {
    float x;
    float y;
    float dx;
    float dy;
    uint64_t spare;
    int32_t valid;
} ST_MateInf;

/* One ring slot as stored and delivered (40 bytes): head (always 0), the sample. */
typedef struct ST_EntiMateInf {
    uint8_t head;
    ST_MateInf mateInf;
} ST_EntiMateInf;

/* A feeder-size box (12 bytes); the four bounds are inclusive. */
typedef struct ST_VisionPixValArea {
    uint16_t valA;
    uint16_t valB;
    uint16_t xMin;
    uint16_t xMax;
    uint16_t yMin;
    uint16_t yMax;
} ST_VisionPixValArea;

/* The range of one motor parameter. */
typedef struct ST_VoiMotParamInf {
    uint16_t init;
    uint16_t min;
    uint16_t max;
} ST_VoiMotParamInf;

/* Thresholds of one axis for one act and model, in host coordinate units. */
typedef struct ST_ActThres {
    float posSmall;  /* positive displacement above it: at least small */
    float posLarge;  /* positive displacement above it: large */
    float negSmall;  /* negative displacement, magnitude above it: at least small */
    float negLarge;  /* negative displacement, magnitude above it: large */
    float overRange; /* magnitude above it: over range (tested first) */
    float bandLow;   /* coordinate below it: low band */
    float bandHigh;  /* coordinate at or above it: high band */
} ST_ActThres;

/* Host callbacks. Results of the feeder-command and status callbacks are ignored. */
typedef ST_MateCoord (*CoordReFn)(void);
typedef int32_t (*FedColFn)(ST_FedColC cmd);
typedef int32_t (*AdjEndFn)(EN_LogicAdjSta sta);

/* Starts (or restarts) the tuning; 1 started, 0 refused (act outside 0..10). */
PLM_API int32_t PLMInit(CoordReFn coordRe, FedColFn fedCol, AdjEndFn logCol,
                        int32_t fedMod, int32_t act);
/* One periodic step; returns the task state (EN_PlmTaskSta). */
PLM_API int32_t PLMTask(void);
/* Host command (EN_PlmHostCmd): 0 end, 1 restart, 2 verify, 3 success; others
 * ignored. Returns 0. */
PLM_API int32_t PLMLogicStaCol(int32_t cmd);
/* Sets the current act's amplitude/frequency init and max and the current
 * model's run time (low 16 bits of each argument). Returns 0. */
PLM_API int32_t PLMLogicParamSet(int32_t ampInit, int32_t ampMax, int32_t freInit,
                                 int32_t freMax, int32_t runTim);
/* Reads the five values that PLMLogicParamSet sets. */
PLM_API ST_LogicParam PLMLogicParamRe(void);

#ifdef __cplusplus
}
#endif

#endif
