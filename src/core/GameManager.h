// The game singleton: the current game state, the references through which
// gameplay code reaches the other managers, and the progression formulas that
// turn a level into hit points, damage and the experience needed.
#pragma once

#include "core/EnumControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class SpawnManager;
class EnemyTemplateTable;
class TemplateControl;
class DataControl;
class ObjectControl;
class TimerManager;
class UIGamePlay;
class InputControl;
class CameraControl;
class DataItemBag;

class GameManager : public Behaviour {
public:
    /// The single instance: the first GameManager created, until it is destroyed.
    static inline GameManager* Ins = nullptr;

    // Set by the scene assembly; GameManager never creates them. Handles read
    // empty once the manager behind them is destroyed.
    Handle<SpawnManager> spawnManager;          ///< level runner
    Handle<EnemyTemplateTable> enemyTemplateTable;  ///< enemy type -> object template
    Handle<TemplateControl> effectTemplates;    ///< effects, coins, dropped items, floating texts
    Handle<DataControl> dataControl;            ///< hero catalog, coins and gems
    Handle<ObjectControl> objectControl;        ///< checkpoint effect template
    Handle<TimerManager> timerManager;          ///< slow motion
    Handle<UIGamePlay> uiGamePlay;              ///< in-level HUD
    Handle<InputControl> inputControl;          ///< on-screen controls
    Handle<CameraControl> cameraControl;        ///< gameplay camera
    Handle<DataItemBag> dataItemManager;        ///< inventory

    GameState gameState = GameState::menu;

    /// Frames per second asked of the engine when the game singleton is created.
    static constexpr int kTargetFrameRate = 300;

    /// Experience needed to leave `level`: (2 level + 50) level, in 32-bit integers.
    static float GetNextExp(int level);
    /// Hit points at `level` for a base of `start`: (start + 15 %) x 1.15^(level - 1).
    static float GetHp(int level, float start);
    /// Damage at `level` for a base of `start`: (start + 8 %) x 1.08^(level - 1).
    static float GetDamage(int level, float start);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace gb
