// The settings store read from a file, with the stored dates read as the
// daily timers read them.
#include <unistd.h>

#include <fstream>

#include "FuzzSupport.h"
#include "platform/system/Clock.h"
#include "platform/system/Settings.h"
#include "platform/system/Storage.h"

// Each input becomes the settings.json of a folder private to this process, and a new settings
// store is then read over it key by key. Storage and clock are static, so they outlive the single
// input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gb::fuzz::QuietLog();
    static gb::Storage storage("/tmp/gatebreak-fuzz-settings-" + std::to_string(::getpid()), "/nonexistent");
    static gb::Clock clock;
    gb::Storage::Get().DeletePrivate("settings.json.corrupt");
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before the store below is built.
    std::ofstream(storage.PrivatePath("settings.json"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    gb::Settings settings(storage);
    for (const char* key : {"DataHeroSelect", "DataDateTimeGift", "DataDateTimeQuest", "SelectedLanguage", "x"}) {
        settings.GetInt(key, 1);
        const std::string text = settings.GetString(key);
        if (auto date = gb::Clock::ParseDate(text)) {
            const auto since = clock.Now() - *date;
            (void)since;
            (void)gb::Clock::FormatDate(*date);
        }
    }
    return 0;
}
