// Running the real executable in a window to take one screenshot, the way
// every window test starts.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace gbtest {

/// Whether an X display is there to open windows on.
bool HaveDisplay();

/// What a screenshot run of the game left behind.
struct ShotRun {
    /// The run exited with status 0.
    bool ok = false;
    /// The PNG's path.
    std::string shot;
    /// Its standard output and its standard error.
    std::string out, log;
};

/// Runs the game with `args` and "--screenshot <folder>/<name> --at <at>
/// --data-dir <folder>/data", keeping what it printed.
ShotRun RunShot(const gb::testing_support::TempFolder& folder, const std::string& args, const std::string& name,
                const std::string& at);

}  // namespace gbtest

/// Skips a window test where there is no display, or fails it when the
/// window tests were asked for (GB_WINDOW_TESTS).
#define GB_WINDOW_TEST_NEEDS_DISPLAY()                                                   \
    do {                                                                                 \
        if (!gbtest::HaveDisplay()) {                                                    \
            if (std::getenv("GB_WINDOW_TESTS")) FAIL() << "GB_WINDOW_TESTS set but no DISPLAY"; \
            GTEST_SKIP() << "no display (run tests/window/run_window_tests.sh)";         \
        }                                                                                \
    } while (0)
