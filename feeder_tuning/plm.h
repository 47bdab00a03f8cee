// Host facade: the three host slots and the adapters that the modules are
// given in place of the host's callbacks.
#ifndef PELMORA_PLM_H
#define PELMORA_PLM_H

#include "pelmora.h"

extern CoordReFn hostCoordRe;
extern FedColFn hostFedCol;
extern AdjEndFn hostLogCol;

PLM_API ST_MateInf PlmCoordRe();
PLM_API int32_t PlmFedCol(ST_FedColC cmd);
PLM_API int32_t PlmLogCol(EN_LogicAdjSta sta);

#endif
