/*
 * Keeps a duplicate of the program's original standard output, wrapped as an ostream for the
 * report, then points descriptor 1 at /dev/null so the library's log is discarded. Capture points
 * descriptor 1 at a temporary file for one piece of work, and the destructor points it back at the
 * original output. Every redirect flushes stdio first.
 */
#include "log_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <stdexcept>

struct LogSink::Impl {
    int reportFd = -1;
    bool reportIsTerminal = false;
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> reportBuf;
    std::unique_ptr<std::ostream> report;
};

namespace {

// Flushing first sends bytes already buffered for the old target to that target rather than to the
// new one.
void PointStdoutAt(int fd) {
    std::fflush(stdout);
    if (dup2(fd, STDOUT_FILENO) < 0) throw std::runtime_error("dup2 onto standard output failed");
}

void PointStdoutAtDevNull() {
    int devNull = open("/dev/null", O_WRONLY);
    if (devNull < 0) throw std::runtime_error("cannot open /dev/null");
    PointStdoutAt(devNull);
    close(devNull);
}

}  // namespace

LogSink::LogSink() : impl_(new Impl) {
    std::fflush(stdout);
    // The duplicate is taken before redirecting, so it keeps reaching the original output after
    // descriptor 1 is replaced.
    impl_->reportFd = dup(STDOUT_FILENO);
    if (impl_->reportFd < 0) throw std::runtime_error("cannot duplicate standard output");
    impl_->reportIsTerminal = isatty(impl_->reportFd) != 0;
    impl_->reportBuf.reset(new __gnu_cxx::stdio_filebuf<char>(impl_->reportFd, std::ios::out));
    impl_->report.reset(new std::ostream(impl_->reportBuf.get()));
    PointStdoutAtDevNull();
}

LogSink::~LogSink() {
    impl_->report->flush();
    PointStdoutAt(impl_->reportFd);
}

std::ostream& LogSink::Report() { return *impl_->report; }

bool LogSink::ReportIsTerminal() const { return impl_->reportIsTerminal; }

std::string LogSink::Capture(const std::function<void()>& work) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) throw std::runtime_error("cannot create a temporary file");
    PointStdoutAt(fileno(file));
    work();
    // Standard output returns to /dev/null, not to whatever it pointed at before Capture was
    // called.
    PointStdoutAtDevNull();
    std::string text;
    // The writes through descriptor 1 share this file's offset and leave it at the end, so reading
    // needs a rewind.
    std::rewind(file);
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    std::fclose(file);
    return text;
}
