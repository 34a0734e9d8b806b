// The packed item and hero catalogs through their parse and checks, and what
// a record that passes writes back. The first byte picks the catalog.
#include "FuzzSupport.h"
#include "data/DataItem.h"
#include "data/HeroInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gb::fuzz::QuietLog();
    if (size == 0) return 0;
    const std::string text = gb::fuzz::Text(data + 1, size - 1);
    if (data[0] % 2 == 0) gb::fuzz::LoadAndRewrite<gb::DataItem>(text);
    else gb::fuzz::LoadAndRewrite<gb::HeroInfo>(text);
    return 0;
}
