#include "screens/SaveNotice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/ui/UiCanvas.h"
#include "support/HeadlessWorld.h"

namespace gb {
namespace {

namespace fs = std::filesystem;

// A disk that refuses saves: the player is told once, the storage logs once
// and retries on its own, and the player is told again when it works.
TEST(SaveNotice, ShownOnceWhileSavesFailAndAgainWhenTheyWork) {
    testing_support::HeadlessWorld world;
    world.storage.SetWriteBehind(true);
    const double retry = Storage::retrySeconds;
    Storage::retrySeconds = 0.0;
    GameObject* root = world.scene().CreateObject("Canvas");
    root->AddComponent<UiCanvas>();
    SaveNotice* notice = SaveNotice::Create(world.scene(), root);
    world.Step();
    EXPECT_EQ(notice->shown(), "");

    // A folder squatting on the temporary name makes every write fail.
    const fs::path squatter = world.folder.path() / "DataCoin.json.tmp";
    fs::create_directories(squatter / "x");
    const int problems = Log::ProblemCount();
    for (int coin = 0; coin < 5; ++coin) world.storage.WritePrivate("DataCoin.json", std::to_string(coin));
    world.storage.Flush();
    world.Step(3);
    EXPECT_EQ(notice->shown(), SaveNotice::FailingText());
    EXPECT_EQ(Log::ProblemCount(), problems + 1) << "one line while failing, not one per save";
    EXPECT_TRUE(world.storage.SavesFailing());

    fs::remove_all(squatter);
    // Nothing else saves: the retry writes the newest content.
    world.StepUntil([&] { return !world.storage.SavesFailing(); }, 600);
    world.storage.Flush();
    world.Step(2);
    EXPECT_EQ(world.folder.Read("DataCoin.json"), "4");
    EXPECT_EQ(notice->shown(), SaveNotice::RecoveredText());
    world.Step(static_cast<int>(SaveNotice::kRecoveredSeconds * 60) + 5);
    EXPECT_EQ(notice->shown(), "");
    Storage::retrySeconds = retry;
}

}  // namespace
}  // namespace gb
