// "DataQuest.json" as the quest popup reads it, then the progress and claims
// of a play on it: whatever the book holds, no count overflows and no claim
// takes coins or gems.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "data/DataControl.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Clock.h"
#include "platform/system/Settings.h"
#include "platform/system/Storage.h"
#include "screens/Quest.h"

namespace fs = std::filesystem;

namespace {

// One instance serves every input of the process, and the process id in the folder name keeps
// parallel runs apart. Members are built in declaration order, so storage must stay above
// settings, which takes it.
struct World {
    gb::Storage storage{(fs::path(fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") /
                         ("gatebreak-fuzz-quest-" + std::to_string(::getpid())))
                            .string(),
                        gb::Storage::DefaultAssetsDir()};
    gb::Settings settings{storage};
    gb::Clock clock;
    gb::Engine engine;
    gb::Quest* quest = nullptr;
    World() {
        gb::EventDispatcher::Instance();
        settings.SetInt(gb::Config::KEY_UPDATE_DATA_QUEST, 1);
        quest = engine.scene().CreateObject("quest", nullptr, false)->AddComponent<gb::Quest>();
        quest->RegisterQuest();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gb::fuzz::QuietLog();
    static World world;
    // The world outlives each input, so files left by the previous one go first; otherwise a
    // result could depend on earlier inputs.
    for (const char* name : {"DataQuest.json", "DataQuest.json.bak", "DataQuest.json.corrupt", "DataCoin.json"})
        world.storage.DeletePrivate(name);
    for (int n = 2; n <= 9; ++n) world.storage.DeletePrivate("DataQuest.json.corrupt." + std::to_string(n));
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // LoadData runs.
    std::ofstream(world.storage.PrivatePath(gb::Config::DATA_QUEST), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    world.quest->LoadData();
    // Taken after the load and before the first event, as the baseline for the final check.
    const int coins = gb::DataControl::GetDataCoin(true), gems = gb::DataControl::GetDataCoin(false);
    gb::EventDispatcher& hub = gb::EventDispatcher::Instance();
    for (int type = 0; type <= 13; ++type) {
        // The largest int follows a 1, so a plain int sum would reach 2147483648, one past its
        // range.
        for (int value : {1, 2147483647}) hub.PostEvent(gb::EventID::Quest, gb::QuestInfo{static_cast<gb::TypeQuest>(type), value});
        hub.PostEvent(gb::EventID::Reward, static_cast<gb::TypeQuest>(type));
    }
    // Only a loss traps: from 50 coins, 50 or more passes and 49 does not.
    if (gb::DataControl::GetDataCoin(true) < coins || gb::DataControl::GetDataCoin(false) < gems) __builtin_trap();
    return 0;
}
