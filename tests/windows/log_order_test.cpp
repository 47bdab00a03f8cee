// The library's log and the host's own lines share one standard output and
// come out in the order they were written, also when standard output is a
// pipe (fully buffered). The test runs this program again as a child with its
// standard output on a pipe and compares what arrives.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "log_child.h"
#include "pelmora_dll.h"

namespace {

int32_t PrintFedCol(ST_FedColC cmd) {
    std::printf("host: feeder command, %u ms\n", static_cast<unsigned>(cmd.tim));
    return 0;
}

int32_t PrintAdjEnd(EN_LogicAdjSta sta) {
    std::printf("host: status %d\n", static_cast<int>(sta));
    return 0;
}

// Runs `command` with its standard output on a pipe and collects what it
// writes in `output`, with the CRT's text-mode line ends turned back into
// "\n". False when the program could not be started.
bool RunCapturingStdout(const std::wstring& command, std::string& output, DWORD& exitCode) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return false;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    std::wstring commandLine = command;  // CreateProcessW may write into it
    const BOOL started = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        return false;
    }

    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0) {
        for (DWORD i = 0; i < got; ++i) {
            if (chunk[i] != '\r') output += chunk[i];
        }
    }
    CloseHandle(readEnd);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// A log line: text between runs of one character.
std::string Framed(char c, size_t before, const std::string& text, size_t after) {
    return std::string(before, c) + text + std::string(after, c);
}

}  // namespace

int RunLogChild() {
    std::printf("host: loading Pelmora.dll\n");
    PelmoraDll dll;
    if (!dll.Loaded()) return 2;
    // Model 380, act 3; no coordinate callback: no part is ever found.
    std::printf("host: PLMInit returned %d\n",
                static_cast<int>(dll.init(nullptr, PrintFedCol, PrintAdjEnd, 1, 3)));
    dll.staCol(2);
    std::printf("host: verification requested\n");
    for (int step = 0; step < 2; ++step) {
        const int32_t taskSta = dll.task();
        std::cout << "host: PLMTask returned " << taskSta << '\n';
    }
    return 0;
}

TEST(HostLog, LibraryLinesInterleaveWithHostLinesOnAPipe) {
    const std::string taskRun = Framed('#', 30, "***Task Run***", 42);
    const std::string expectedLines[] = {
        "host: loading Pelmora.dll",
        "Logic Init",
        "FedMod = 1",
        "FedMod = 1",
        "host: PLMInit returned 1",
        Framed('=', 21, " Verify", 29),
        "host: verification requested",
        taskRun,
        Framed('=', 15, "enLogicAdjVerifIng Wait", 30) + "Tim = 5000",
        Framed('$', 29, "Fed Run Tim = 5000", 33),
        "host: feeder command, 5000 ms",
        "host: PLMTask returned 6",
        taskRun,
        Framed('=', 21, "enLogicAdjVerif End", 29),
        "host: status 6",
        "host: PLMTask returned 7",
    };
    std::string expected;
    for (const std::string& line : expectedLines) expected += line + "\n";

    std::string output;
    DWORD exitCode = 1;
    ASSERT_TRUE(
        RunCapturingStdout(L"\"" + ProgramPath() + L"\" " + kLogChildArgument, output, exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(output, expected);
}
