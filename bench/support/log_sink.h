// Sends standard output, where the library under measurement writes its log,
// to /dev/null, while the benchmark report keeps going to where standard
// output pointed when the program started. Also captures what a piece of
// code writes to standard output, to size the log baselines.
#ifndef BENCH_LOG_SINK_H
#define BENCH_LOG_SINK_H

#include <functional>
#include <memory>
#include <ostream>
#include <string>

class LogSink {
public:
    LogSink();
    ~LogSink();
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

    // The stream that reaches the program's original standard output.
    std::ostream& Report();
    // True when that original standard output is a terminal.
    bool ReportIsTerminal() const;

    // Runs `work` with standard output sent to a temporary file and returns
    // what it wrote; standard output goes back to /dev/null afterwards.
    std::string Capture(const std::function<void()>& work);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

#endif
