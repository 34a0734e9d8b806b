// Every save-file record through the loader's parse and checks, and what a
// record that passes writes back. The first byte picks the record.
#include "FuzzSupport.h"
#include "data/DataAllStage.h"
#include "data/DataCoin.h"
#include "data/DataItem2.h"
#include "data/DataSkillInGame2.h"
#include "data/HeroInfo2.h"
#include "screens/DataAchievement.h"

namespace {

template <class T>
void Load(const std::string& text) {
    T record;
    if (gb::ParseChecked(text, record)) {
        T again;
        // A record that passed must pass again as written.
        if (!gb::ParseChecked(gb::ToJsonText(record), again)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gb::fuzz::QuietLog();
    if (size == 0) return 0;
    const std::string text = gb::fuzz::Text(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0: Load<gb::DataCoin>(text); break;
        case 1: Load<gb::DataAllStage>(text); break;
        case 2: Load<gb::DataItem2>(text); break;
        case 3: Load<gb::HeroInfo2>(text); break;
        case 4: Load<gb::DataSkillInGame2>(text); break;
        default: Load<gb::DataAchievement>(text); break;
    }
    return 0;
}
