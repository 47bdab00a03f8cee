// The simulated feeder: how one part on the tray moves while the feeder
// vibrates with the words of one feeder command. See feeder_physics.cpp for
// the model.
#ifndef HOST_FEEDER_PHYSICS_H
#define HOST_FEEDER_PHYSICS_H

#include "pelmora.h"
#include "sim_random.h"

struct Part {
    double x;
    double y;
};

// The drive that a command's words put on the tray.
struct Drive {
    int motors;        // motors with a non-zero amplitude word
    double amplitude;  // their mean amplitude word
    double frequency;  // their mean frequency word
    double response;   // the tray's resonance response at that frequency, 0 to 1
};

// model: 0, 1, 2 (feeder 240, 380, 530).
Drive DriveOf(int model, const ST_FedColC& command);

// The frequency word at which the act's vibration mode resonates on the model.
int ResonanceOf(int model, int act);

// Moves the part for the command's run time.
void Vibrate(int model, const ST_FedColC& command, Part& part, SimRandom& random);

#endif
