// A host for the tests: callbacks that record what the library sends, a
// scripted coordinate source, and hooks that let a callback act as a host
// would from inside PLMTask (give a command, say).
#ifndef PELMORA_RECORDING_HOST_H
#define PELMORA_RECORDING_HOST_H

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "pelmora.h"
#include "vision.h"

struct RecordingHost {
    static inline std::vector<ST_FedColC> commands;
    static inline std::vector<int32_t> statuses;
    static inline std::deque<ST_MateCoord> coords;  // empty: no part found
    static inline int coordCalls = 0;
    static inline std::function<void(int32_t)> onStatus;
    static inline std::function<void(const ST_FedColC&)> onCommand;
    static inline std::function<void()> onCoord;

    static void Reset() {
        commands.clear();
        statuses.clear();
        coords.clear();
        coordCalls = 0;
        onStatus = nullptr;
        onCommand = nullptr;
        onCoord = nullptr;
    }
    // Forgets what was received so far; the script and hooks stay.
    static void ClearReceived() {
        commands.clear();
        statuses.clear();
    }

    static ST_MateCoord Coord() {
        ++coordCalls;
        if (onCoord) onCoord();
        if (coords.empty()) return ST_MateCoord{0.0f, 0.0f, 0};
        const ST_MateCoord next = coords.front();
        coords.pop_front();
        return next;
    }
    static int32_t FedCol(ST_FedColC cmd) {
        commands.push_back(cmd);
        if (onCommand) onCommand(cmd);
        return 0;
    }
    static int32_t Status(EN_LogicAdjSta sta) {
        statuses.push_back(sta);
        if (onStatus) onStatus(sta);
        return 0;
    }

    static int32_t Start(int32_t model, int32_t act) {
        return PLMInit(Coord, FedCol, Status, model, act);
    }
    // One PLMTask whose poll finds the part at (x, y).
    static int32_t StepWithPart(float x, float y) {
        coords.push_back(ST_MateCoord{x, y, 1});
        return PLMTask();
    }
    static int32_t StepWithoutPart() { return PLMTask(); }
    // A poll outside any task step: the very first valid sample after loading
    // only primes the ring, so later samples carry a displacement.
    static void PrimeRing(float x, float y) {
        coords.push_back(ST_MateCoord{x, y, 1});
        VisionTask();
    }
};

// A feeder command as text, for comparisons that show every word:
// "fed act A tim T | motor 0 words | ... | motor 3 words".
inline std::string FedText(const ST_FedColC& cmd) {
    std::string text = "fed act " + std::to_string(cmd.act) + " tim " + std::to_string(cmd.tim);
    for (int i = 0; i < 16; ++i) text += (i % 4 == 0 ? " | " : " ") + std::to_string(cmd.param[i]);
    return text;
}

// The five words of a parameter read, in their order, for one comparison.
inline std::vector<int> ParamWords(const ST_LogicParam& p) {
    return {p.ampInit, p.ampMax, p.freInit, p.freMax, p.runTim};
}

inline bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The log lines that the task writes, for exact comparisons.
namespace LogLine {
inline const std::string kTaskRun =
    "##############################***Task Run***##########################################\n";
inline const std::string kElse = "Else elpasems\n";
inline const std::string kVanish = ".........Mate Vanish; Tim = 3S......\n";
inline const std::string kMotAdj = "... ... Mot Adj... ... \n";
inline const std::string kMotAdjFail = "... ... Mot Adj Fail... ... \n";
inline const std::string kFedCol = "Fed Col\n";
inline const std::string kFedWait = "Fed Wait\n";
inline const std::string kVerifWait = "*** *** Logic Task Verif Wait*** ***\n";
inline const std::string kVerifEnd =
    "=====================enLogicAdjVerif End=============================\n";
inline const std::string kTaskWait =
    "=====================Task wait 000=============================\n";
inline std::string AdjNo(int adjSta) {
    return "*** *** enADJ NO !!! enAdj = " + std::to_string(adjSta) + " *** *** \n";
}
inline std::string VerifIng(int tim) {
    return "===============enLogicAdjVerifIng Wait==============================Tim = " +
           std::to_string(tim) + "\n";
}
inline std::string FedRunTim(int tim) {
    return "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$Fed Run Tim = " + std::to_string(tim) +
           "$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$\n";
}
}  // namespace LogLine

#endif
