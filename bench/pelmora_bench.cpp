// Cost of Pelmora's periodic step in its three typical forms, each against
// the cost of writing the same log bytes with one fwrite, since the log is
// most of what a step does. The log goes to /dev/null; the report to the
// terminal. Every benchmark reports the allocations made while it ran
// (the library must make none).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "counting_allocator.h"
#include "log_sink.h"
#include "logic.h"
#include "pelmora.h"
#include "pelmora_script.h"
#include "ratio_reporter.h"

namespace {

constexpr int kLogSampleSteps = 100;

struct StepScenario {
    const char* name;
    bool (*prepare)();
    bool (*holds)();  // still in the measured state after the loop
};

bool PrepareRunningWithoutPart() {
    if (!pelmora_script::StartAdjusting()) return false;
    pelmora_script::SetPart(pelmora_script::Part::Absent);
    return true;
}

const StepScenario kScenarios[] = {
    {"AdjustingWithSample", pelmora_script::StartAdjusting,
     [] { return stLogic.taskSta == kTaskStaRun && stLogic.adj.adjSta == enLogicAdjIng; }},
    {"RunningWithoutSample", PrepareRunningWithoutPart,
     [] { return stLogic.taskSta == kTaskStaRun && stLogic.adj.newData == 0; }},
    {"Waiting", pelmora_script::StartWaiting, [] { return stLogic.taskSta == kTaskStaWait; }},
};

void PelmoraStep(benchmark::State& state, const StepScenario& scenario) {
    if (!scenario.prepare()) {
        state.SkipWithError("could not bring the library into the measured state");
        return;
    }
    uint64_t commandsBefore = pelmora_script::Sent().feederCommands;
    alloc_count::Window allocations;
    for (auto _ : state) benchmark::DoNotOptimize(PLMTask());
    state.counters["allocs"] = static_cast<double>(allocations.Count());
    state.counters["fed_cmds_per_step"] = benchmark::Counter(
        static_cast<double>(pelmora_script::Sent().feederCommands - commandsBefore),
        benchmark::Counter::kAvgIterations);
    if (!scenario.holds()) state.SkipWithError("the library left the measured state");
}

void FwriteLog(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::fwrite(bytes.data(), 1, bytes.size(), stdout));
    }
    state.counters["log_bytes"] = static_cast<double>(bytes.size());
}

// Start, commands and parameter calls: timed as one round, so that their
// allocation count is reported too.
void PelmoraInitCommandsParams(benchmark::State& state) {
    alloc_count::Window allocations;
    for (auto _ : state) {
        PLMInit(pelmora_script::Coord, pelmora_script::FedCol, pelmora_script::Status, enFedMod380,
                enFedAct3);
        PLMLogicStaCol(2);
        PLMLogicStaCol(1);
        PLMLogicStaCol(3);
        PLMLogicStaCol(0);
        PLMLogicParamSet(30, 800, 150, 400, 500);
        benchmark::DoNotOptimize(PLMLogicParamRe());
    }
    state.counters["allocs"] = static_cast<double>(allocations.Count());
}

// The log bytes of one step: the average over a run of steps, taken from
// what those steps wrote.
std::string StepLogBytes(LogSink& sink, const StepScenario& scenario) {
    std::string log;
    if (!scenario.prepare()) return log;
    log = sink.Capture([] {
        for (int i = 0; i < kLogSampleSteps; ++i) PLMTask();
    });
    return log.substr(0, log.size() / kLogSampleSteps);
}

}  // namespace

int main(int argc, char** argv) {
    LogSink sink;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    RatioReporter reporter(sink.ReportIsTerminal() ? benchmark::ConsoleReporter::OO_ColorTabular
                                                   : benchmark::ConsoleReporter::OO_Tabular,
                           "Pelmora step cost / one fwrite of the same log bytes:");
    reporter.SetOutputStream(&sink.Report());
    reporter.SetErrorStream(&sink.Report());

    // Captured before any benchmark runs, so the baselines exist whatever the filter.
    std::vector<std::string> logBytes;
    for (const StepScenario& scenario : kScenarios)
        logBytes.push_back(StepLogBytes(sink, scenario));

    for (size_t i = 0; i < std::size(kScenarios); ++i) {
        const std::string step = std::string("PelmoraStep/") + kScenarios[i].name;
        const std::string baseline = std::string("FwriteLog/") + kScenarios[i].name;
        benchmark::RegisterBenchmark(step.c_str(), PelmoraStep, kScenarios[i]);
        benchmark::RegisterBenchmark(baseline.c_str(), FwriteLog, logBytes[i]);
        reporter.AddRatio(step, baseline);
    }
    benchmark::RegisterBenchmark("PelmoraInitCommandsParams", PelmoraInitCommandsParams);
    reporter.AddSummaryCounter("allocs", "allocations while running:");

    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
