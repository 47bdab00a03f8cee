// Vision sample ring: turns the part positions that the coordinate source
// reports, one per poll, into samples that carry the displacement from the
// previous valid sample, and hands each (from the second on) to the
// registered new-sample sink. Knows nothing of the logic.
#ifndef PELMORA_VISION_H
#define PELMORA_VISION_H

#include <cstdint>
#include <string>

#include "pelmora.h"

constexpr int kVisRingSize = 10;

typedef ST_MateInf (*VisCoordReFn)();
typedef int32_t (*VisImageHandSucFn)(ST_EntiMateInf mate);
typedef int32_t (*VisFedModCfgFn)(float fedX, float fedY);

struct ST_Vision {
    uint8_t mateRecoTaskEn;  // 1 after VisionMateRecoTaskEn, 0 again with every valid sample
    double visVal;           // written, never read
    uint64_t wordA;          // set to zero at construction; unused
    uint64_t wordB;
    std::string text;        // stays empty; no allocation
    uint8_t havePrev;        // 1 once the first valid sample has primed the ring
    double visRange[2];      // written, never read
    ST_VisionPixValArea pixArea;
    uint8_t ringIdx;         // slot that the next valid sample fills, 0..9
    ST_EntiMateInf stMateRing[kVisRingSize];
    VisImageHandSucFn imageHandSucCb;
    VisFedModCfgFn fedModCfgCb;  // registered, never invoked by the library
    VisCoordReFn coordReCb;

    PLM_API ST_Vision();
    PLM_API ~ST_Vision();
};

extern ST_Vision stVision;

PLM_API int32_t VisionInit();
PLM_API int32_t VisionTask();
PLM_API int32_t CheckMovement(ST_MateInf* cur, const ST_MateInf* prev);
PLM_API int32_t VisCoordReRegister(VisCoordReFn fn);
PLM_API void VisionImageHandSucCb_Register(VisImageHandSucFn fn);
PLM_API void VisionFedModConfigCb_Register(VisFedModCfgFn fn);
PLM_API int32_t VisionSet(const ST_VisionPixValArea* box, double value);
PLM_API int32_t VisionMateRecoTaskEn();

#endif
