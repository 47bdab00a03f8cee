// Compile-time checks of the records whose byte layout crosses the host
// boundary or appears in exported signatures. A mismatch here would silently
// corrupt what a host reads, so it stops the build instead.
#include <cstddef>

#include "logic.h"
#include "pelmora.h"

// Both enums are pinned to 32 bits, matching the signed 32-bit indexes and states a host
// exchanges.
static_assert(sizeof(EN_FeederModel) == 4 && sizeof(EN_LogicAdjSta) == 4, "enums are 32-bit");

static_assert(sizeof(ST_MateCoord) == 12, "ST_MateCoord is 12 bytes");
static_assert(offsetof(ST_MateCoord, x) == 0 && offsetof(ST_MateCoord, y) == 4 &&
                  offsetof(ST_MateCoord, valid) == 8,
              "ST_MateCoord layout");

// act sits at byte 0 and param fills bytes 4 to 35, so tim at 36 and pad at 38 end the record at
// exactly 40 bytes.
static_assert(sizeof(ST_FedColC) == 40, "ST_FedColC is 40 bytes");
static_assert(offsetof(ST_FedColC, act) == 0 && offsetof(ST_FedColC, param) == 4 &&
                  offsetof(ST_FedColC, tim) == 36 && offsetof(ST_FedColC, pad) == 38,
              "ST_FedColC layout");

// Bytes 0 to 3 and 14 to 15 lie outside the five words yet still count toward the 16.
static_assert(sizeof(ST_LogicParam) == 16, "ST_LogicParam is 16 bytes with its padding");
static_assert(offsetof(ST_LogicParam, ampInit) == 4 && offsetof(ST_LogicParam, ampMax) == 6 &&
                  offsetof(ST_LogicParam, freInit) == 8 && offsetof(ST_LogicParam, freMax) == 10 &&
                  offsetof(ST_LogicParam, runTim) == 12,
              "ST_LogicParam: the five words fill bytes 4 to 13");

static_assert(sizeof(ST_MateInf) == 32 && alignof(ST_MateInf) == 8, "ST_MateInf is 32 bytes");
static_assert(offsetof(ST_MateInf, dx) == 8 && offsetof(ST_MateInf, dy) == 12 &&
                  offsetof(ST_MateInf, spare) == 16 && offsetof(ST_MateInf, valid) == 24,
              "ST_MateInf layout");
// ST_MateInf's 32 bytes placed at offset 8 give exactly 40, so its size and 8-byte alignment above
// must hold for this check.
static_assert(sizeof(ST_EntiMateInf) == 40 && offsetof(ST_EntiMateInf, mateInf) == 8,
              "ST_EntiMateInf is 40 bytes");
// yMax at byte 10 makes it the last of six 16-bit words.
static_assert(sizeof(ST_VisionPixValArea) == 12 && offsetof(ST_VisionPixValArea, yMax) == 10,
              "ST_VisionPixValArea is six words");
static_assert(sizeof(ST_VoiMotParamInf) == 6, "ST_VoiMotParamInf is three words");
static_assert(sizeof(ST_ActThres) == 7 * sizeof(float), "ST_ActThres is seven floats");
