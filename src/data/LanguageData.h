// The strings of one language, read from its packed text file: one
// "key=value" (or "key<TAB>value") pair a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/EnumControl.h"
#include "data/SerializableDictionary.h"

namespace gb {

class LanguageData {
public:
    LanguageType language = LanguageType::Unknown;
    DictionaryOfStringAndString currentLanguageStrings;

    /// Replaces the strings with those of `data` (nothing happens without
    /// data). A key written twice throws std::runtime_error("Error Key: KEY")
    /// after the pairs before it were added.
    void SetData(const std::optional<std::string_view>& data);
    const DictionaryOfStringAndString& GetData() const { return currentLanguageStrings; }

    /// The first line of a language file that SetData would skip, reject or
    /// read wrongly: "line 12: no '=' between key and text", a key written
    /// twice, text that is not UTF-8. Empty when every line is good. Blank
    /// lines, and lines that start with '#' and hold no '=', are comments.
    static std::string FirstFault(std::string_view text);

    /// The packed file of a language: "Localization/English.txt" …
    static std::string FileFor(LanguageType language);
    /// "Vietnamese", "English", or "Unknown".
    static const char* Name(LanguageType language);
};

}  // namespace gb
