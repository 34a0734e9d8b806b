// A language file and the comma-separated tables through their readers.
#include <stdexcept>

#include "FuzzSupport.h"
#include "data/CSVReader.h"
#include "data/LanguageData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gb::fuzz::QuietLog();
    const std::string text = gb::fuzz::Text(data, size);
    // What the checks call good, the reader takes whole.
    const bool good = gb::LanguageData::FirstFault(text).empty();
    gb::LanguageData language;
    try {
        language.SetData(std::string_view(text));
    } catch (const std::runtime_error&) {
        // A key written twice is reported this way.
        if (good) __builtin_trap();
    }
    gb::CSVReader::Read(text);
    gb::CSVReader::ReadPro(text);
    return 0;
}
