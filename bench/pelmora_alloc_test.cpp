// Pelmora allocates nothing once it is loaded: not to start, not in any
// step, command or parameter call. The one allocation a host can see is the
// C library's: the buffer of standard output, at the first log line of a
// process that had not written there yet. The binary replaces the process's
// allocator with a counting one, so an allocation anywhere (operator new,
// malloc, a standard container, stdio) shows up in the count.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

// What the fresh-stdout host reported, and the block size of the standard
// output it was given: the C library sizes the stream buffer by it.
struct FreshHostRun {
    unsigned long long first = 0;  // allocations of the first PLMInit
    size_t held = 0;               // bytes they still hold afterwards
    unsigned long long after = 0;  // allocations of the tour after it
    long blockSize = 0;
};

extern "C" char** environ;

// Starts the fresh-stdout host with `out` as its standard output. A pipe's
// read end, when given, is drained until the host closes it.
FreshHostRun RunFreshHost(int out, int drainFrom) {
    FreshHostRun run;
    struct stat outStat {};
    EXPECT_EQ(fstat(out, &outStat), 0);
    run.blockSize = static_cast<long>(outStat.st_blksize);

    std::FILE* report = std::tmpfile();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fileno(report), STDERR_FILENO);
    if (drainFrom >= 0) posix_spawn_file_actions_addclose(&actions, drainFrom);
    char path[] = FRESH_STDOUT_HOST;
    char* argv[] = {path, nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, path, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out);

    if (drainFrom >= 0) {
        char sink[4096];
        while (read(drainFrom, sink, sizeof sink) > 0) {
        }
        close(drainFrom);
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    std::rewind(report);
    EXPECT_EQ(std::fscanf(report, "first %llu %zu after %llu", &run.first, &run.held, &run.after),
              3);
    std::fclose(report);
    return run;
}

// In a host that has written nothing to standard output yet, the library's
// first log line makes the C library allocate that stream's buffer, once.
// Nothing else allocates, then or later. The buffer's size follows the
// output: a file, a pipe and /dev/null each get one block.
TEST(PelmoraAllocations, FirstLogLineAllocatesOnlyTheStdoutBuffer) {
    struct Case {
        const char* output;
        int (*open)(int* drainFrom);
    };
    const Case cases[] = {
        {"regular file",
         [](int*) {
             std::FILE* file = std::tmpfile();
             const int out = dup(fileno(file));  // keeps the unlinked file open
             std::fclose(file);
             return out;
         }},
        {"pipe",
         [](int* drainFrom) {
             int ends[2];
             EXPECT_EQ(pipe(ends), 0);
             *drainFrom = ends[0];
             return ends[1];
         }},
        {"/dev/null", [](int*) { return open("/dev/null", O_WRONLY); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        int drainFrom = -1;
        const int out = c.open(&drainFrom);
        ASSERT_GE(out, 0);
        const FreshHostRun run = RunFreshHost(out, drainFrom);
        EXPECT_LE(run.first, 1u);
        if (run.first == 1) {
            EXPECT_GE(run.held, static_cast<size_t>(run.blockSize));
            EXPECT_LT(run.held, static_cast<size_t>(run.blockSize) + 64) << "more than one buffer";
        }
        EXPECT_EQ(run.after, 0u);
    }
}

}  // namespace
