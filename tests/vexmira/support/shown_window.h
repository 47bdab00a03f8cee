// Runs one blocking viewer call on the calling thread while a helper thread
// watches its window through its own X connection, captures it once drawn
// and closes it as a user would.
#ifndef VEXMIRA_TEST_SHOWN_WINDOW_H
#define VEXMIRA_TEST_SHOWN_WINDOW_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "window_probe.h"

namespace vexmira_test {

struct ShownWindow {
    bool appeared = false;           // a viewable window with the viewer's title
    bool drawn = false;              // a capture satisfied the caller's test
    bool returnedBeforeClose = false;  // the call ended while its window was open
    WindowGeometry geometry{0, 0, 0, 0};
    Capture capture;                 // the capture that satisfied the test, or the last one
    std::int32_t result = 0;         // what the call returned
};

// What a user does in the drawn window before closing it.
using UserActions = std::function<void(WindowProbe& probe, XWindowId window)>;

// `isDrawn` tells a finished frame from a window not drawn yet; `act`, when
// given, runs once the window is drawn, before it is closed.
ShownWindow ShowAndClose(const std::string& display, const std::function<std::int32_t()>& call,
                         const std::function<bool(const Capture&)>& isDrawn,
                         const UserActions& act = nullptr);

// The window's next frame that differs from `shown`, or the last capture
// when none comes within a few seconds.
Capture NextFrame(WindowProbe& probe, XWindowId window, const Capture& shown);

// Most of the window is black and some of it is not: the clouds are drawn.
// A window not drawn yet shows the server's black-and-white root pattern.
bool PointsOnBlack(const Capture& capture);
// The whole window is black: an empty scene is drawn.
bool AllBlack(const Capture& capture);
// The number of separate spots that are not black (pixels that touch, also
// at a corner, make one spot): the points drawn, where they lie apart.
std::size_t Spots(const Capture& capture);
// The same for the pixels of exactly `colour`.
std::size_t Spots(const Capture& capture, Rgb colour);
// The columns and rows from the first pixel that is not black to the last;
// a black capture gives left > right and top > bottom.
struct LitBounds {
    int left, top, right, bottom;
};
LitBounds LitBoundsOf(const Capture& capture);
// The fewest black pixels between a pixel that is not black and the
// window's edge: 0 where a spot reaches the edge, or beyond it. A black
// capture gives the larger half of its shorter side.
int EdgeClearance(const Capture& capture);

}  // namespace vexmira_test

#endif
