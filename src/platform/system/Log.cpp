#include "platform/system/Log.h"

#include <cstdio>
#include <mutex>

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
    if (!path.empty()) g_file = std::fopen(path.c_str(), "a");
}

const std::string& Log::LastProblem() { return g_lastProblem; }
int Log::ProblemCount() { return g_problemCount; }

bool Log::Wanted(LogLevel level) {
    if (level >= LogLevel::Warning) return true;
    if (level >= g_consoleLevel && g_consoleLevel != LogLevel::Off) return true;
    return g_file && level >= LogLevel::Info;
}

void Log::WriteLine(LogLevel level, std::string_view text) {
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
        std::fflush(g_file);
    }
}

}  // namespace gb
