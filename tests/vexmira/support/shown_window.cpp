/*
 * Runs a call that opens the viewer window while an observer thread, with a probe of its own,
 * waits for a viewable window with the viewer's title, grabs it until `isDrawn` accepts a frame,
 * reads its settled place, optionally acts on it, and then asks it to close. ShowAndClose owns the
 * state the two threads share: the ShownWindow the observer fills, and an atomic flag set once the
 * call has returned. The remaining functions judge captures by counting 8-connected spots, finding
 * the lit bounds and measuring their clearance to the edges.
 */
#include "shown_window.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace vexmira_test {

namespace {

// The call must open its window under this title, or nothing is observed and `appeared` stays
// false.
constexpr char kViewerTitle[] = "3D_SHOW_WINDOWS";
// Generous: software rendering on a loaded machine, under sanitizers.
constexpr auto kPatience = std::chrono::seconds(20);
constexpr auto kPollInterval = std::chrono::milliseconds(20);
// For a drawn window to settle in its place, or to answer input with a new
// frame.
constexpr auto kFramePatience = std::chrono::seconds(5);

// The window's place and size once they have held still for a moment. The
// window is mapped first and moved to its place after, and a window with
// nothing to draw looks drawn (all black) in between: a place read at once
// can still be (0, 0) on a loaded machine.
WindowGeometry SettledGeometry(WindowProbe& probe, XWindowId window) {
    // Settled means five equal reads in a row, 20 ms apart, so about 100 ms of stillness. Any
    // change restarts the count, and at kFramePatience the last read is returned even if the
    // window is still moving.
    constexpr int kStillReads = 5;
    const auto same = [](const WindowGeometry& a, const WindowGeometry& b) {
        return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
    };
    const auto deadline = std::chrono::steady_clock::now() + kFramePatience;
    WindowGeometry geometry = probe.Geometry(window);
    for (int still = 0; still < kStillReads && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(kPollInterval);
        const WindowGeometry next = probe.Geometry(window);
        still = same(next, geometry) ? still + 1 : 0;
        geometry = next;
    }
    return geometry;
}

// The spots made of the pixels for which `counts` holds.
template <typename Counts>
std::size_t SpotsWhere(const Capture& capture, const Counts& counts) {
    // Each pixel is taken at most once, so the fill ends and no pixel counts towards two spots.
    std::vector<bool> seen(capture.pixels.size(), false);
    // Marks (x, y) seen when it lies in the capture, counts and was not seen before.
    const auto take = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= capture.width || y >= capture.height) return false;
        if (seen[capture.At(x, y)] || !counts(capture.pixels[capture.At(x, y)])) return false;
        seen[capture.At(x, y)] = true;
        return true;
    };
    std::vector<std::pair<int, int>> pending;
    std::size_t spots = 0;
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            if (!take(x, y)) continue;
            ++spots;
            pending.emplace_back(x, y);
            while (!pending.empty()) {
                const auto [px, py] = pending.back();
                pending.pop_back();
                // Neighbours include diagonals, so lit pixels touching only at a corner form one
                // spot. The 3x3 loop also tries the pixel itself, which `take` rejects as already
                // seen.
                for (int ny = py - 1; ny <= py + 1; ++ny) {
                    for (int nx = px - 1; nx <= px + 1; ++nx) {
                        if (take(nx, ny)) pending.emplace_back(nx, ny);
                    }
                }
            }
        }
    }
    return spots;
}

void Observe(const std::string& display, const std::atomic<bool>& returned, ShownWindow& shown,
             const std::function<bool(const Capture&)>& isDrawn, const UserActions& act) {
    WindowProbe probe(display);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    XWindowId window = 0;
    // The wait stops early once the call has returned, for instance when it failed before any
    // window appeared.
    while (window == 0 && !returned && std::chrono::steady_clock::now() < deadline) {
        window = probe.FindViewable(kViewerTitle);
        if (window == 0) std::this_thread::sleep_for(kPollInterval);
    }
    if (window == 0) return;
    shown.appeared = true;
    // This loop shares the single deadline, so a window that was slow to appear leaves less time
    // for drawing.
    while (!returned && std::chrono::steady_clock::now() < deadline) {
        shown.capture = probe.Grab(window);
        if (isDrawn(shown.capture)) {
            shown.drawn = true;
            break;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    shown.geometry = SettledGeometry(probe, window);
    // The observer acts only on a drawn window. `returnedBeforeClose` records whether the call
    // ended on its own before the close request.
    if (shown.drawn && act) act(probe, window);
    shown.returnedBeforeClose = returned;
    probe.RequestClose(window);
}

}  // namespace

ShownWindow ShowAndClose(const std::string& display, const std::function<std::int32_t()>& call,
                         const std::function<bool(const Capture&)>& isDrawn,
                         const UserActions& act) {
    ShownWindow shown;
    std::atomic<bool> returned{false};
    std::thread observer(Observe, std::cref(display), std::cref(returned), std::ref(shown),
                         std::cref(isDrawn), std::cref(act));
    // The call runs on this thread. The observer's close request is what lets a call that runs
    // until its window closes come back.
    shown.result = call();
    // The flag is set after `result`, so an observer that is still waiting gives up. The join
    // keeps `shown` from being written after it is returned.
    returned = true;
    observer.join();
    return shown;
}

Capture NextFrame(WindowProbe& probe, XWindowId window, const Capture& shown) {
    const auto deadline = std::chrono::steady_clock::now() + kFramePatience;
    Capture capture = probe.Grab(window);
    // If nothing changes within kFramePatience, the last grab is returned, and the caller tells by
    // comparing it with `shown`.
    while (capture.pixels == shown.pixels && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPollInterval);
        capture = probe.Grab(window);
    }
    return capture;
}

bool PointsOnBlack(const Capture& capture) {
    const std::size_t black = capture.CountOf(kBlack);
    // Between 80% black and one pixel short of all black: for 100 pixels, 80 to 99 black.
    return capture.pixels.size() > 0 && black * 10 >= capture.pixels.size() * 8 &&
           black < capture.pixels.size();
}

bool AllBlack(const Capture& capture) {
    return capture.pixels.size() > 0 && capture.CountOf(kBlack) == capture.pixels.size();
}

std::size_t Spots(const Capture& capture) {
    return SpotsWhere(capture, [](Rgb pixel) { return !(pixel == kBlack); });
}

std::size_t Spots(const Capture& capture, Rgb colour) {
    return SpotsWhere(capture, [colour](Rgb pixel) { return pixel == colour; });
}

LitBounds LitBoundsOf(const Capture& capture) {
    // The bounds start inverted (left = width, right = -1), so a capture with nothing lit keeps
    // them that way.
    LitBounds bounds{capture.width, capture.height, -1, -1};
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            if (capture.pixels[capture.At(x, y)] == kBlack) continue;
            bounds.left = std::min(bounds.left, x);
            bounds.right = std::max(bounds.right, x);
            bounds.top = std::min(bounds.top, y);
            bounds.bottom = std::max(bounds.bottom, y);
        }
    }
    return bounds;
}

int EdgeClearance(const Capture& capture) {
    const LitBounds lit = LitBoundsOf(capture);
    // With nothing lit, the inverted bounds make each edge term at least the width or the height,
    // so the first term caps the result. A 7x5 capture gives min(3, 7, 5, 7, 5) = 3.
    return std::min({(std::min(capture.width, capture.height) + 1) / 2, lit.left, lit.top,
                     capture.width - 1 - lit.right, capture.height - 1 - lit.bottom});
}

}  // namespace vexmira_test
