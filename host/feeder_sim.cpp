// Feeder simulator: a host program that loads libPelmora.so and lets it tune a
// simulated vibrating feeder (feeder_physics.cpp) from the positions of a
// simulated vision, then orders and judges the verification run.
//
//   feeder_sim [--model 240|380|530] [--act 0..10] [--seed N] [--steps N]
//              [--log FILE|-] [--library PATH] [--quiet] [--all]
//
// The library's own log goes to the --log file (default feeder_sim.log; "-"
// leaves it on standard output); the terminal shows the simulator's progress
// and summary. --all runs every model and act, each in a child process that
// loads the library afresh, and prints one table. The exit status is 0 when
// every run ended in a successful verification.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "feeder_physics.h"
#include "feeder_run.h"
#include "pelmora_library.h"
#include "tray_layout.h"

#ifndef PELMORA_LIBRARY_PATH
// Used only when the build defines no other path; --library still overrides it at run time.
#define PELMORA_LIBRARY_PATH "libPelmora.so"
#endif

namespace {

// Adds the settings that only the host program uses to the per-run RunOptions: where the library's
// log goes, which library file to load, whether progress lines are shown, and whether the whole
// model-by-act table runs.
struct Options {
    RunOptions run;
    std::string logPath = "feeder_sim.log";
    std::string libraryPath = PELMORA_LIBRARY_PATH;
    bool quiet = false;
    bool all = false;
};

void Usage(FILE* out) {
    std::fprintf(out,
                 "usage: feeder_sim [--model 240|380|530] [--act 0..10] [--seed N] [--steps N]\n"
                 "                  [--log FILE|-] [--library PATH] [--quiet] [--all]\n");
}

// Accepts either the name ModelName gives, such as "240", or the index as a single digit, so "240"
// and "0" both select model 0; any other text returns false and leaves model as it was.
bool ParseModel(const char* text, int& model) {
    for (int m = 0; m < kModelCount; ++m) {
        if (std::strcmp(text, ModelName(m)) == 0 || (text[0] == '0' + m && text[1] == 0)) {
            model = m;
            return true;
        }
    }
    return false;
}

// Succeeds only when all of the text is a base-10 number inside [low, high]; "12x" and "" fail
// because end must reach the terminator. value is written even on failure, and the caller then
// rejects the flag through valid.
bool ParseNumber(const char* text, long long low, long long high, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == 0 && value >= low && value <= high;
}

// Every flag other than --quiet, --all and --help takes the next argument as its value, so a
// valued flag given last fails. A later repeat of a flag overrides the earlier one.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (flag == "--all") {
            options.all = true;
            continue;
        }
        if (flag == "--help" || flag == "-h") {
            Usage(stdout);
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "feeder_sim: %s needs a value\n", argv[i]);
            return false;
        }
        const char* value = argv[++i];
        long long number = 0;
        bool valid = true;
        if (flag == "--model") {
            valid = ParseModel(value, options.run.model);
        } else if (flag == "--act") {
            // The act must be an index into the per-act tables, 0 to kActCount - 1.
            valid = ParseNumber(value, 0, kActCount - 1, number);
            options.run.act = static_cast<int>(number);
        } else if (flag == "--seed") {
            valid = ParseNumber(value, 0, (1ll << 62), number);
            options.run.seed = static_cast<uint64_t>(number);
        } else if (flag == "--steps") {
            valid = ParseNumber(value, 1, 10000000, number);
            options.run.stepBound = static_cast<int>(number);
        } else if (flag == "--log") {
            options.logPath = value;
        } else if (flag == "--library") {
            options.libraryPath = value;
        } else {
            std::fprintf(stderr, "feeder_sim: unknown option %s\n", flag.c_str());
            return false;
        }
        if (!valid) {
            std::fprintf(stderr, "feeder_sim: bad value for %s: %s\n", flag.c_str(), value);
            return false;
        }
    }
    return true;
}

// Sends the library's standard output to the log file and returns a stream
// on the terminal for the simulator's own output.
FILE* SeparateLibraryLog(const std::string& logPath) {
    // With "-" the library and the simulator share standard output and nothing is redirected.
    if (logPath == "-") return stdout;
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log < 0) {
        std::perror(logPath.c_str());
        std::exit(2);
    }
    // Flushed first so text already buffered reaches the terminal, not the log file that
    // descriptor 1 is about to become.
    std::fflush(stdout);
    // dup keeps a descriptor on the original terminal before dup2 points descriptor 1 at the log,
    // so the library's standard output goes to the file while the returned stream still reaches
    // the terminal.
    FILE* terminal = fdopen(dup(STDOUT_FILENO), "w");
    dup2(log, STDOUT_FILENO);
    close(log);
    return terminal;
}

// lastCommand.param holds four words per motor; motors whose enMotParamAmp word is zero are left
// out. With motors 0 and 2 at amp 30 and fre 60 the short form is "30/60 30/60"; the long form
// names each motor and all four words.
std::string MotorWords(const RunResult& result, bool withParameters) {
    if (!result.haveCommand) return "none sent";
    std::string text;
    for (int motor = 0; motor < 4; ++motor) {
        const uint16_t* w = &result.lastCommand.param[motor * 4];
        if (w[enMotParamAmp] == 0) continue;
        char item[80];
        if (withParameters) {
            std::snprintf(item, sizeof item, "%smotor %d amp %u fre %u p2 %u p3 %u",
                          text.empty() ? "" : "; ", motor, w[0], w[1], w[2], w[3]);
        } else {
            std::snprintf(item, sizeof item, "%s%u/%u", text.empty() ? "" : " ", w[0], w[1]);
        }
        text += item;
    }
    return text.empty() ? "all zero" : text;
}

void PrintSummary(FILE* out, const Options& options, const RunResult& r) {
    const RunOptions& run = options.run;
    std::fprintf(out, "\nPelmora feeder simulation: model %s, act %d, seed %llu\n",
                 ModelName(run.model), run.act, static_cast<unsigned long long>(run.seed));
    std::fprintf(out, "  result            : %s%s%s\n", OutcomeName(r.outcome),
                 r.detail[0] ? ": " : "", r.detail);
    std::fprintf(out, "  steps             : %d (PLMTask calls, bound %d)\n", r.steps,
                 run.stepBound);
    std::fprintf(out, "  feeder commands   : %d adjusting, %d verification\n", r.feederCommands,
                 r.verificationRuns);
    std::fprintf(out, "  motor corrections : %d (commands whose motor words changed)\n",
                 r.wordChanges);
    std::fprintf(out, "  final motor words : %s\n", MotorWords(r, true).c_str());
    // The resonance line needs a command, since the tray response is computed from the last motor
    // words sent.
    if (r.haveCommand) {
        std::fprintf(out,
                     "  resonance         : frequency word %d; tray response at the final "
                     "words %.2f\n",
                     ResonanceOf(run.model, run.act), DriveOf(run.model, r.lastCommand).response);
    }
    std::fprintf(out, "  parts picked      : %d; frames lost: %d\n", r.picks, r.lostFrames);
    std::fprintf(out, "  time              : %.1f s of vibration, %.1f ms wall\n",
                 r.feederMs / 1000.0, r.wallMs);
    if (options.logPath != "-") {
        std::fprintf(out, "  library log       : %s\n", options.logPath.c_str());
    }
}

bool LoadOrComplain(const Options& options, PelmoraLibrary& library, FILE* out) {
    std::string error;
    if (LoadPelmora(options.libraryPath, library, error)) return true;
    std::fprintf(out, "feeder_sim: cannot load %s: %s\n", options.libraryPath.c_str(),
                 error.c_str());
    return false;
}

// Returns 2 when the library cannot be loaded, 1 when the run ends in any outcome but Success, and
// 0 on success.
int RunOne(const Options& options, FILE* out) {
    PelmoraLibrary library;
    if (!LoadOrComplain(options, library, out)) return 2;
    RunOptions run = options.run;
    if (!options.quiet) {
        run.progress = out;
        std::fprintf(out, "Tuning act %d on a simulated feeder %s (seed %llu)\n", run.act,
                     ModelName(run.model), static_cast<unsigned long long>(run.seed));
    }
    const RunResult result = RunFeederSimulation(library, run);
    // The library's buffered log is flushed before the summary, so when both share standard output
    // the summary comes last.
    std::fflush(stdout);
    PrintSummary(out, options, result);
    return result.outcome == RunOutcome::Success ? 0 : 1;
}

// Runs one model and act in a child process, which loads the library afresh,
// so that every run starts from the state of a freshly loaded library and a
// crash shows up as a failed row instead of ending the table.
bool RunInChild(const Options& options, FILE* out, RunResult& result, int& signal) {
    // The child writes the RunResult as raw bytes in one write and the parent reads it in one
    // read, which works because RunResult is plain data in the same program on both sides. Returns
    // false if pipe or fork fails, if fewer than a full record's bytes arrive, or if the child was
    // ended by a signal; signal is 0 otherwise.
    int channel[2];
    if (pipe(channel) != 0) return false;
    // Both streams are flushed before fork so text still buffered is not written a second time by
    // the child.
    std::fflush(stdout);
    std::fflush(out);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(channel[0]);
        PelmoraLibrary library;
        RunResult childResult;
        // A child that cannot load the library still sends a record, with the default StepBound
        // outcome and a detail text, so its row shows as failed rather than crashed.
        if (LoadOrComplain(options, library, out)) {
            childResult = RunFeederSimulation(library, options.run);
        } else {
            std::snprintf(childResult.detail, sizeof childResult.detail, "library not loaded");
        }
        std::fflush(stdout);
        const ssize_t written = write(channel[1], &childResult, sizeof childResult);
        // _exit skips exit handlers and the flushing of stdio buffers copied from the parent;
        // standard output was flushed just above.
        _exit(written == static_cast<ssize_t>(sizeof childResult) ? 0 : 1);
    }
    // The parent must close its write end, or a child that dies before writing would leave read
    // blocked instead of returning end of file.
    close(channel[1]);
    const ssize_t got = read(channel[0], &result, sizeof result);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return got == static_cast<ssize_t>(sizeof result) && signal == 0;
}

// Runs all kModelCount × kActCount combinations, 3 × 11 = 33, each in a child with progress off. A
// crashed row counts as a failure, and the status is 0 only when every run succeeded.
int RunAll(const Options& options, FILE* out) {
    std::fprintf(out, "%-5s %3s  %-8s %6s %8s %11s %7s  %s\n", "model", "act", "result", "steps",
                 "commands", "corrections", "verifs", "final amp/fre");
    int failures = 0;
    for (int model = 0; model < kModelCount; ++model) {
        for (int act = 0; act < kActCount; ++act) {
            Options one = options;
            one.run.model = model;
            one.run.act = act;
            one.run.progress = nullptr;
            RunResult r;
            int signal = 0;
            const bool completed = RunInChild(one, out, r, signal);
            const bool success = completed && r.outcome == RunOutcome::Success;
            if (!success) ++failures;
            if (!completed) {
                std::fprintf(out, "%-5s %3d  crashed (signal %d)\n", ModelName(model), act, signal);
                continue;
            }
            std::fprintf(out, "%-5s %3d  %-8s %6d %8d %11d %7d  %s\n", ModelName(model), act,
                         success ? "success" : "FAILED", r.steps, r.feederCommands, r.wordChanges,
                         r.verificationRuns, MotorWords(r, false).c_str());
            if (!success) std::fprintf(out, "      %s %s\n", OutcomeName(r.outcome), r.detail);
        }
    }
    std::fprintf(out, "%d of %d runs reached a successful verification (seed %llu, bound %d)\n",
                 kModelCount * kActCount - failures, kModelCount * kActCount,
                 static_cast<unsigned long long>(options.run.seed), options.run.stepBound);
    return failures == 0 ? 0 : 1;
}

}  // namespace

// Exits 2 on bad options; the library log must be separated before any run so that everything the
// library prints lands in the log file.
int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        Usage(stderr);
        return 2;
    }
    FILE* out = SeparateLibraryLog(options.logPath);
    const int status = options.all ? RunAll(options, out) : RunOne(options, out);
    std::fflush(stdout);
    std::fflush(out);
    return status;
}
