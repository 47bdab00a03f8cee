// The vision sample ring: priming, empty polls, the displacement chain across
// them, wrap-around, what is taken from the source, and the registrations.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

#include "vision.h"

namespace {

// A scripted coordinate source: hands out the queued samples in order, then
// reports no part.
std::vector<ST_MateInf> queued;
// Index of the next queued sample. Once the queue runs out the source returns a value-initialised
// record, whose valid field is 0, so every later poll finds no part.
size_t nextQueued;
ST_MateInf ScriptedSource() {
    if (nextQueued < queued.size()) return queued[nextQueued++];
    return ST_MateInf{};
}
// Counts polls of this source, so the registration test can show that the newly registered source
// is the one `VisionTask` calls.
int32_t otherSourceCalls;
ST_MateInf OtherSource() {
    ++otherSourceCalls;
    return ST_MateInf{};
}

// Every record handed to the sink, in order; tests count deliveries by its size.
std::vector<ST_EntiMateInf> delivered;
int32_t RecordSample(ST_EntiMateInf mate) {
    delivered.push_back(mate);
    return 0;
}
int32_t otherSinkCalls;
int32_t OtherSink(ST_EntiMateInf) {
    ++otherSinkCalls;
    return 0;
}
int32_t SizeSinkA(float, float) { return 0; }
int32_t SizeSinkB(float, float) { return 0; }

// Only x, y and valid are set; the rest stays zero, so results can be compared with records zeroed
// by memset.
ST_MateInf Part(float x, float y) {
    ST_MateInf s{};
    s.x = x;
    s.y = y;
    s.valid = 1;
    return s;
}
ST_MateInf NoPart() { return ST_MateInf{}; }

// Compares raw bytes, padding included, so a slot passes only when it was cleared whole rather
// than field by field.
bool IsAllZero(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
        if (b[i] != 0) return false;
    }
    return true;
}

class VisionRing : public testing::Test {
protected:
    // Resets the scripted queue, the counters and the deliveries, then registers the scripted
    // source and the recording sink for each fixture test.
    void SetUp() override {
        queued.clear();
        nextQueued = 0;
        delivered.clear();
        otherSourceCalls = 0;
        otherSinkCalls = 0;
        VisCoordReRegister(ScriptedSource);
        VisionImageHandSucCb_Register(RecordSample);
    }

    // Queues the samples and polls once for each.
    static void Poll(std::initializer_list<ST_MateInf> samples) {
        queued.insert(queued.end(), samples.begin(), samples.end());
        // One `VisionTask` call per queued sample, each expected to return 0, so samples are
        // consumed in the order given.
        for (size_t i = 0; i < samples.size(); ++i) EXPECT_EQ(VisionTask(), 0);
    }

    // Gives the sample inside ring entry i, without its head field.
    static const ST_MateInf& Slot(int i) { return stVision.stMateRing[i].mateInf; }
};

TEST(VisionState, StartsEmptyAtLoad) {
    EXPECT_EQ(stVision.ringIdx, 0);
    EXPECT_EQ(stVision.havePrev, 0);
    EXPECT_EQ(stVision.mateRecoTaskEn, 0);
    EXPECT_EQ(stVision.visVal, 0.0);
    EXPECT_TRUE(stVision.text.empty());
    EXPECT_TRUE(IsAllZero(stVision.stMateRing, sizeof(stVision.stMateRing)));
    EXPECT_EQ(stVision.coordReCb, nullptr);
    EXPECT_EQ(stVision.imageHandSucCb, nullptr);
    EXPECT_EQ(stVision.fedModCfgCb, nullptr);
}

TEST(VisionState, ConstructionClearsTheTwoWordsAndTheText) {
    // Storage starts as 0xFF bytes, so wordA, wordB and text read as zero or empty only if the
    // constructor writes them.
    alignas(ST_Vision) unsigned char storage[sizeof(ST_Vision)];
    std::memset(storage, 0xFF, sizeof(storage));
    ST_Vision* v = new (storage) ST_Vision();
    EXPECT_EQ(v->wordA, 0u);
    EXPECT_EQ(v->wordB, 0u);
    EXPECT_TRUE(v->text.empty());
    v->~ST_Vision();
}

TEST_F(VisionRing, FirstValidSamplePrimesTheRingWithoutDelivering) {
    Poll({Part(10.0f, 20.0f)});

    // `want` is zeroed with memset so padding matches under memcmp: the primed slot holds the
    // position alone, with zero displacement, valid, spare and head.
    ST_EntiMateInf want;
    std::memset(&want, 0, sizeof(want));
    want.mateInf.x = 10.0f;
    want.mateInf.y = 20.0f;
    EXPECT_EQ(std::memcmp(&stVision.stMateRing[0], &want, sizeof(want)), 0);
    EXPECT_EQ(stVision.havePrev, 1);
    EXPECT_EQ(stVision.ringIdx, 1);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(VisionRing, EmptyPollClearsTheNextSlotAndChangesNothingElse) {
    Poll({Part(10.0f, 20.0f)});
    EXPECT_EQ(VisionMateRecoTaskEn(), 1);
    // 0x7F bytes stand for a stale sample; the empty poll must zero slot 1 entirely while ringIdx
    // stays at 1.
    std::memset(&stVision.stMateRing[1], 0x7F, sizeof(ST_EntiMateInf));  // an old sample

    Poll({NoPart()});

    EXPECT_TRUE(IsAllZero(&stVision.stMateRing[1], sizeof(ST_EntiMateInf)));
    EXPECT_EQ(stVision.ringIdx, 1);
    EXPECT_EQ(stVision.mateRecoTaskEn, 1);
    EXPECT_EQ(Slot(0).x, 10.0f);
    EXPECT_TRUE(delivered.empty());
}

TEST_F(VisionRing, SecondValidSampleIsDeliveredWithItsDisplacement) {
    // Traced: (10, 20) primes slot 0, the empty poll leaves the index at 1, and (13.5, 18) lands
    // in slot 1 with dx = 13.5 - 10 = 3.5 and dy = 18 - 20 = -2.
    Poll({Part(10.0f, 20.0f), NoPart(), Part(13.5f, 18.0f)});

    ASSERT_EQ(delivered.size(), 1u);
    const ST_EntiMateInf& d = delivered[0];
    EXPECT_EQ(d.head, 0);
    EXPECT_EQ(d.mateInf.x, 13.5f);
    EXPECT_EQ(d.mateInf.y, 18.0f);
    EXPECT_EQ(d.mateInf.dx, 3.5f);
    EXPECT_EQ(d.mateInf.dy, -2.0f);
    EXPECT_EQ(d.mateInf.spare, 0u);
    EXPECT_EQ(d.mateInf.valid, 0);
    EXPECT_EQ(stVision.ringIdx, 2);
    EXPECT_EQ(Slot(1).dx, 3.5f);
}

TEST_F(VisionRing, OnlyThePositionIsTakenFromTheSource) {
    // The source's dx, dy, spare and valid are noise; the ring must drop them and keep x and y
    // only.
    ST_MateInf noisy = Part(5.0f, 6.0f);
    noisy.dx = 99.0f;
    noisy.dy = -99.0f;
    noisy.spare = 0xDEADBEEFCAFEF00Dull;
    noisy.valid = 7;
    ST_MateInf noisy2 = noisy;
    noisy2.x = 4.0f;
    noisy2.y = 8.5f;

    Poll({noisy, noisy2});

    EXPECT_EQ(Slot(0).dx, 0.0f);
    EXPECT_EQ(Slot(0).spare, 0u);
    EXPECT_EQ(Slot(0).valid, 0);
    ASSERT_EQ(delivered.size(), 1u);
    // Both the ring slot and the delivered copy must carry dx = 4 - 5 = -1 and dy = 8.5 - 6 = 2.5.
    const ST_MateInf* const stored[] = {&Slot(1), &delivered[0].mateInf};
    for (const ST_MateInf* s : stored) {
        EXPECT_EQ(s->dx, -1.0f);
        EXPECT_EQ(s->dy, 2.5f);
        EXPECT_EQ(s->spare, 0u);
        EXPECT_EQ(s->valid, 0);
    }
    EXPECT_EQ(delivered[0].head, 0);
}

TEST_F(VisionRing, DisplacementSpansFromTheLastValidSampleAcrossEmptyPolls) {
    // 25 empty polls, more than the ring's ten slots, leave the index at 2, so (7, -4) is
    // displaced from (2, 3) by (5, -7) and lands in slot 2.
    Poll({Part(1.0f, 1.0f), Part(2.0f, 3.0f)});
    for (int i = 0; i < 25; ++i) Poll({NoPart()});
    Poll({Part(7.0f, -4.0f)});

    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].mateInf.dx, 5.0f);
    EXPECT_EQ(delivered[1].mateInf.dy, -7.0f);
    EXPECT_EQ(stVision.ringIdx, 3);
}

TEST_F(VisionRing, WrapsAroundAfterTenValidSamples) {
    // Sample i is (i*i, -i). The tenth (i = 9) fills slot 9 with 81 and wraps the index to 0. The
    // eleventh (100, -10) goes to slot 0 with dx = 19 and dy = -10 - (-9) = -1. Only the first
    // sample primes, so ten are delivered.
    for (int i = 0; i < 11; ++i) {
        Poll({Part(static_cast<float>(i * i), static_cast<float>(-i))});
        if (i == 9) {
            EXPECT_EQ(Slot(9).x, 81.0f);
            EXPECT_EQ(stVision.ringIdx, 0);
        }
    }

    EXPECT_EQ(stVision.ringIdx, 1);
    ASSERT_EQ(delivered.size(), 10u);
    // The eleventh sample overwrote slot 0 and is displaced from slot 9.
    EXPECT_EQ(Slot(0).x, 100.0f);
    EXPECT_EQ(delivered.back().mateInf.dx, 100.0f - 81.0f);
    EXPECT_EQ(delivered.back().mateInf.dy, -1.0f);
    EXPECT_EQ(Slot(9).x, 81.0f);
}

TEST_F(VisionRing, RecognitionFlagClearsWithTheNextValidSampleEvenWhenItOnlyPrimes) {
    // `VisionMateRecoTaskEn` sets the flag and returns 1. An empty poll keeps it set; a valid
    // sample clears it, whether it primes or is delivered.
    EXPECT_EQ(VisionMateRecoTaskEn(), 1);
    Poll({NoPart()});
    EXPECT_EQ(stVision.mateRecoTaskEn, 1);
    Poll({Part(1.0f, 2.0f)});
    EXPECT_EQ(stVision.mateRecoTaskEn, 0);

    VisionMateRecoTaskEn();
    Poll({Part(2.0f, 2.0f)});
    EXPECT_EQ(stVision.mateRecoTaskEn, 0);
}

TEST(VisionRingUnregistered, WithoutASourceAPollFindsNoPart) {
    // Slot 0 is prefilled with 0x7F; a poll that finds no part clears it and leaves ringIdx and
    // havePrev at 0.
    std::memset(&stVision.stMateRing[0], 0x7F, sizeof(ST_EntiMateInf));
    EXPECT_EQ(VisionTask(), 0);
    EXPECT_TRUE(IsAllZero(&stVision.stMateRing[0], sizeof(ST_EntiMateInf)));
    EXPECT_EQ(stVision.ringIdx, 0);
    EXPECT_EQ(stVision.havePrev, 0);
}

TEST_F(VisionRing, WithoutASinkSamplesAreStillStoredAndChained) {
    Poll({Part(1.0f, 1.0f)});
    // `VisionInit` drops the sink but keeps the ring, so (4, 0) is still chained to (1, 1): dx =
    // 3, stored in slot 1.
    EXPECT_EQ(VisionInit(), 0);  // empties the sink
    EXPECT_EQ(stVision.imageHandSucCb, nullptr);

    Poll({Part(4.0f, 0.0f)});

    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(Slot(1).dx, 3.0f);
    EXPECT_EQ(stVision.ringIdx, 2);
}

TEST_F(VisionRing, InitKeepsTheRingSoTheNextSampleIsDeliveredAtOnce) {
    Poll({Part(1.0f, 1.0f), Part(2.0f, 2.0f)});
    // `VisionInit` then resets visVal to 2000 and visRange to 122500 and 10000. It keeps the box,
    // both registered callbacks, havePrev and ringIdx.
    const ST_VisionPixValArea box{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(VisionSet(&box, 300.0), 0);
    EXPECT_EQ(stVision.visVal, 300.0);
    VisionFedModConfigCb_Register(SizeSinkA);

    EXPECT_EQ(VisionInit(), 0);

    EXPECT_EQ(stVision.visVal, 2000.0);
    EXPECT_EQ(stVision.visRange[0], 122500.0);
    EXPECT_EQ(stVision.visRange[1], 10000.0);
    EXPECT_EQ(std::memcmp(&stVision.pixArea, &box, sizeof(box)), 0);
    EXPECT_EQ(stVision.fedModCfgCb, &SizeSinkA);
    EXPECT_EQ(stVision.coordReCb, &ScriptedSource);
    EXPECT_EQ(stVision.havePrev, 1);
    EXPECT_EQ(stVision.ringIdx, 2);

    VisionImageHandSucCb_Register(RecordSample);
    // With the sink registered again, the next sample is delivered at once: (2.5, 0) less (2, 2)
    // gives (0.5, -2).
    Poll({Part(2.5f, 0.0f)});
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].mateInf.dx, 0.5f);
    EXPECT_EQ(delivered[1].mateInf.dy, -2.0f);
}

TEST_F(VisionRing, RegisteringNullKeepsThePreviousFunction) {
    // Null registrations are ignored, so the scripted source and recording sink stay and the two
    // samples yield one delivery.
    EXPECT_EQ(VisCoordReRegister(nullptr), 0);
    VisionImageHandSucCb_Register(nullptr);
    Poll({Part(0.0f, 0.0f), Part(1.0f, 0.0f)});
    EXPECT_EQ(delivered.size(), 1u);

    EXPECT_EQ(VisCoordReRegister(OtherSource), 0);
    VisionImageHandSucCb_Register(OtherSink);
    EXPECT_EQ(stVision.coordReCb, &OtherSource);
    EXPECT_EQ(stVision.imageHandSucCb, &OtherSink);
    // The poll now goes to OtherSource, once.
    VisionTask();
    EXPECT_EQ(otherSourceCalls, 1);

    VisionFedModConfigCb_Register(SizeSinkA);
    VisionFedModConfigCb_Register(nullptr);
    EXPECT_EQ(stVision.fedModCfgCb, &SizeSinkA);
    VisionFedModConfigCb_Register(SizeSinkB);
    EXPECT_EQ(stVision.fedModCfgCb, &SizeSinkB);
}

// Expected: cur.dx = 1.25 - 0.5 = 0.75 and cur.dy = -3 - 2 = -5, return value 1, with cur's other
// fields and all of prev untouched.
TEST(CheckMovement, WritesOnlyTheDisplacement) {
    ST_MateInf cur{};
    cur.x = 1.25f;
    cur.y = -3.0f;
    cur.spare = 5;
    cur.valid = 9;
    ST_MateInf prev{};
    prev.x = 0.5f;
    prev.y = 2.0f;
    const ST_MateInf prevCopy = prev;

    EXPECT_EQ(CheckMovement(&cur, &prev), 1);

    EXPECT_EQ(cur.dx, 0.75f);
    EXPECT_EQ(cur.dy, -5.0f);
    EXPECT_EQ(cur.x, 1.25f);
    EXPECT_EQ(cur.spare, 5u);
    EXPECT_EQ(cur.valid, 9);
    EXPECT_EQ(std::memcmp(&prev, &prevCopy, sizeof(prev)), 0);
}

// Either null pointer gives 0.
TEST(CheckMovement, NullRecordsAreRefused) {
    ST_MateInf cur{};
    EXPECT_EQ(CheckMovement(&cur, nullptr), 0);
    EXPECT_EQ(CheckMovement(nullptr, &cur), 0);
}

TEST(VisionSet, StoresTheBoxAndValueAndIgnoresANullBox) {
    const ST_VisionPixValArea box{10, 20, 30, 40, 50, 60};
    EXPECT_EQ(VisionSet(&box, 12.5), 0);
    EXPECT_EQ(std::memcmp(&stVision.pixArea, &box, sizeof(box)), 0);
    EXPECT_EQ(stVision.visVal, 12.5);

    // A null box is ignored whole: neither the box nor the value 99 is stored.
    EXPECT_EQ(VisionSet(nullptr, 99.0), 0);
    EXPECT_EQ(std::memcmp(&stVision.pixArea, &box, sizeof(box)), 0);
    EXPECT_EQ(stVision.visVal, 12.5);
}

}  // namespace
