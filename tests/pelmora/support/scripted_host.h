// A host for runs through the facade: the coordinate callback plays a script
// of part positions (no part once the script is exhausted), the feeder-command
// and status callbacks record what they receive, in order, as text.
#ifndef PELMORA_SCRIPTED_HOST_H
#define PELMORA_SCRIPTED_HOST_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "pelmora.h"

namespace scripted_host {

inline std::vector<ST_MateCoord> script;
inline size_t played = 0;
inline std::vector<std::string> events;

inline ST_MateCoord Coord() {
    if (played < script.size()) return script[played++];
    ++played;
    return ST_MateCoord{0.0f, 0.0f, 0};
}

// "fed act A tim T | m0 words | m1 words | m2 words | m3 words | pad P P"
inline std::string FedText(const ST_FedColC& cmd) {
    std::string text = "fed act " + std::to_string(cmd.act) + " tim " + std::to_string(cmd.tim);
    for (int i = 0; i < 16; ++i) {
        text += (i % 4 == 0) ? " |" : "";
        text += " " + std::to_string(cmd.param[i]);
    }
    return text + " | pad " + std::to_string(cmd.pad[0]) + " " + std::to_string(cmd.pad[1]);
}

inline int32_t FedCol(ST_FedColC cmd) {
    events.push_back(FedText(cmd));
    return 0;
}

inline int32_t Status(EN_LogicAdjSta sta) {
    events.push_back("status " + std::to_string(static_cast<int>(sta)));
    return 0;
}

// Expected record of a feeder command whose motors run the given words.
struct MotorWords {
    int amp, fre, p2, p3;
};
inline std::string Fed(int act, int tim, const MotorWords (&motors)[4]) {
    ST_FedColC cmd{};
    cmd.act = act;
    cmd.tim = static_cast<uint16_t>(tim);
    for (int m = 0; m < 4; ++m) {
        cmd.param[4 * m + 0] = static_cast<uint16_t>(motors[m].amp);
        cmd.param[4 * m + 1] = static_cast<uint16_t>(motors[m].fre);
        cmd.param[4 * m + 2] = static_cast<uint16_t>(motors[m].p2);
        cmd.param[4 * m + 3] = static_cast<uint16_t>(motors[m].p3);
    }
    return FedText(cmd);
}

inline void Reset(std::vector<ST_MateCoord> positions) {
    script = std::move(positions);
    played = 0;
    events.clear();
}

}  // namespace scripted_host

#endif
