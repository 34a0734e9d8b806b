/*
 * Filters log lines by level and sends them to stderr and an optional file. WriteLine cleans the
 * text, then under one lock records warnings and errors as the latest problem, prints to the
 * console at its level, and writes Info and above to the file. Wanted repeats the tests WriteLine
 * makes for each destination, so the two must change together.
 */
#include "platform/system/Log.h"

#include <cstdio>
#include <mutex>

#include "platform/system/Utf8.h"

namespace gb {

namespace {
LogLevel g_consoleLevel = LogLevel::Info;
std::FILE* g_file = nullptr;
std::string g_lastProblem;
int g_problemCount = 0;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Off: break;
    }
    return "";
}
}  // namespace

void Log::SetConsoleLevel(LogLevel level) { g_consoleLevel = level; }
LogLevel Log::ConsoleLevel() { return g_consoleLevel; }

void Log::SetFile(const std::string& path) {
    if (g_file) {
        std::fclose(g_file);
        g_file = nullptr;
    }
    // Appends to an existing file; an empty path, or one that cannot be opened, leaves file output
    // off.
    if (!path.empty()) g_file = std::fopen(path.c_str(), "a");
}

const std::string& Log::LastProblem() { return g_lastProblem; }
int Log::ProblemCount() { return g_problemCount; }

bool Log::Wanted(LogLevel level) {
    // True even with the console off and no file, because WriteLine still counts these and keeps
    // the last one.
    if (level >= LogLevel::Warning) return true;
    if (level >= g_consoleLevel && g_consoleLevel != LogLevel::Off) return true;
    return g_file && level >= LogLevel::Info;
}

namespace {

/// `text` with every byte that is not part of valid UTF-8, and every control
/// character but tab, replaced by '?': lines quoting a broken file stay
/// readable text.
std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Zero means no valid sequence starts here; skipping a single byte lets the scan resume at
        // the next, so a stray 0xFF between "a" and "b" gives "a?b".
        const size_t length = Utf8SequenceLength(text, i);
        const bool valid = length > 0;
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        if (length == 1 && (c < 0x20 || c == 0x7F) && c != '\t' && c != '\n') out += '?';
        else out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace

void Log::WriteLine(LogLevel level, std::string_view raw) {
    const std::string printable = Printable(raw);
    const std::string_view text = printable;
    // Background work (saves, sound synthesis) logs too.
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (level >= LogLevel::Warning) {
        g_lastProblem.assign(text);
        ++g_problemCount;
    }
    if (level >= g_consoleLevel && g_consoleLevel != LogLevel::Off)
        std::fprintf(stderr, "[gatebreak %s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    if (g_file && level >= LogLevel::Info) {
        std::fprintf(g_file, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        // Flushed per line so that lines already logged survive a crash.
        std::fflush(g_file);
    }
}

}  // namespace gb
