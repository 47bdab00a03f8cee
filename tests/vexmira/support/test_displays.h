// The virtual X servers that the CTest fixture starts for the window tests.
#ifndef VEXMIRA_TEST_DISPLAYS_H
#define VEXMIRA_TEST_DISPLAYS_H

#include <string>

namespace vexmira_test {

enum class TestDisplay {
    kWithGlx,     // can create the viewer's OpenGL window
    kWithoutGlx,  // an X server without OpenGL: window creation fails
};

// The display name (such as ":3") of one of the fixture's servers; fails the
// test and returns "" when the fixture did not run.
std::string FixtureDisplay(TestDisplay which);

// Makes the library under test connect to `display`, or to no display at all
// when it is empty.
void UseDisplay(const std::string& display);

}  // namespace vexmira_test

#endif
