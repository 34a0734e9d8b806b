// The debug log: one line per message, to stderr and to "gatebreak.log" in
// the private folder once the storage layer has named it.
//
//     Log::Info("File created ", fileName);
#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace gb {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
    template <class... Parts>
    static void Debug(const Parts&... parts) { Write(LogLevel::Debug, parts...); }
    template <class... Parts>
    static void Info(const Parts&... parts) { Write(LogLevel::Info, parts...); }
    template <class... Parts>
    static void Warning(const Parts&... parts) { Write(LogLevel::Warning, parts...); }
    template <class... Parts>
    static void Error(const Parts&... parts) { Write(LogLevel::Error, parts...); }

    /// Messages below this level are dropped from stderr (the file keeps Info and up).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    /// Starts (or moves) the log file; an empty path closes it.
    static void SetFile(const std::string& path);
    /// The last message written at Warning or above (tests look at it).
    static const std::string& LastProblem();
    /// Number of messages written at Warning or above since start.
    static int ProblemCount();

    static void WriteLine(LogLevel level, std::string_view text);
    /// Whether a message at `level` would go anywhere (console, file or the
    /// problem record); messages that would not are never formatted.
    static bool Wanted(LogLevel level);

private:
    template <class... Parts>
    static void Write(LogLevel level, const Parts&... parts) {
        if (!Wanted(level)) return;
        std::ostringstream out;
        (out << ... << parts);
        WriteLine(level, out.str());
    }
};

}  // namespace gb
