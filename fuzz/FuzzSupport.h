// Shared by the fuzz targets: the input as text, and quiet logging (a loader
// that logs every bad input would spend the run writing to stderr).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/system/Log.h"
#include "platform/system/RecordCheck.h"

namespace gb::fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

inline void QuietLog() {
    static const bool once = [] {
        Log::SetConsoleLevel(LogLevel::Off);
        return true;
    }();
    (void)once;
}

/// A record through the loader's parse and checks; one that passes must
/// pass again as written.
template <class T>
void LoadAndRewrite(const std::string& text) {
    T record;
    if (ParseChecked(text, record)) {
        T again;
        if (!ParseChecked(ToJsonText(record), again)) __builtin_trap();
    }
}

}  // namespace gb::fuzz
