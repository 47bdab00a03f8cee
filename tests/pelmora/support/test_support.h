// Shared helpers of the Pelmora tests: the controllable clock and a capture
// of the log that the library writes to standard output.
#ifndef PELMORA_TEST_SUPPORT_H
#define PELMORA_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

// The clock that the test binary links in place of the real one.
void FakeClockSetNs(int64_t ns);
void FakeClockAdvanceMs(int64_t ms);
int64_t FakeClockNowNs();

// Captures everything written to standard output between construction and Take().
class LogCapture {
public:
    LogCapture() {
        std::fflush(stdout);
        testing::internal::CaptureStdout();
    }
    ~LogCapture() {
        if (!taken_) Take();
    }
    std::string Take() {
        std::fflush(stdout);
        taken_ = true;
        return testing::internal::GetCapturedStdout();
    }

private:
    bool taken_ = false;
};

#endif
