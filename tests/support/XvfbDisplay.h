// XvfbDisplay: a private virtual X display for the windowed tests.
//
// The first call starts Xvfb (it picks a free display number itself) and points DISPLAY
// at it; the server is stopped when the test program exits. Without Xvfb, a DISPLAY
// that is already set is used; with neither, the tests skip.
#pragma once

#include <string>

namespace testing_support {

// True when a display is available; `why` tells otherwise.
bool EnsureDisplay(std::string* why = nullptr);

}  // namespace testing_support

#define PR_REQUIRE_DISPLAY()                                                    \
    do {                                                                        \
        std::string whyNoDisplay;                                               \
        if (!::testing_support::EnsureDisplay(&whyNoDisplay)) GTEST_SKIP() << whyNoDisplay; \
    } while (false)
