// Watches the test X server through a connection of its own: finds the
// viewer's window, reads its geometry and pixels, and asks it to close as a
// window manager would. Xlib stays inside the .cpp, whose macros would clash
// with the test code.
#ifndef VEXMIRA_TEST_WINDOW_PROBE_H
#define VEXMIRA_TEST_WINDOW_PROBE_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexmira_test {

using XWindowId = unsigned long;

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb& other) const {
        return r == other.r && g == other.g && b == other.b;
    }
};

constexpr Rgb kBlack{0, 0, 0};

// The pixels of a window, row after row.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    // The index of pixel (x, y) in `pixels`.
    std::size_t At(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
    std::size_t CountOf(Rgb colour) const;
    std::size_t NotBlack() const { return pixels.size() - CountOf(kBlack); }
};

struct WindowGeometry {
    int left, top, width, height;
};

class WindowProbe {
public:
    // Connects to `display` (such as ":3"); fails the test when it cannot.
    explicit WindowProbe(const std::string& display);
    ~WindowProbe();
    WindowProbe(const WindowProbe&) = delete;
    WindowProbe& operator=(const WindowProbe&) = delete;

    // The viewable top-level window titled `title`, or 0 if there is none.
    XWindowId FindViewable(const std::string& title);
    WindowGeometry Geometry(XWindowId window);
    // An empty capture when the window does not lie wholly inside the screen.
    Capture Grab(XWindowId window);
    // Sends WM_DELETE_WINDOW, as a window manager does when the user closes it.
    void RequestClose(XWindowId window);
    // Presses and releases the key that types `key` (such as "r") over the
    // window's middle.
    void PressKey(XWindowId window, const std::string& key);
    // Turns the mouse wheel one notch over the window's middle: away from
    // the user (up) or towards the user (down).
    void TurnWheel(XWindowId window, bool away);

    // Starts counting the top-level windows created from now on.
    void WatchWindowCreation();
    std::size_t WindowsCreatedSinceWatch();

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
    std::size_t createdSinceWatch_ = 0;
};

}  // namespace vexmira_test

#endif
