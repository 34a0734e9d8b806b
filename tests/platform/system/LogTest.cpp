/*
 * Checks that Log::Wanted accepts a level when the console or the log file would take it, and that
 * warnings are wanted even with neither. Each case sets both outputs before asking.
 */
#include <gtest/gtest.h>

#include "platform/system/Log.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

TEST(Log, OnlyMessagesThatGoSomewhereAreWanted) {
    testing_support::TempFolder root;
    // Log settings are shared by the whole process, so the level is remembered here and put back
    // at the end.
    const LogLevel console = Log::ConsoleLevel();
    struct Case {
        LogLevel console;
        bool file;
        bool debug, info, warning;
    };
    const Case cases[] = {
        {LogLevel::Warning, false, false, false, true},  // problems are always recorded
        {LogLevel::Debug, false, true, true, true},
        {LogLevel::Off, true, false, true, true},  // the file keeps Info and up
        {LogLevel::Info, true, false, true, true},
    };
    for (const Case& c : cases) {
        Log::SetConsoleLevel(c.console);
        Log::SetFile(c.file ? root / "test.log" : std::string());
        EXPECT_EQ(Log::Wanted(LogLevel::Debug), c.debug) << static_cast<int>(c.console) << " " << c.file;
        EXPECT_EQ(Log::Wanted(LogLevel::Info), c.info) << static_cast<int>(c.console) << " " << c.file;
        EXPECT_EQ(Log::Wanted(LogLevel::Warning), c.warning) << static_cast<int>(c.console) << " " << c.file;
    }
    // Detaches the log from the temporary folder while root is still in scope.
    Log::SetFile(std::string());
    Log::SetConsoleLevel(console);
}

}  // namespace
}  // namespace gb
