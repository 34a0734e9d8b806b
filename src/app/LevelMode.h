// A level played straight from the command line: the full level scene with
// the chosen hero (owned or not; ownership is never changed), optionally at
// a given saved level, played by hand or by the bot. A watcher counts what
// the summary line reports and decides when an unattended run is over: at
// the win popup, or at a game-over popup the bot does not answer with a
// respawn. Home and Quit in the popups end the run (there is no home page
// in this mode).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/AutoPlay.h"
#include "app/GameScene.h"
#include "app/RunSummary.h"
#include "core/EnumControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class AutoPlay;
class PlayerControl;
class PopupControl;
class Runtime;
class Scene;

/// Runs the level mode; returns the process exit status.
int RunLevelMode(Runtime& runtime);

struct LevelDef {
    /// 1-based over all stages.
    int level = 1;
    HeroType hero = HeroType::Tempest;
    /// When above 0, the hero's saved level becomes this (experience 0) first.
    int heroLevel = 0;
    bool autoplay = false;
    /// How well the bot plays (with `autoplay`).
    AutoPlay::BotSkill botSkill = AutoPlay::BotSkill::normal;
    /// Whether the run ends by itself at the win popup and at an unanswered
    /// game-over popup (headless and bot runs); otherwise the player decides.
    bool endAtResult = true;
};

/// Counts kills, coins and items of the running level and settles its result.
class LevelWatcher : public Behaviour {
public:
    Handle<PopupControl> popups;
    Handle<AutoPlay> bot;
    Handle<PlayerControl> hero;
    bool endAtResult = true;
    /// In the full game: the watcher takes the hero the level flow plays, and
    /// each new one (a level started or restarted from the menus) begins a
    /// new count.
    bool followLevels = false;
    /// Called one frame after the result is settled (the popup's first frame,
    /// its saves, has run by then).
    std::function<void(LevelWatcher&)> onSettled;

    /// Counts the items the level's item hook reports (on top of what the
    /// hook already does).
    void WatchItemHook();
    /// The counts of the level being watched, with the hit points `current`
    /// has left (the hero on the field, which a restart replaces).
    RunSummary Summary(const PlayerControl* current) const;

    /// "win", "lose", or "timeout" while neither happened.
    const std::string& result() const { return result_; }
    int kills() const { return kills_; }
    /// Coins credited to the balance since the level started.
    int coinsCollected() const;
    int itemsCollected() const { return items_; }
    /// One picked-up item (the scene's item hook calls it).
    void CountItem() { ++items_; }
    /// Combo attacks the hero started, and how far right of its spawn point
    /// it stands (world units), for telling that input reached the hero.
    int attacks() const { return attacks_; }
    float walked() const { return walked_; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnUpdate() override;

private:
    void Finish(const char* result);
    void StartCount();

    std::string result_ = "timeout";
    int kills_ = 0;
    int items_ = 0;
    int attacks_ = 0;
    bool wasAttacking_ = false;
    bool startSeen_ = false;
    float startX_ = 0.0f;
    float walked_ = 0.0f;
    int coinsAtStart_ = 0;
    int coinsAtEnd_ = -1;
    double startSeconds_ = 0.0;
    uint64_t startFrame_ = 0;
    int level_ = 0;
    bool settleNextFrame_ = false;
};

/// The assembled level.
struct LevelRun {
    GameScene game;
    LevelWatcher* watcher = nullptr;
    AutoPlay* bot = nullptr;
    LevelDef def;
    /// The hero's attack, hit points and critical rate as it was spawned.
    float heroAttack = 0.0f;
    float heroHp = 0.0f;
    float heroCrit = 0.0f;

    /// Builds the level scene, selects level `def.level`, sets the hero's
    /// level when asked and starts the level. On an unknown level or hero
    /// returns false with a reason in `error` (nothing is started).
    static bool Build(Scene& scene, const LevelDef& def, LevelRun* out, std::string* error);
    /// Unsets the hooks that point into this level's scene.
    static void Teardown();

    RunSummary Summary() const;
    /// Keeps the hero's level and experience, as leaving the level does.
    void SaveHeroProgress() const;
};

}  // namespace gb
