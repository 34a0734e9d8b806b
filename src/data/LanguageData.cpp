#include "data/LanguageData.h"

#include <stdexcept>

#include "platform/system/Log.h"

namespace gb {

namespace {

std::string_view Trim(std::string_view s) {
    const char* space = " \t\r\n";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

}  // namespace

const char* LanguageData::Name(LanguageType language) {
    switch (language) {
        case LanguageType::Vietnamese: return "Vietnamese";
        case LanguageType::English: return "English";
        default: return "Unknown";
    }
}

std::string LanguageData::FileFor(LanguageType language) {
    return std::string("Localization/") + Name(language) + ".txt";
}

void LanguageData::SetData(const std::optional<std::string_view>& data) {
    if (!data) return;
    currentLanguageStrings.clear();
    std::string_view text = *data;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const size_t split = line.find_first_of("\t=");
        if (split == std::string_view::npos) continue;
        const std::string key(Trim(line.substr(0, split)));
        const std::string value(Trim(line.substr(split + 1)));
        if (key.empty()) continue;
        if (currentLanguageStrings.count(key)) {
            Log::Error("Error Key: ", key);
            throw std::runtime_error("Error Key: " + key);
        }
        currentLanguageStrings.emplace(key, value);
    }
}

}  // namespace gb
