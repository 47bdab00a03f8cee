// The child mode of the host test program: with this argument it runs a short
// scripted session against the DLL, writing host lines between the calls, and
// exits; the log-order test reads what it writes.
#ifndef PELMORA_WIN_HOST_LOG_CHILD_H
#define PELMORA_WIN_HOST_LOG_CHILD_H

constexpr wchar_t kLogChildArgument[] = L"--pelmora-log-child";

// Runs the session; returns the process exit code.
int RunLogChild();

#endif
