/*
 * Runs one tuning session of the library against the simulated feeder. RunFeederSimulation
 * registers three callbacks, then calls the library's task once per step until it ends, a
 * violation is recorded or the step bound is reached. The callbacks and the per-step answers share
 * one HostSession through a module pointer, so only one run can be active at a time. Each step
 * clears the per-step flags, the callbacks set them while task runs, and the answer that follows
 * reads them to order or judge a verification or to pick an arrived part.
 */
#include "feeder_run.h"

#include <chrono>
#include <cstdarg>
#include <cstring>

#include "feeder_physics.h"
#include "sim_random.h"
#include "tray_layout.h"

namespace {

// Dropped parts are drawn uniformly in [margin, side - margin] on each axis, so they never start
// against a wall.
constexpr double kDropMargin = 5.0;

// Everything the host's callbacks work on. The callbacks carry no context, so
// the one session of the process is reached through a module pointer.
struct HostSession {
    RunOptions options;
    RunResult result;
    // Reseeded in RunFeederSimulation from the options' seed, model and act.
    SimRandom random{1};
    Part part{0, 0};
    bool partSeenThisStep = false;     // the vision reported the part, and it has not moved since
    bool readyThisStep = false;        // status 3
    bool verifEndedThisStep = false;   // status 6
    bool verificationOrdered = false;  // the next feeder command is the verification run
    bool successAnswered = false;      // the host has judged a verification run a success
};

// Valid only while RunFeederSimulation runs, and null otherwise. Every helper and callback below
// dereferences it without a check, so none of them may be called outside a run.
HostSession* session = nullptr;

// Prints nothing when no progress stream is set. Each message becomes one flushed line that is
// prefixed with the current step count.
__attribute__((format(printf, 1, 2))) void Progress(const char* format, ...) {
    if (session->options.progress == nullptr) return;
    std::fprintf(session->options.progress, "step %4d: ", session->result.steps);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(session->options.progress, format, arguments);
    va_end(arguments);
    std::fputc('\n', session->options.progress);
    std::fflush(session->options.progress);
}

// The text is truncated to the fixed detail buffer. Setting the outcome makes the main loop stop
// after the current step.
__attribute__((format(printf, 1, 2))) void Violate(const char* format, ...) {
    RunResult& result = session->result;
    if (result.outcome == RunOutcome::Violation) return;  // keep the first
    result.outcome = RunOutcome::Violation;
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(result.detail, sizeof result.detail, format, arguments);
    va_end(arguments);
}

void DropPart(bool outsideTarget) {
    const TraySize tray = TrayOf(session->options.model);
    Part& part = session->part;
    // After 1000 failed draws, the part keeps the last drawn position, which may lie in a target.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        part.x = session->random.Uniform(kDropMargin, tray.width - kDropMargin);
        part.y = session->random.Uniform(kDropMargin, tray.height - kDropMargin);
        if (!outsideTarget ||
            !InTarget(session->options.model, session->options.act, part.x, part.y)) {
            return;
        }
    }
}

// The band index of the part's position. It is used only in progress messages.
int AreaOfPart() {
    const HostSession& s = *session;
    return AreaAt(BandsOf(s.options.model, s.options.act), s.part.x, s.part.y);
}

void ReportWords(const char* what, const ST_FedColC& command) {
    if (session->options.progress == nullptr) return;
    // Only driven motors are listed, which matches the rule in DriveOf. Four entries of at most 29
    // characters each, such as "motor 3 amp 65535 fre 65535", fit well within 200 bytes.
    char text[200];
    int length = 0;
    for (int motor = 0; motor < 4; ++motor) {
        const uint16_t* words = &command.param[motor * 4];
        if (words[enMotParamAmp] == 0) continue;
        length += std::snprintf(text + length, sizeof text - length, "%smotor %d amp %u fre %u",
                                length > 0 ? ", " : "", motor, words[enMotParamAmp],
                                words[enMotParamFre]);
    }
    const Drive drive = DriveOf(session->options.model, command);
    Progress("%s %s (tray response %.2f)", what, length > 0 ? text : "all zero", drive.response);
}

// --- the three host callbacks -------------------------------------------

ST_MateCoord CoordRe() {
    // A lost frame returns all-zero fields and does not set partSeenThisStep, so the part cannot
    // be picked on the strength of that frame.
    if (session->random.Chance(session->options.lostFrameChance)) {
        ++session->result.lostFrames;
        return ST_MateCoord{0, 0, 0};
    }
    session->partSeenThisStep = true;
    return ST_MateCoord{static_cast<float>(session->part.x), static_cast<float>(session->part.y),
                        1};
}

int32_t FedCol(ST_FedColC command) {
    RunResult& result = session->result;
    // Violations are recorded, but the command still runs, so the step finishes before the loop
    // stops.
    if (command.act != session->options.act) {
        Violate("feeder command for act %d while tuning act %d", command.act, session->options.act);
    }
    if (command.pad[0] != 0 || command.pad[1] != 0) {
        Violate("feeder command with non-zero padding");
    }
    // Words are compared only with the previous command. The first command has its words reported
    // instead of being counted as a change.
    const bool changed = result.haveCommand && std::memcmp(command.param, result.lastCommand.param,
                                                           sizeof command.param) != 0;
    if (changed) ++result.wordChanges;
    if (!result.haveCommand) ReportWords("first feeder command:", command);
    if (changed) ReportWords("motor words now", command);
    result.lastCommand = command;
    result.haveCommand = true;

    // Only the first command after a verification order counts as the verification run.
    if (session->verificationOrdered) {
        session->verificationOrdered = false;
        ++result.verificationRuns;
        Progress("verification run of %u ms", command.tim);
    } else {
        ++result.feederCommands;
    }
    result.feederMs += command.tim;
    // The part is about to move, so any earlier sighting no longer allows a pick.
    session->partSeenThisStep = false;
    Vibrate(session->options.model, command, session->part, session->random);
    return 0;
}

// Statuses 3 and 6 are remembered for the wait answer after task returns. The two progress
// statuses need no action, and any other status is a violation.
int32_t LogCol(EN_LogicAdjSta status) {
    switch (status) {
        case enLogicAdjIng:
        case enLogicAdjArrive:
            break;
        case enLogicAdjVerifWait:
            session->readyThisStep = true;
            break;
        case enLogicAdjVerifEnd:
            session->verifEndedThisStep = true;
            break;
        default:
            Violate("status %d, which the host never receives", static_cast<int>(status));
    }
    return 0;
}

// --- the host's answers ---------------------------------------------------

bool IsTaskState(int state) {
    // Only these six states are understood by the main loop. Any other value returned by task is
    // flagged there.
    switch (state) {
        case enPlmTaskIdle:
        case enPlmTaskRun:
        case enPlmTaskVerifReq:
        case enPlmTaskVerifRun:
        case enPlmTaskWait:
        case enPlmTaskEnd:
            return true;
        default:
            return false;
    }
}

// The library waits (7) after status 3 or 6: order the verification with a
// fresh part, or judge the run that has just ended.
void AnswerWaitingTask(const PelmoraLibrary& library) {
    HostSession& s = *session;
    if (s.readyThisStep) {
        // The new part starts outside every target, when a spot is found, so the verification has
        // to move it in.
        DropPart(/*outsideTarget=*/true);
        Progress("ready for verification: verifying with a new part at (%.1f, %.1f)", s.part.x,
                 s.part.y);
        s.verificationOrdered = true;
        library.staCol(enPlmCmdVerify);
    } else if (s.verifEndedThisStep) {
        const bool arrived = InTarget(s.options.model, s.options.act, s.part.x, s.part.y);
        Progress("verification: part ended at (%.1f, %.1f) in area %d: %s", s.part.x, s.part.y,
                 AreaOfPart(), arrived ? "success" : "restart");
        library.staCol(arrived ? enPlmCmdSucc : enPlmCmdRestart);
        // From the next step on, task must return the end state, and before this point it must
        // not.
        s.successAnswered = arrived;
    }
}

// A part that the vision has seen in a target area, and that has not moved
// since, is picked; a new one drops.
void PickArrivedPart() {
    HostSession& s = *session;
    // A pick needs a sighting since the last feeder command, so it relies on a position the vision
    // actually reported.
    if (!s.partSeenThisStep || !InTarget(s.options.model, s.options.act, s.part.x, s.part.y)) {
        return;
    }
    ++s.result.picks;
    const double x = s.part.x, y = s.part.y;
    const int area = AreaOfPart();
    // Unlike the first drop, this part may land inside a target.
    DropPart(/*outsideTarget=*/false);
    Progress("part arrived at (%.1f, %.1f) in area %d: picked; new part at (%.1f, %.1f)", x, y,
             area, s.part.x, s.part.y);
}

}  // namespace

const char* OutcomeName(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::Success:
            return "success";
        case RunOutcome::StepBound:
            return "no success within the step bound";
        case RunOutcome::Violation:
            return "interface violation";
        case RunOutcome::Refused:
            return "start refused";
    }
    // Reached only for values outside the four enumerators.
    return "?";
}

RunResult RunFeederSimulation(const PelmoraLibrary& library, const RunOptions& options) {
    HostSession s;
    s.options = options;
    // Model and act are mixed into the seed. For example, seed 2 with model 1 and act 3 gives 2 *
    // 1000003 + 19 = 2000025.
    s.random = SimRandom(options.seed * 1000003u +
                         static_cast<uint64_t>(options.model * 16 + options.act));
    session = &s;
    // The first part is placed outside the targets before init, so CoordRe has a position from the
    // start.
    DropPart(/*outsideTarget=*/true);

    const auto start = std::chrono::steady_clock::now();
    // A refusal skips every step, because the loop runs only while the outcome is StepBound.
    if (library.init(CoordRe, FedCol, LogCol, options.model, options.act) != 1) {
        s.result.outcome = RunOutcome::Refused;
    }
    while (s.result.outcome == RunOutcome::StepBound && s.result.steps < options.stepBound) {
        // The flags are cleared before task, because the callbacks that task invokes set them
        // again.
        s.partSeenThisStep = s.readyThisStep = s.verifEndedThisStep = false;
        // This is read before task, so a success sent in an earlier step is what this step's state
        // is judged against.
        const bool successWasAnswered = s.successAnswered;
        ++s.result.steps;
        const int state = library.task();
        if (!IsTaskState(state)) Violate("PLMTask returned task state %d", state);
        if (successWasAnswered && state != enPlmTaskEnd) {
            Violate("task state %d after the success command, not 8", state);
        }
        if (!successWasAnswered && state == enPlmTaskEnd) {
            Violate("task finished (8) without the host's command");
        }
        // The loop stops on the first violation, before the library is answered.
        if (s.result.outcome == RunOutcome::Violation) break;
        if (state == enPlmTaskEnd) {
            s.result.outcome = RunOutcome::Success;
        } else if (state == enPlmTaskWait) {
            AnswerWaitingTask(library);
        } else if (state == enPlmTaskRun) {
            PickArrivedPart();
        }
    }
    // The wall time includes init as well as every step.
    s.result.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Cleared so that no pointer to this stack-local session outlives the call.
    session = nullptr;
    return s.result;
}
