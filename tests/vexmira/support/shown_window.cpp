#include "shown_window.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace vexmira_test {

namespace {

constexpr char kViewerTitle[] = "3D_SHOW_WINDOWS";
// Generous: software rendering on a loaded machine, under sanitizers.
constexpr auto kPatience = std::chrono::seconds(20);
constexpr auto kPollInterval = std::chrono::milliseconds(20);

void Observe(const std::string& display, const std::atomic<bool>& returned, ShownWindow& shown,
             const std::function<bool(const Capture&)>& isDrawn) {
    WindowProbe probe(display);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    XWindowId window = 0;
    while (window == 0 && !returned && std::chrono::steady_clock::now() < deadline) {
        window = probe.FindViewable(kViewerTitle);
        if (window == 0) std::this_thread::sleep_for(kPollInterval);
    }
    if (window == 0) return;
    shown.appeared = true;
    while (!returned && std::chrono::steady_clock::now() < deadline) {
        shown.capture = probe.Grab(window);
        if (isDrawn(shown.capture)) {
            shown.drawn = true;
            break;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    // Read once the window is drawn: the window is mapped first and moved to
    // its place after, so a geometry read as soon as it is viewable can still
    // show (0, 0) on a loaded machine.
    shown.geometry = probe.Geometry(window);
    shown.returnedBeforeClose = returned;
    probe.RequestClose(window);
}

}  // namespace

ShownWindow ShowAndClose(const std::string& display, const std::function<std::int32_t()>& call,
                         const std::function<bool(const Capture&)>& isDrawn) {
    ShownWindow shown;
    std::atomic<bool> returned{false};
    std::thread observer(Observe, std::cref(display), std::cref(returned), std::ref(shown),
                         std::cref(isDrawn));
    shown.result = call();
    returned = true;
    observer.join();
    return shown;
}

bool PointsOnBlack(const Capture& capture) {
    const std::size_t black = capture.CountOf(kBlack);
    return capture.pixels.size() > 0 && black * 10 >= capture.pixels.size() * 8 &&
           black < capture.pixels.size();
}

bool AllBlack(const Capture& capture) {
    return capture.pixels.size() > 0 && capture.CountOf(kBlack) == capture.pixels.size();
}

std::size_t Spots(const Capture& capture) {
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y) * capture.width + x; };
    std::vector<bool> seen(capture.pixels.size(), false);
    // Marks (x, y) seen when it lies in the capture, is lit and was not seen before.
    const auto takeLit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= capture.width || y >= capture.height) return false;
        if (seen[at(x, y)] || capture.pixels[at(x, y)] == kBlack) return false;
        seen[at(x, y)] = true;
        return true;
    };
    std::vector<std::pair<int, int>> pending;
    std::size_t spots = 0;
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            if (!takeLit(x, y)) continue;
            ++spots;
            pending.emplace_back(x, y);
            while (!pending.empty()) {
                const auto [px, py] = pending.back();
                pending.pop_back();
                for (int ny = py - 1; ny <= py + 1; ++ny) {
                    for (int nx = px - 1; nx <= px + 1; ++nx) {
                        if (takeLit(nx, ny)) pending.emplace_back(nx, ny);
                    }
                }
            }
        }
    }
    return spots;
}

}  // namespace vexmira_test
