// Vision sample ring: one poll of the coordinate source per VisionTask. A
// valid position fills the next of ten slots; from the second valid position
// on, its displacement from the previous valid one is computed and a copy of
// the slot goes to the new-sample sink. Polls without a part leave the chain
// intact, so a displacement always spans from the last valid sample.
#include "vision.h"

#include <cstring>

#include "host_call.h"

ST_Vision stVision;

namespace {

constexpr double kVisValInit = 2000.0;
constexpr double kVisRangeInit[2] = {122500.0, 10000.0};

}  // namespace

// Only the two words and the text are set here; the module instance lives in
// static storage, so every other member is already zero when this runs.
ST_Vision::ST_Vision() : wordA(0), wordB(0), text() {}

// The text member releases its storage with the record.
ST_Vision::~ST_Vision() = default;

int32_t VisionInit() {
    stVision.visVal = kVisValInit;
    stVision.visRange[0] = kVisRangeInit[0];
    stVision.visRange[1] = kVisRangeInit[1];
    stVision.imageHandSucCb = nullptr;
    return 0;
}

int32_t VisionTask() {
    const uint8_t idx = stVision.ringIdx;
    ST_EntiMateInf& slot = stVision.stMateRing[idx];
    // Cleared before the source is asked, padding included, so an empty poll
    // leaves a zero slot for the next valid sample to fill.
    std::memset(&slot, 0, sizeof(slot));

    if (stVision.coordReCb == nullptr) return 0;
    ST_MateInf sample{};
    // A tuning started over during the poll: the sample belongs to the tuning
    // that was replaced, so it neither enters the ring nor reaches the new one.
    if (!CallHost([&sample] { sample = stVision.coordReCb(); })) return 0;
    if (sample.valid == 0) return 0;

    // Only the position is taken: the displacement is ours to compute, and
    // head, spare and valid stay zero in the ring.
    slot.mateInf.x = sample.x;
    slot.mateInf.y = sample.y;
    stVision.mateRecoTaskEn = 0;

    if (stVision.havePrev == 0) {
        stVision.havePrev = 1;  // the first valid sample only primes the ring
    } else {
        const int prevIdx = (idx + kVisRingSize - 1) % kVisRingSize;
        CheckMovement(&slot.mateInf, &stVision.stMateRing[prevIdx].mateInf);
        // A start from inside the sink leaves the ring as it is, so the poll
        // completes; the step that polled checks for itself whether its
        // tuning still runs.
        if (stVision.imageHandSucCb != nullptr) {
            CallHost([&slot] { stVision.imageHandSucCb(slot); });
        }
    }

    stVision.ringIdx = static_cast<uint8_t>((idx + 1) % kVisRingSize);
    return 0;
}

int32_t CheckMovement(ST_MateInf* cur, const ST_MateInf* prev) {
    if (cur == nullptr || prev == nullptr) return 0;
    cur->dx = cur->x - prev->x;
    cur->dy = cur->y - prev->y;
    return 1;
}

int32_t VisCoordReRegister(VisCoordReFn fn) {
    if (fn != nullptr) stVision.coordReCb = fn;
    return 0;
}

void VisionImageHandSucCb_Register(VisImageHandSucFn fn) {
    if (fn != nullptr) stVision.imageHandSucCb = fn;
}

void VisionFedModConfigCb_Register(VisFedModCfgFn fn) {
    if (fn != nullptr) stVision.fedModCfgCb = fn;
}

int32_t VisionSet(const ST_VisionPixValArea* box, double value) {
    if (box == nullptr) return 0;
    std::memcpy(&stVision.pixArea, box, sizeof(stVision.pixArea));
    stVision.visVal = value;
    return 0;
}

int32_t VisionMateRecoTaskEn() {
    stVision.mateRecoTaskEn = 1;
    return 1;
}
