/* Compiled as C: the public header must stay valid C, and a C host must see
 * the records that cross the boundary with the same sizes and offsets as the
 * library (feeder_tuning/layout_checks.cpp holds the C++ view). */
#include <stddef.h>

#include "pelmora.h"

_Static_assert(sizeof(EN_LogicAdjSta) == 4 && sizeof(EN_PlmTaskSta) == 4 &&
                   sizeof(EN_PlmHostCmd) == 4,
               "enumerations are 32-bit in C too");

_Static_assert(sizeof(ST_MateCoord) == 12, "ST_MateCoord is 12 bytes");
_Static_assert(offsetof(ST_MateCoord, y) == 4 && offsetof(ST_MateCoord, valid) == 8,
               "ST_MateCoord layout");

_Static_assert(sizeof(ST_FedColC) == 40, "ST_FedColC is 40 bytes");
_Static_assert(offsetof(ST_FedColC, param) == 4 && offsetof(ST_FedColC, tim) == 36 &&
                   offsetof(ST_FedColC, pad) == 38,
               "ST_FedColC layout");

_Static_assert(sizeof(ST_LogicParam) == 16, "ST_LogicParam is 16 bytes with its padding");
_Static_assert(offsetof(ST_LogicParam, ampInit) == 4 && offsetof(ST_LogicParam, runTim) == 12,
               "ST_LogicParam: the five words fill bytes 4 to 13");

_Static_assert(sizeof(ST_MateInf) == 32 && offsetof(ST_MateInf, valid) == 24,
               "ST_MateInf is 32 bytes");
_Static_assert(sizeof(ST_EntiMateInf) == 40 && offsetof(ST_EntiMateInf, mateInf) == 8,
               "ST_EntiMateInf is 40 bytes");

int pelmora_c_header_check(void) {
    ST_FedColC cmd = {0};
    EN_PlmTaskSta state = enPlmTaskWait;
    EN_PlmHostCmd answer = enPlmCmdVerify;
    return (int)sizeof(cmd) + (int)enLogicAdjIng + (int)state + (int)answer;
}
