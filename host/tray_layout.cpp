#include "tray_layout.h"

#include <initializer_list>
#include <iterator>

namespace {

// The per-act and per-model tables below take their size from their rows and
// have the count checked, so that a missing row fails the build.

// Large enough that every act's outer bands have room on each side.
constexpr TraySize kTray[] = {{190, 155}, {320, 240}, {410, 300}};
static_assert(std::size(kTray) == kModelCount, "one tray per model");

// Band boundaries per act, one entry per model: {xLow, xHigh, yLow, yHigh}.
constexpr AreaBands kBands[][kModelCount] = {
    /* 0 */ {{60, 130, 55, 100}, {100, 220, 80, 160}, {120, 290, 100, 200}},
    /* 1 */ {{60, 130, 55, 100}, {120, 200, 100, 120}, {150, 270, 120, 180}},
    /* 2 */ {{60, 130, 55, 100}, {120, 200, 100, 120}, {150, 270, 120, 180}},
    /* 3 */ {{60, 130, 55, 100}, {100, 220, 80, 160}, {120, 290, 100, 200}},
    /* 4 */ {{60, 130, 55, 100}, {100, 220, 80, 160}, {120, 290, 100, 200}},
    /* 5 */ {{60, 130, 55, 100}, {100, 220, 80, 160}, {120, 290, 100, 200}},
    /* 6 */ {{60, 130, 55, 100}, {120, 200, 100, 120}, {150, 270, 120, 180}},
    /* 7 */ {{60, 130, 55, 100}, {120, 200, 100, 120}, {150, 270, 120, 180}},
    /* 8 */ {{50, 140, 40, 110}, {80, 240, 60, 180}, {100, 320, 80, 200}},
    /* 9 */ {{65, 130, 55, 100}, {80, 130, 60, 100}, {80, 200, 80, 200}},
    /* 10 */ {{60, 130, 60, 100}, {100, 220, 70, 120}, {120, 290, 80, 200}},
};
static_assert(std::size(kBands) == kActCount, "one row of bands per act");

// Target areas per act, one bit per area 0 to 8.
constexpr uint16_t Areas(std::initializer_list<int> areas) {
    uint16_t mask = 0;
    for (int area : areas) mask = static_cast<uint16_t>(mask | (1u << area));
    return mask;
}

constexpr uint16_t kTargets[] = {
    Areas({5, 6, 7}),                 // 0: high-X band
    Areas({7}),                       // 1: high X, high Y
    Areas({6}),                       // 2: high X, low Y
    Areas({2, 4, 7}),                 // 3: high-Y band
    Areas({1, 3, 6}),                 // 4: low-Y band
    Areas({0, 1, 2}),                 // 5: low-X band
    Areas({2}),                       // 6: low X, high Y
    Areas({1}),                       // 7: low X, low Y
    Areas({0, 1, 2, 3, 4, 5, 6, 7}),  // 8: everything but the centre
    Areas({3, 4, 5, 6, 7, 8}),        // 9: middle and high X bands
    Areas({0, 2, 4, 5, 7, 8}),        // 10: middle and high Y bands
};
static_assert(std::size(kTargets) == kActCount, "one target set per act");

constexpr const char* kModelNames[] = {"240", "380", "530"};
static_assert(std::size(kModelNames) == kModelCount, "one name per model");

}  // namespace

TraySize TrayOf(int model) { return kTray[model]; }

AreaBands BandsOf(int model, int act) { return kBands[act][model]; }

int AreaAt(const AreaBands& b, double x, double y) {
    // Rows: low, middle, high X band; columns: low, middle, high Y band.
    static constexpr int kGrid[3][3] = {{1, 0, 2}, {3, 8, 4}, {6, 5, 7}};
    const int row = x < b.xLow ? 0 : (x < b.xHigh ? 1 : 2);
    const int column = y < b.yLow ? 0 : (y < b.yHigh ? 1 : 2);
    return kGrid[row][column];
}

bool IsTargetArea(int act, int area) { return (kTargets[act] >> area) & 1u; }

bool InTarget(int model, int act, double x, double y) {
    return IsTargetArea(act, AreaAt(BandsOf(model, act), x, y));
}

const char* ModelName(int model) { return kModelNames[model]; }
