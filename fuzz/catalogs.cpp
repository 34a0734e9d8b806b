// The packed item and hero catalogs through their parse and checks, and what
// a record that passes writes back. The first byte picks the catalog.
#include "FuzzSupport.h"
#include "data/DataItem.h"
#include "data/HeroInfo.h"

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
    if (data[0] % 2 == 0) Load<gb::DataItem>(text);
    else Load<gb::HeroInfo>(text);
    return 0;
}
