/*
 * Plays one level straight from the command line and reports how it went. RunLevelMode turns the
 * command line into a LevelDef, LevelRun::Build assembles the scene, the watcher and perhaps a bot
 * and then starts the level, and the runtime steps frames until something requests a quit. During
 * those frames the watcher gathers counts from the event hub, the item hook and the hero, and
 * turns a visible win or game-over popup into a result. The finish callback saves the hero and
 * prints the summary while the scene still exists, then destroys the scene and unhooks it.
 */
#include "app/LevelMode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/AutoPlay.h"
#include "app/Runtime.h"
#include "app/Sandbox.h"
#include "app/ValidateLevels.h"
#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameManager.h"
#include "data/DataAllStage.h"
#include "data/DataControl.h"
#include "data/DataLoadError.h"
#include "data/HeroInfo.h"
#include "data/Utils.h"
#include "heroes/PlayerControl.h"
#include "level/MapControl.h"
#include "level/SpawnManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "screens/Gameover.h"
#include "screens/LevelFlow.h"
#include "screens/PopupControl.h"
#include "screens/Quest.h"
#include "screens/Win.h"
#include "world/ItemInGame.h"

namespace gb {

namespace {

// A null popup counts as hidden, and so does an active one under an inactive parent.
bool Shown(const Component* popup) { return popup && popup->gameObject().activeInHierarchy(); }

}  // namespace

// --- the watcher --------------------------------------------------------------

void LevelWatcher::OnCreated() {
    // Each SpawnWave event counts as one kill. The lambda holds a bare `this`, so OnDestroyed has
    // to remove the listener.
    RegisterListener(this, EventID::SpawnWave, [this](const std::any&) { ++kills_; });
    coinsAtStart_ = DataControl::GetDataCoin(true);
}

void LevelWatcher::OnDestroyed() {
    // The dispatcher may already be gone at shutdown, hence the check before reaching for it.
    if (EventDispatcher::HasInstance()) RemoveListener(this, EventID::SpawnWave);
}

// Wraps whatever hook is installed at the time, so call it after the scene has set its own, and
// once per watcher: a second call would count each item twice. The handle lets the static hook
// outlive the watcher, in which case it just forwards.
void LevelWatcher::WatchItemHook() {
    // The item hook lists the pickup on the win popup; the watcher counts it too.
    Handle<LevelWatcher> self(this);
    auto listOnWin = ItemInGame::addItemToWin;
    ItemInGame::addItemToWin = [listOnWin, self](TypeItem type, TypeItemDetail detail) {
        if (LevelWatcher* w = self.Get()) w->CountItem();
        if (listOnWin) listOnWin(type, detail);
    };
}

void LevelWatcher::StartCount() {
    result_ = "timeout";
    kills_ = items_ = attacks_ = 0;
    wasAttacking_ = startSeen_ = settleNextFrame_ = false;
    walked_ = 0.0f;
    coinsAtStart_ = DataControl::GetDataCoin(true);
    // -1 marks the count as still open, so coinsCollected reads the live balance until Finish
    // stores the final one.
    coinsAtEnd_ = -1;
    startSeconds_ = Time::GameTimeD();
    startFrame_ = Time::FrameCount();
    // The map's level is 0-based and the summary's 1-based: 4 becomes 5, while 0 means there is no
    // map.
    level_ = MapControl::Ins ? MapControl::Ins->level + 1 : 0;
}

// Spending can take the balance below its start, which reports 0 and not a loss: from 500, a
// balance of 620 gives 120 and one of 450 gives 0.
int LevelWatcher::coinsCollected() const {
    const int now = coinsAtEnd_ >= 0 ? coinsAtEnd_ : DataControl::GetDataCoin(true);
    return std::max(0, now - coinsAtStart_);
}

RunSummary LevelWatcher::Summary(const PlayerControl* current) const {
    RunSummary r;
    r.result = result_;
    r.level = level_;
    r.gameSeconds = Time::GameTimeD() - startSeconds_;
    r.frames = Time::FrameCount() - startFrame_;
    r.kills = kills_;
    r.coinsCollected = coinsCollected();
    r.itemsCollected = items_;
    r.extra.emplace_back("attacks", attacks_);
    r.extra.emplace_back("walkedCm", std::lround(100.0f * walked_));
    // How close the run came to losing: what balancing passes read.
    if (const PlayerControl* h = current) {
        r.hero = HeroName(h->heroType);
        // Guards the division and the rounding against zero or non-finite hit points; the key is
        // then left out. 50 of 200 gives 25, and -5 of 200 is clamped to 0.
        if (h->hp > 0.0f && std::isfinite(h->hp) && std::isfinite(h->currentHP))
            r.extra.emplace_back("hpLeftPercent", std::lround(100.0f * std::max(0.0f, h->currentHP) / h->hp));
    }
    return r;
}

// Freezes result and coins now, but leaves onSettled to the next OnUpdate so the popup gets its
// first frame.
void LevelWatcher::Finish(const char* result) {
    result_ = result;
    coinsAtEnd_ = DataControl::GetDataCoin(true);
    settleNextFrame_ = true;
}

void LevelWatcher::OnUpdate() {
    // Runs first, so a new hero resets the counts, and drops any pending settle, before this frame
    // is measured. While no hero is playing, the old counts stay readable.
    if (followLevels)
        if (PlayerControl* playing = LevelFlow::Player(); playing && playing != hero.Get()) {
            hero = playing;
            StartCount();
        }
    if (const PlayerControl* h = hero.Get()) {
        const float x = h->transform().position().x;
        if (!startSeen_) {
            startSeen_ = true;
            startX_ = x;
        }
        walked_ = x - startX_;
        // Counts the change from idle to attacking, so an attack lasting 20 frames adds one, not
        // 20.
        if (h->isAttacking && !wasAttacking_) ++attacks_;
        wasAttacking_ = h->isAttacking;
    }
    // Tested before the popups, so a Finish made further down waits for the next update.
    if (settleNextFrame_) {
        settleNextFrame_ = false;
        if (onSettled) onSettled(*this);
        return;
    }
    // "timeout" doubles as "undecided"; once a result is set, the popups are no longer examined.
    if (!endAtResult || result_ != "timeout") return;
    PopupControl* p = popups.Get();
    if (!p) return;
    if (Shown(p->win.Get())) {
        Finish("win");
        return;
    }
    Gameover* over = p->gameover.Get();
    // Shown also rejects null, which the dereference of `over` below relies on. Any bot answer but
    // GaveUp leaves the result open, and the popup is looked at again next update.
    if (!Shown(over)) return;
    AutoPlay* player = bot.Get();
    // Without the bot nobody answers; the bot answers once the buttons work.
    if (!player || player->GameOverAnswer(*over) == AutoPlay::Answer::GaveUp) Finish("lose");
}

// --- assembly -----------------------------------------------------------------

bool LevelRun::Build(Scene& scene, const LevelDef& def, LevelRun* out, std::string* error) {
    // Checked before anything is built, so a bad level leaves `out` untouched. The later failures
    // return with the scene already built, and the caller then calls Teardown.
    if (def.level < 1 || def.level > kShippedLevels) {
        *error = "--level must be between 1 and " + std::to_string(kShippedLevels) + ", got " +
                 std::to_string(def.level);
        return false;
    }
    LevelRun& run = *out;
    run.def = def;
    const int levelIndex = def.level - 1;
    const int stage = levelIndex / Win::kLevelsPerStage;
    run.game = GameScene::BuildLevel(scene, stage);
    if (run.game.popups) run.game.popups->NameForScripts();

    HeroInfo* info = run.game.dataControl->FindHero(def.hero);
    if (!info) {
        *error = std::string("no hero ") + HeroName(def.hero) + " in the hero catalog";
        return false;
    }
    // Written before ReStartMap spawns the hero. A request of 99 with a maximum of 50 saves 50; 0
    // keeps the saved level.
    if (def.heroLevel > 0) info->SaveDataHero(std::min(def.heroLevel, info->maxLevel), 0.0f);

    run.game.map->level = levelIndex;
    run.game.map->stage = stage;
    // The level started last is remembered, as the level screen does.
    DataAllStage progress;
    // Loading first keeps the rest of the saved progress. If loading throws, the save is skipped,
    // so the unreadable data is not overwritten, and the level still starts.
    try {
        Utils::LoadGameData(Config::DATA_MAP, progress);
        progress.currentMapPlaying = levelIndex;
        progress.currentStage = stage;
        Utils::SaveData(Config::DATA_MAP, progress);
    } catch (const DataLoadError& e) {
        Log::Error("Level mode: ", Config::DATA_MAP, " could not be loaded: ", e.what());
    }

    // The quests count what happens in the level (wins, stages, hero levels)
    // as they do when the level was started from the menus, where the home
    // page registered them.
    GameObject* questRoot = scene.CreateObject("LevelQuests");
    Quest::Create(scene, questRoot)->RegisterQuest();

    // Created inactive so that its fields are set before its first update.
    GameObject* watcherObject = scene.CreateObject("LevelWatcher", nullptr, false);
    run.watcher = watcherObject->AddComponent<LevelWatcher>();
    run.watcher->popups = run.game.popups;
    run.watcher->endAtResult = def.endAtResult;
    // Win and lose both exit with status 0; the summary tells them apart.
    run.watcher->onSettled = [](LevelWatcher&) { Engine::Get().RequestQuit(0); };
    watcherObject->SetActive(true);
    run.watcher->WatchItemHook();
    // Without a home page, leaving the level ends the run.
    LevelFlow::showHomePage = [] {
        if (GameManager::Ins) GameManager::Ins->gameState = GameState::menu;
        Engine::Get().RequestQuit(0);
    };

    if (def.autoplay) {
        GameObject* botObject = scene.CreateObject("AutoPlay", nullptr, false);
        run.bot = botObject->AddComponent<AutoPlay>();
        run.bot->followRunner = true;
        run.bot->botSkill = def.botSkill;
        botObject->SetActive(true);
        run.watcher->bot = run.bot;
    }

    // Map level, watcher and bot must be in place by now, because this starts the level and spawns
    // the hero. The handles to the hero can therefore be filled in only afterwards.
    run.game.spawnManager->ReStartMap(def.hero);
    if (!run.game.spawnManager->playerControl) {
        *error = std::string("hero ") + HeroName(def.hero) + " could not be spawned (no template \"" +
                 info->templateName + "\")";
        return false;
    }
    const PlayerControl& hero = *run.game.spawnManager->playerControl;
    // Copied as numbers, so changes during play do not alter what the summary reports.
    run.heroAttack = hero.attackStart;
    run.heroHp = hero.hp;
    run.heroCrit = hero.critRate;
    if (run.bot) run.bot->hero = run.game.spawnManager->playerControl;
    run.watcher->hero = run.game.spawnManager->playerControl;
    return true;
}

void LevelRun::Teardown() { GameScene::DisconnectLevelHooks(); }

// StartCount does not run in this mode, so the watcher's own level would read 0; level, hero, time
// and frames are filled in here. The hero's name thus appears even when no hero is left on the
// field.
RunSummary LevelRun::Summary() const {
    RunSummary r = watcher ? watcher->Summary(game.spawnManager ? game.spawnManager->playerControl.Get() : nullptr)
                           : RunSummary{};
    r.level = def.level;
    r.hero = HeroName(def.hero);
    r.gameSeconds = Time::GameTimeD();
    r.frames = Time::FrameCount();
    r.extraReal = {{"heroAttack", heroAttack}, {"heroHp", heroHp}, {"heroCrit", heroCrit}};
    return r;
}

void LevelRun::SaveHeroProgress() const {
    if (PlayerControl* hero = game.spawnManager ? game.spawnManager->playerControl.Get() : nullptr) hero->SaveData();
}

int RunLevelMode(Runtime& runtime) {
    const CommandLine& cl = runtime.services().commandLine();
    LevelDef def;
    def.level = cl.level;
    def.hero = cl.hero.empty() ? HeroType::Tempest : HeroTypeFromName(cl.hero);
    def.heroLevel = cl.heroLevel;
    def.autoplay = cl.autoplay;
    def.botSkill = AutoPlay::BotSkillFromName(cl.botSkill);
    // A windowed run without the bot stays open after the result until the player leaves.
    def.endAtResult = runtime.headless() || cl.autoplay;
    // On the heap: in a browser the frames, and this run, outlive this call.
    auto run = std::make_shared<LevelRun>();
    std::string error;
    if (!LevelRun::Build(runtime.engine().scene(), def, run.get(), &error)) {
        std::fprintf(stderr, "gatebreak: level: %s\n", error.c_str());
        LevelRun::Teardown();
        return 1;
    }
    // Build returning true guarantees a spawned hero, so the pointer can be dereferenced here.
    if (!HeroSkeletonLoaded(*run->game.spawnManager->playerControl, def.hero, &error)) {
        std::fprintf(stderr, "gatebreak: level: %s\n", error.c_str());
        LevelRun::Teardown();
        return 1;
    }
    // No timeout callback is needed, as the result already starts out as "timeout".
    return runtime.Run({}, [run, &runtime, summary = cl.summary](int status) {
        // An unattended run stops at the popup, where a player would leave the
        // level: what the hero gained must stay with it for the next play.
        run->SaveHeroProgress();
        // Saving and summing up read the hero and the watcher through the scene, so both must come
        // before DestroyAll.
        if (summary) run->Summary().Print();
        runtime.engine().scene().DestroyAll();
        LevelRun::Teardown();
        return status;
    });
}

}  // namespace gb
