/*
 * Reads which X display the CTest fixture started, from a file in the directory named by
 * VEXMIRA_TEST_XVFB_DIR, and points DISPLAY at it.
 */
#include "test_displays.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace vexmira_test {

std::string FixtureDisplay(TestDisplay which) {
    const char* dir = std::getenv("VEXMIRA_TEST_XVFB_DIR");
    if (dir == nullptr) {
        ADD_FAILURE() << "VEXMIRA_TEST_XVFB_DIR is not set: run the window tests through ctest";
        return "";
    }
    // The GLX server's name is in "display", the other's in "display-noglx"; only the first
    // whitespace-separated word is read.
    const std::string file = std::string(dir) + (which == TestDisplay::kWithGlx ? "/display" : "/display-noglx");
    std::ifstream in(file);
    std::string display;
    if (!(in >> display)) ADD_FAILURE() << "no display recorded in " << file;
    return display;
}

void UseDisplay(const std::string& display) {
    if (display.empty()) {
        unsetenv("DISPLAY");
    } else {
        setenv("DISPLAY", display.c_str(), 1);
    }
    // The library must not find another way to a window system.
    unsetenv("WAYLAND_DISPLAY");
}

}  // namespace vexmira_test
