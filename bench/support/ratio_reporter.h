// A console reporter that, after the usual table, prints each measured
// benchmark's time as a multiple of its baseline's time from the same run,
// and the user counters named for the summary. With repetitions it uses the
// median of each benchmark; otherwise the single run.
#ifndef BENCH_RATIO_REPORTER_H
#define BENCH_RATIO_REPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(OutputOptions options, std::string title)
        : ConsoleReporter(options), title_(std::move(title)) {}

    // Prints measured / baseline after the run.
    void AddRatio(const std::string& measured, const std::string& baseline);
    // Prints measured / baseline of one user counter after the run.
    void AddCounterRatio(const std::string& measured, const std::string& baseline,
                         const std::string& counter);
    // Prints this counter, after its label, for every benchmark that reports
    // it: one line per benchmark.
    void AddSummaryCounter(const std::string& counter, const std::string& label);
    // A line printed after the summary, to explain it.
    void AddNote(const std::string& note) { notes_.push_back(note); }

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    struct Result {
        double realNs = 0;
        bool fromMedian = false;
        std::map<std::string, double> counters;
    };

    struct Ratio {
        std::string measured, baseline;
        std::string counter;  // empty: the time
    };

    std::string title_;
    std::vector<Ratio> ratios_;
    std::vector<std::pair<std::string, std::string>> summaryCounters_;
    std::vector<std::string> notes_;
    std::map<std::string, Result> results_;
    std::vector<std::string> order_;
};

#endif
