// The simulated feeder, in a few lines:
//
// - One part lies on a rectangular tray (tray_layout.cpp gives its size in the
//   vision's coordinate units); the walls stop it, and it slides along them.
// - Each act drives the tray in a vibration mode of its own, which pushes the
//   part in the act's intended direction (for act 8, which shakes the tray
//   from all four motors alike, outward from the tray's centre).
// - The mode resonates at one frequency word per model and act, inside the
//   act's default frequency range and above its init value, so the library
//   has to step the frequency up to find it. The tray's response falls off
//   with the distance from it: r = 1 / (1 + ((f - f0) / halfWidth)^2).
// - The drift speed is gain * amplitude * r, with the mean amplitude and
//   frequency words of the motors the command drives. Near resonance the part
//   drifts the way the act wants; far from it the drift fades and the part
//   only jitters in random directions. The jitter shrinks near resonance,
//   where the tray moves cleanly.
// - Motion is integrated in ticks of 50 ms over the command's run time.
#include "feeder_physics.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "tray_layout.h"

namespace {

// The per-act and per-model tables below take their size from their rows and
// have the count checked, so that a missing row fails the build.

constexpr double kTickMs = 50.0;

struct Mode {
    int resonance;  // frequency word of the resonance
    double gain;    // tray units per second per amplitude word, at resonance
};

// Per act, one entry per model: the resonance lies inside the act's default
// frequency range, above its init value. The gains make a part cross the tray
// in roughly eight adjusting commands at the default amplitude and resonance.
// clang-format off
constexpr Mode kModes[][kModelCount] = {
    //           model 240    model 380    model 530
    /* act 0 */ {{76, 1.00}, {31, 0.77}, {28, 1.67}},
    /* act 1 */ {{75, 1.86}, {31, 0.95}, {28, 1.60}},
    /* act 2 */ {{75, 1.86}, {31, 0.95}, {28, 1.60}},
    /* act 3 */ {{72, 1.33}, {32, 0.63}, {28, 0.94}},
    /* act 4 */ {{72, 1.33}, {32, 0.63}, {28, 0.94}},
    /* act 5 */ {{76, 1.00}, {31, 0.77}, {28, 1.67}},
    /* act 6 */ {{75, 1.86}, {31, 0.95}, {28, 1.60}},
    /* act 7 */ {{75, 1.86}, {31, 0.95}, {28, 1.60}},
    /* act 8 */ {{48, 5.00}, {28, 1.10}, {24, 0.94}},
    /* act 9 */ {{53, 0.86}, {25, 2.40}, {27, 1.45}},
    /* act 10 */ {{61, 2.50}, {19, 1.52}, {24, 1.33}},
};
// clang-format on
static_assert(std::size(kModes) == kActCount, "one mode row per act");

struct ModelMotion {
    double halfWidth;   // frequency words from the resonance to half response
    double jitterFar;   // jitter per tick far from resonance (std dev per axis)
    double jitterNear;  // jitter per tick at resonance
};

// clang-format off
constexpr ModelMotion kMotion[] = {
    //  halfWidth  jitterFar  jitterNear
    {   1.5,       0.8,       0.2 },  // model 240
    {   1.0,       1.6,       0.4 },  // model 380
    {   1.0,       2.5,       0.6 },  // model 530
};
static_assert(std::size(kMotion) == kModelCount, "one motion row per model");

struct Direction {
    double x, y;
};

constexpr double kDiag = 0.7071067811865476;
constexpr Direction kOutward = {0, 0};  // act 8: away from the tray's centre, see DirectionAt

// The direction in which each act wants the part to move.
constexpr Direction kDirections[] = {
    {1, 0},           // 0: +X
    {kDiag, kDiag},   // 1: +X +Y
    {kDiag, -kDiag},  // 2: +X -Y
    {0, 1},           // 3: +Y
    {0, -1},          // 4: -Y
    {-1, 0},          // 5: -X
    {-kDiag, kDiag},  // 6: -X +Y
    {-kDiag, -kDiag}, // 7: -X -Y
    kOutward,         // 8: any way out of the centre
    {1, 0},           // 9: +X
    {0, 1},           // 10: +Y
};
// clang-format on
static_assert(std::size(kDirections) == kActCount, "one direction per act");

Direction DirectionAt(int model, int act, const Part& part, SimRandom& random) {
    if (act != 8) return kDirections[act];
    const TraySize tray = TrayOf(model);
    const double dx = part.x - tray.width / 2;
    const double dy = part.y - tray.height / 2;
    const double length = std::hypot(dx, dy);
    if (length < 1e-9) {
        const double angle = random.Uniform(0, 6.283185307179586);
        return {std::cos(angle), std::sin(angle)};
    }
    return {dx / length, dy / length};
}

}  // namespace

int ResonanceOf(int model, int act) { return kModes[act][model].resonance; }

Drive DriveOf(int model, const ST_FedColC& command) {
    Drive drive{0, 0, 0, 0};
    for (int motor = 0; motor < 4; ++motor) {
        const uint16_t amplitude = command.param[motor * 4 + enMotParamAmp];
        if (amplitude == 0) continue;
        ++drive.motors;
        drive.amplitude += amplitude;
        drive.frequency += command.param[motor * 4 + enMotParamFre];
    }
    if (drive.motors == 0) return drive;
    drive.amplitude /= drive.motors;
    drive.frequency /= drive.motors;
    const int act = command.act;
    if (act < 0 || act >= kActCount) return drive;
    const double detune =
        (drive.frequency - kModes[act][model].resonance) / kMotion[model].halfWidth;
    drive.response = 1.0 / (1.0 + detune * detune);
    return drive;
}

void Vibrate(int model, const ST_FedColC& command, Part& part, SimRandom& random) {
    const Drive drive = DriveOf(model, command);
    const int act = command.act;
    if (drive.motors == 0 || act < 0 || act >= kActCount) return;

    const Mode mode = kModes[act][model];
    const ModelMotion motion = kMotion[model];
    const TraySize tray = TrayOf(model);
    const double speed = mode.gain * drive.amplitude * drive.response;
    const double jitter =
        motion.jitterFar * (1.0 - drive.response) + motion.jitterNear * drive.response;

    const int ticks = static_cast<int>(std::ceil(command.tim / kTickMs));
    const double tickSeconds = ticks > 0 ? command.tim / 1000.0 / ticks : 0.0;
    for (int tick = 0; tick < ticks; ++tick) {
        const Direction direction = DirectionAt(model, act, part, random);
        part.x += speed * tickSeconds * direction.x + jitter * random.Normal();
        part.y += speed * tickSeconds * direction.y + jitter * random.Normal();
        part.x = std::clamp(part.x, 0.0, tray.width);
        part.y = std::clamp(part.y, 0.0, tray.height);
    }
}
