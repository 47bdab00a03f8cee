// What the host knows about the tray of each feeder model: its size in the
// coordinate units of its vision, the three-by-three grid of areas that each
// act's bands cut it into, and which of those areas are the act's targets.
// The host needs this to pick parts that have arrived and to judge a
// verification run; it mirrors the areas the library classifies samples into.
#ifndef HOST_TRAY_LAYOUT_H
#define HOST_TRAY_LAYOUT_H

#include <cstdint>

constexpr int kModelCount = 3;
constexpr int kActCount = 11;

struct TraySize {
    double width;   // X runs from 0 to width
    double height;  // Y runs from 0 to height
};

struct AreaBands {
    double xLow, xHigh, yLow, yHigh;
};

// Model index 0, 1, 2 (feeder 240, 380, 530).
TraySize TrayOf(int model);
AreaBands BandsOf(int model, int act);

// The area 0 to 8 of the grid (8 the centre), as the library numbers them.
int AreaAt(const AreaBands& bands, double x, double y);
bool IsTargetArea(int act, int area);
bool InTarget(int model, int act, double x, double y);

// "240" for model index 0, and so on.
const char* ModelName(int model);

#endif
