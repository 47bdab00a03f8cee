/*
 * Receives the runs from the benchmark library, passes them to the console table, and records each
 * benchmark's time per iteration in nanoseconds together with its user counters, keyed by run name
 * in the order first seen. A median aggregate replaces an iteration run and is never replaced by
 * one. Finalize then prints the ratios registered before the run, one summary line per benchmark
 * that reports a summary counter, and the notes. Registered names must match the run names
 * exactly, or their lines are silently skipped.
 */
#include "ratio_reporter.h"

#include <cstdio>
#include <ostream>

namespace {

double NanosecondsPerIteration(const benchmark::BenchmarkReporter::Run& run) {
    // The adjusted time is in the run's own unit, and the multiplier is that unit's count per
    // second, so a run of 2.5 ms becomes 2.5 * 1e9 / 1e3 = 2.5e6 ns.
    return run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

std::string Duration(double ns) {
    static const struct {
        double ns;
        const char* unit;
    } kUnits[] = {{1e9, "s"}, {1e6, "ms"}, {1e3, "us"}, {1, "ns"}};
    char text[64];
    for (const auto& unit : kUnits) {
        // The first unit not larger than the value is used, so 1534 ns prints as "1.53 us"; values
        // below 1 ns fall through to ns.
        if (ns >= unit.ns || unit.ns == 1) {
            std::snprintf(text, sizeof text, "%.3g %s", ns / unit.ns, unit.unit);
            break;
        }
    }
    return text;
}

std::string Number(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void RatioReporter::AddRatio(const std::string& measured, const std::string& baseline) {
    ratios_.push_back({measured, baseline, ""});
}

void RatioReporter::AddCounterRatio(const std::string& measured, const std::string& baseline,
                                    const std::string& counter) {
    ratios_.push_back({measured, baseline, counter});
}

void RatioReporter::AddSummaryCounter(const std::string& counter, const std::string& label) {
    summaryCounters_.emplace_back(counter, label);
}

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.error_occurred) continue;
        // Failed runs are skipped, and so are aggregates other than the median, such as the mean
        // and the standard deviation.
        bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median) continue;
        const std::string name = run.run_name.str();
        auto found = results_.find(name);
        if (found == results_.end()) {
            order_.push_back(name);
        } else if (found->second.fromMedian && !median) {
            continue;  // keep the median once there is one
        }
        // This creates the entry when the name is new, and it overwrites the time of an earlier
        // iteration run with the same name.
        Result& result = results_[name];
        // A median's time is already per iteration; an iteration run's is
        // adjusted the same way by GetAdjustedRealTime.
        result.realNs = NanosecondsPerIteration(run);
        result.fromMedian = median;
        // Counters are merged into the entry, and a counter with the same name replaces the
        // earlier value.
        for (const auto& counter : run.counters) result.counters[counter.first] = counter.second;
    }
}

void RatioReporter::Finalize() {
    std::ostream& out = GetOutputStream();
    out << "\n" << title_ << "\n";
    for (const Ratio& ratio : ratios_) {
        auto measured = results_.find(ratio.measured);
        auto baseline = results_.find(ratio.baseline);
        // A ratio is printed only when both benchmarks produced a result.
        if (measured == results_.end() || baseline == results_.end()) {
            continue;  // filtered out or failed
        }
        double measuredValue = measured->second.realNs;
        double baselineValue = baseline->second.realNs;
        std::string measuredText = Duration(measuredValue);
        std::string baselineText = Duration(baselineValue);
        // A counter ratio divides the two counter values instead of the two times, and it is
        // skipped when either benchmark lacks that counter.
        if (!ratio.counter.empty()) {
            auto measuredCounter = measured->second.counters.find(ratio.counter);
            auto baselineCounter = baseline->second.counters.find(ratio.counter);
            if (measuredCounter == measured->second.counters.end() ||
                baselineCounter == baseline->second.counters.end()) {
                continue;
            }
            measuredValue = measuredCounter->second;
            baselineValue = baselineCounter->second;
            measuredText = ratio.counter + " " + Number("%.6g", measuredValue);
            baselineText = Number("%.6g", baselineValue);
        }
        // A zero or negative baseline would make the quotient meaningless, so that ratio line is
        // dropped.
        if (baselineValue <= 0) continue;
        out << "  " << ratio.measured << " / " << ratio.baseline << ": " << measuredText << " / "
            << baselineText << " = " << Number("%.2f", measuredValue / baselineValue)
            << (measured->second.fromMedian ? "  (medians)" : "") << "\n";
    }
    for (const std::string& name : order_) {
        std::string line;
        for (const auto& counter : summaryCounters_) {
            // Only names recorded by ReportRuns are in the order list, so this lookup never
            // creates an entry.
            auto value = results_[name].counters.find(counter.first);
            if (value == results_[name].counters.end()) continue;
            line +=
                (line.empty() ? "" : ", ") + counter.second + " " + Number("%.6g", value->second);
        }
        if (!line.empty()) out << "  " << name << ": " << line << "\n";
    }
    for (const std::string& note : notes_) out << "  " << note << "\n";
    out.flush();
}
