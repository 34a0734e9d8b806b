// Every save-file record through the loader's parse and checks, and what a
// record that passes writes back. The first byte picks the record.
#include "FuzzSupport.h"
#include "data/DataAllStage.h"
#include "data/DataCoin.h"
#include "data/DataItem2.h"
#include "data/DataSkillInGame2.h"
#include "data/HeroInfo2.h"
#include "screens/DataAchievement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gb::fuzz::QuietLog();
    if (size == 0) return 0;
    const std::string text = gb::fuzz::Text(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0: gb::fuzz::LoadAndRewrite<gb::DataCoin>(text); break;
        case 1: gb::fuzz::LoadAndRewrite<gb::DataAllStage>(text); break;
        case 2: gb::fuzz::LoadAndRewrite<gb::DataItem2>(text); break;
        case 3: gb::fuzz::LoadAndRewrite<gb::HeroInfo2>(text); break;
        case 4: gb::fuzz::LoadAndRewrite<gb::DataSkillInGame2>(text); break;
        default: gb::fuzz::LoadAndRewrite<gb::DataAchievement>(text); break;
    }
    return 0;
}
