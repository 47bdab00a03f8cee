// Pelmora allocates nothing once it is loaded: not to start, not in any
// step, command or parameter call. The binary replaces the process's
// allocator with a counting one, so an allocation anywhere (operator new,
// malloc, a standard container, stdio) shows up in the count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "counting_allocator.h"
#include "logic.h"
#include "pelmora_script.h"
#include "test_support.h"

namespace {

uint32_t Bit(int32_t taskSta) { return 1u << taskSta; }

// A zero below means something only if the counter sees every kind of
// allocation: operator new, malloc, and the C library's own (as stdio's).
TEST(PelmoraAllocations, CounterSeesEveryKind) {
    static void* volatile kept;
    struct Case {
        const char* kind;
        void (*allocateAndRelease)();
    } const cases[] = {
        {"operator new",
         [] {
             kept = ::operator new(24);
             ::operator delete(kept);
         }},
        {"malloc",
         [] {
             kept = std::malloc(24);
             std::free(kept);
         }},
        {"inside the C library",
         [] {
             kept = strdup("log line");
             std::free(kept);
         }},
        {"realloc",
         [] {
             kept = std::realloc(nullptr, 24);
             std::free(kept);
         }},
    };
    for (const Case& c : cases) {
        alloc_count::Window window;
        c.allocateAndRelease();
        EXPECT_EQ(window.Count(), 1u) << c.kind;
    }
}

TEST(PelmoraAllocations, NoneInAnyHostCall) {
    // The test framework has written to standard output already, so its
    // stream buffer exists before counting starts.
    LogCapture log;
    alloc_count::Window window;
    uint32_t seen = pelmora_script::RunHostTour();
    FakeClockAdvanceMs(6000);  // the vanish interval: count vanishes and the third one's correction
    pelmora_script::StartAdjusting();
    pelmora_script::SetPart(pelmora_script::Part::Absent);
    for (int i = 0; i < 3; ++i) {
        PLMTask();
        FakeClockAdvanceMs(6000);
    }
    uint64_t allocations = window.Count();
    log.Take();

    EXPECT_EQ(allocations, 0u);
    // The tour went through the paths that matter.
    for (int32_t sta : {kTaskStaIdle, kTaskStaRun, kTaskStaVerifRun, kTaskStaWait, kTaskStaEnd}) {
        EXPECT_TRUE(seen & Bit(sta)) << "task state " << sta << " never seen";
    }
    EXPECT_GT(pelmora_script::Sent().feederCommands, 0u);
    EXPECT_GT(pelmora_script::Sent().statuses, 0u);
}

}  // namespace
