// The level runner. It places the hero, arranges the wave gates, releases
// each turn's enemies on their timers at the gates (or from above), counts
// the enemies still to beat, opens the next wave when one is cleared and
// declares the win after the last turn of the last wave. Dying enemies'
// coins and item drops are thrown from here too.
//
// Counting: `countEnemy` holds the enemies of the started turns not yet
// beaten. When it falls to `minEnemyToSpawn` the next turn of the wave
// starts and adds its entries; when it reaches 0 the wave is over. A turn
// that is not the last of its wave therefore needs more than
// `minEnemyToSpawn` entries, or the turns after it are never released.
#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "core/EnumControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

namespace gb {

class Checkpoint;
class EnemyControl;
class GameObject;
class ObjectTemplate;
class PlayerControl;
struct LevelInfo;

class SpawnManager : public Behaviour {
public:
    /// Where SpawnPlayer puts the hero (world units).
    static constexpr glm::vec3 kHeroStart{-2.81f, -1.7f, 0.0f};
    /// Height enemies that drop from above appear at.
    static constexpr float kDropSpawnY = 3.3f;
    /// Enemies enter this far inside the barrier they spawn at.
    static constexpr float kGateInset = 1.0f;
    /// Scale of an entry marked as a boss.
    static constexpr float kBossEntryScale = 2.0f;
    /// Seconds between the last kill and the win popup.
    static constexpr float kWinDelay = 4.0f;
    /// Music changes: fade seconds and volumes.
    static constexpr float kFadeToLevelMusic = 3.0f;
    static constexpr float kLevelMusicVolume = 0.6f;
    static constexpr float kFadeToMenuMusic = 1.7f;
    static constexpr float kMenuMusicVolume = 1.0f;

    /// Parent of things left on the ground, such as a blast.
    Handle<GameObject> parentGround;
    int currentWave = 0;
    /// The most recently started turn of the current wave.
    int currentTurn = 0;
    Handle<PlayerControl> playerControl;
    /// Enemies of the started turns not yet beaten (spawned or still to come).
    int countEnemy = 0;
    /// One per wave, in wave order (the scene holds enough for the longest level).
    std::vector<Handle<Checkpoint>> checkpoints;
    Handle<Checkpoint> currentCheckpoint;
    /// Every enemy template spawned since the level started, each once.
    std::vector<const ObjectTemplate*> listEnemy;
    /// When this many enemies of the wave remain, its next turn starts.
    static constexpr int kDefaultMinEnemyToSpawn = 3;
    int minEnemyToSpawn = kDefaultMinEnemyToSpawn;
    HeroType heroType = HeroType::None;
    /// Flips at every win at which an interstitial could be shown.
    bool isShow = false;

    // Seams to the in-level screens (the advert ones are core/AdsHooks.h);
    // the scene assembly sets them. An unset hook means nobody is listening.
    /// Shows the loading cover.
    static inline std::function<void()> loading;
    /// Shows or hides the arrow telling the player to walk on.
    static inline std::function<void(bool visible)> showDirection;
    /// Gives the loading cover the action to run when it has played; unset,
    /// the action runs at once.
    static inline std::function<void(std::function<void()> action)> setLoadingDoneAction;
    /// Opens the win popup.
    static inline std::function<void()> openWin;

    /// Starts (or restarts) the selected level with `heroType`.
    void ReStartMap(HeroType heroType);
    /// Ends the running level: music back to the menu's, pending spawns and
    /// win stopped, every enemy and pickup back to the pool, the hero saved
    /// and removed.
    void CleanMap();
    /// Spawns the hero, points the camera at it and readies its controls.
    void SpawnPlayer(HeroType typeHero);
    /// The hero closed `checkPoint`'s gate: turn 0 of the current wave starts.
    void StartSpawnEmemy(Checkpoint* checkPoint);
    /// Enemies of the running wave not yet beaten, its later turns included;
    /// 0 while no wave runs (before a gate closes, between waves).
    int EnemiesLeftInWave() const;
    /// Waves of the selected level.
    static int WaveCount();
    /// One enemy beaten (the handler of the SpawnWave event).
    void SpawnWave();
    /// Scatters a dying enemy's coins and rolls its item drop.
    void ThrowCoinInMap(EnemyControl& enemyController);
    /// Spawns one coin worth `valueCoin` at `position` and throws it.
    void SpawnCoinInMap(int valueCoin, glm::vec3 position);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    bool waveRunning_ = false;
    /// Releases the entries of one turn, looking its entries up in the level at every step.
    Routine SpawnTurn(Handle<Checkpoint> checkPoint, int wave, int turn);
    Routine WinRoutine();
    void StartTurn(int wave, int turn);
    /// Loads, behind the loading cover, the data shared by the level's enemy
    /// templates (their skeletons), so the first of each kind built
    /// mid-fight does not parse files.
    static void PreloadEnemyTemplates();
    void OpenNextWave();
    void StartMusic(TypeClip clip, float fade, float volume);
    static void ShowDirection(bool visible);
    static const LevelInfo& Level();
    static void RecycleTemplate(const ObjectTemplate* objectTemplate);

    bool hooksOwner_ = false;
};

}  // namespace gb
