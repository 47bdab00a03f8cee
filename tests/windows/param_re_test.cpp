// PLMLogicParamRe writes bytes 4 to 13 of the caller's result buffer and
// nothing else, so the record works for a host that declares it 14 bytes long
// (packed) and for one that declares it 16 bytes long: the leading field and
// the bytes after runTim keep what the host left there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>

#include "pelmora_dll.h"

// The two ways a host may declare the record.
#pragma pack(push, 1)
struct HostParam14 {
    int32_t lead;
    uint16_t ampInit, ampMax, freInit, freMax, runTim;
};
#pragma pack(pop)
static_assert(sizeof(HostParam14) == 14, "packed host declaration");

struct HostParam16 {
    int32_t lead;
    uint16_t ampInit, ampMax, freInit, freMax, runTim;
};
static_assert(sizeof(HostParam16) == 16, "naturally aligned host declaration");

namespace {

constexpr unsigned char kFill = 0xA5;  // what the host's buffer holds before the call
constexpr size_t kGuard = 8;           // bytes checked on either side of the record

template <class Record>
class ParamReBuffer : public ::testing::Test {
protected:
    // The result buffer, between guard bytes, all pre-filled.
    struct alignas(8) Bytes {
        unsigned char b[kGuard + sizeof(Record) + kGuard];
    };

    void SetUp() override {
        ASSERT_TRUE(dll_.Loaded());
        ASSERT_EQ(dll_.init(nullptr, nullptr, nullptr, 1, 3), 1);
        ASSERT_EQ(dll_.paramSet(0x1201, 0x3402, 0x5603, 0x7804, 0x9A05), 0);
        std::memset(bytes_.b, kFill, sizeof bytes_.b);
    }

    unsigned char* buffer() { return bytes_.b + kGuard; }

    void ExpectFiveWordsAndNothingElse() {
        Record got;
        std::memcpy(&got, buffer(), sizeof got);
        EXPECT_EQ(got.ampInit, 0x1201);
        EXPECT_EQ(got.ampMax, 0x3402);
        EXPECT_EQ(got.freInit, 0x5603);
        EXPECT_EQ(got.freMax, 0x7804);
        EXPECT_EQ(got.runTim, 0x9A05);
        for (size_t i = 0; i < sizeof bytes_.b; ++i) {
            const long offset = static_cast<long>(i) - static_cast<long>(kGuard);
            if (offset >= 4 && offset < 14) continue;
            EXPECT_EQ(bytes_.b[i], kFill) << "byte " << offset << " of the result buffer";
        }
    }

    PelmoraDll dll_;
    Bytes bytes_;
};

using HostDeclarations = ::testing::Types<HostParam14, HostParam16>;
TYPED_TEST_SUITE(ParamReBuffer, HostDeclarations);

// The host calls the function as declared, returning the record by value, and
// the record is constructed in place in its buffer: the compiler hands the
// buffer's address to the call as the hidden result pointer.
TYPED_TEST(ParamReBuffer, ByValueCallLeavesLeadAndTrailingBytes) {
    using ParamReFn = TypeParam (*)();
    const auto paramRe = this->dll_.template Get<ParamReFn>("PLMLogicParamRe");
    ASSERT_NE(paramRe, nullptr);
    new (this->buffer()) TypeParam(paramRe());
    this->ExpectFiveWordsAndNothingElse();
}

// The same call with the hidden result pointer spelled out, as the 64-bit
// Windows convention passes it: the buffer's address goes in as the first
// argument and must come back as the result, where a caller may take it from.
TYPED_TEST(ParamReBuffer, ReturnsTheCallersBufferAddress) {
    using ParamReIntoFn = TypeParam* (*)(TypeParam*);
    const auto paramReInto = this->dll_.template Get<ParamReIntoFn>("PLMLogicParamRe");
    ASSERT_NE(paramReInto, nullptr);
    TypeParam* const buffer = reinterpret_cast<TypeParam*>(this->buffer());
    EXPECT_EQ(paramReInto(buffer), buffer);
    this->ExpectFiveWordsAndNothingElse();
}

}  // namespace
