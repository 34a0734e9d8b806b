// A level file through the loader's parse and checks, then the level checker.
#include "FuzzSupport.h"
#include "level/LevelInfo.h"
#include "level/LevelValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gb::fuzz::QuietLog();
    const std::string text = gb::fuzz::Text(data, size);
    gb::LevelInfo level;
    if (!gb::ParseChecked(text, level)) return 0;
    gb::LevelValidator validator;
    validator.CheckLevel("fuzz.json", level, level.level);
    return 0;
}
