// Host facade: keeps the host's three callbacks in slots of its own, gives the
// modules adapters in their place, and exports the five plain-name functions
// a host drives the tuning with. No logic lives here: PLMInit stores the
// callbacks and starts the logic, PLMLogicParamSet cuts its arguments to 16
// bits, PLMLogicParamRe fills the caller's record as the platform returns it,
// and the other two exports forward to one logic function each.
#include "plm.h"

#include <cstdio>

#include "host_call.h"
#include "logic.h"

// The host's callbacks as the last PLMInit passed them; empty at load. Only
// the adapters below read them, so the modules never call the host directly.
CoordReFn hostCoordRe = nullptr;
FedColFn hostFedCol = nullptr;
AdjEndFn hostLogCol = nullptr;

// The adapters call the host through CallHost as the modules call them, so a
// host callback counts as running also when a host calls an adapter itself.
// Whether the callback started the tuning over is for the module that called
// the adapter to find out.

// The vision module's coordinate source. An empty host slot reports "no part
// found"; the fields the host record does not carry stay zero.
ST_MateInf PlmCoordRe() {
    ST_MateInf mate{};
    if (hostCoordRe != nullptr) {
        ST_MateCoord coord{};
        CallHost([&coord] { coord = hostCoordRe(); });
        mate.x = coord.x;
        mate.y = coord.y;
        mate.valid = coord.valid;
    }
    return mate;
}

// The parameter store's feeder-command function. The run-time line is written
// for every command, also when the host has no feeder callback. The host gets
// a copy whose padding is zero, whatever the internal record held there.
int32_t PlmFedCol(ST_FedColC cmd) {
    std::printf("$$$$$$$$$$$$$$$$$$$$$$$$$$$$$Fed Run Tim = %d$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$\n",
                static_cast<int>(cmd.tim));
    if (hostFedCol != nullptr) {
        ST_FedColC toHost = cmd;
        toHost.pad[0] = 0;
        toHost.pad[1] = 0;
        CallHost([&toHost] { hostFedCol(toHost); });
    }
    return 0;
}

// The logic's status function.
int32_t PlmLogCol(EN_LogicAdjSta sta) {
    if (hostLogCol != nullptr) CallHost([sta] { hostLogCol(sta); });
    return 0;
}

extern "C" {

// Stores the callbacks unchecked (an empty one simply is never called) and
// starts the tuning with the adapters, which are never empty: the start is
// refused only for an act outside 0..10.
int32_t PLMInit(CoordReFn coordRe, FedColFn fedCol, AdjEndFn logCol, int32_t fedMod,
                int32_t act) {
    hostFedCol = fedCol;
    hostCoordRe = coordRe;
    hostLogCol = logCol;
    return LogicInit(PlmCoordRe, PlmFedCol, PlmLogCol, fedMod, static_cast<EN_FeederAct>(act));
}

int32_t PLMTask(void) { return LogicTask(); }

int32_t PLMLogicStaCol(int32_t cmd) {
    LogicStaCol(cmd);
    return 0;
}

// Each argument is cut to its low 16 bits; nothing is range-checked.
int32_t PLMLogicParamSet(int32_t ampInit, int32_t ampMax, int32_t freInit, int32_t freMax,
                         int32_t runTim) {
    LogicParamSet(static_cast<uint16_t>(ampInit), static_cast<uint16_t>(ampMax),
                  static_cast<uint16_t>(freInit), static_cast<uint16_t>(freMax),
                  static_cast<uint16_t>(runTim));
    return 0;
}

#if !defined(_WIN32)
// Only the five words are filled. Here a 16-byte record comes back in two
// registers, which the caller stores whole, so the caller's buffer cannot keep
// its leading field; it reads 0. (On 64-bit Windows, below, it does keep it.)
ST_LogicParam PLMLogicParamRe(void) {
    ST_LogicParam result{};
    LogicParamRe(&result.ampInit, &result.ampMax, &result.freInit, &result.freMax,
                 &result.runTim);
    return result;
}
#endif

}  // extern "C"

#if defined(_WIN32)
// On 64-bit Windows a record longer than 8 bytes is returned through a buffer
// the caller provides: its address comes in RCX and goes back in RAX. A
// function that takes and returns that address is the same call at the
// machine level, and it writes bytes 4 to 13 of the caller's buffer and
// nothing else, whatever the optimisation level: the leading field and any
// bytes after runTim keep what the host left there, as they must for a host
// that declares the record 14 or 16 bytes long. It is exported under the
// plain name of the facade function.
extern "C" PLM_API ST_LogicParam* PlmLogicParamReInto(ST_LogicParam* result)
    __asm__("PLMLogicParamRe");

ST_LogicParam* PlmLogicParamReInto(ST_LogicParam* result) {
    LogicParamRe(&result->ampInit, &result->ampMax, &result->freInit, &result->freMax,
                 &result->runTim);
    return result;
}
#endif
