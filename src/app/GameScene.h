// The one scene the game plays in, assembled in dependency order: the update
// manager first (behaviours register with it as they are created), the event
// hub, the game singleton with the managers it hands out (catalog and coins,
// slow motion, the item bag, the effect templates, the sound manager with its
// clip table), the gameplay camera with its rig and CameraControl, and the
// in-level canvas: the HUD, the on-screen controls with their cooldown
// displays and the dark overlay that big skills show.
//
// The sandbox builds the plain assembly. BuildLevel adds what a level needs:
// the game canvas with its loading cover, walk-on arrow and popups (the HUD
// and controls go on it), the map holder, the enemy table filled from every
// enemy and boss template, the pickups, the ground, the wave gates, the
// level runner and the stage backdrop, and points every hook of the runner,
// the hero, the enemies and the popups at them.
#pragma once

#include <glm/glm.hpp>

#include "platform/system/Geometry.h"
#include "platform/scene/Object.h"

namespace gb {

class Camera;
class CameraControl;
class CanvasGamePlay;
class CheckpointControl;
class EnemyTemplateTable;
class MapControl;
class PopupControl;
class SpawnManager;
class StageBackdrop;
class DataControl;
class DataItemBag;
class GameManager;
class GameObject;
class InputControl;
class LanguageManager;
class PlayerControl;
class Scene;
class SoundManager;
class TemplateControl;
class TimerManager;
class UIGamePlay;
class UiCanvas;
class UpdateManager;

class SaveNotice;
struct GameScene {
    UpdateManager* updateManager = nullptr;
    GameManager* game = nullptr;
    DataControl* dataControl = nullptr;
    TimerManager* timerManager = nullptr;
    DataItemBag* itemBag = nullptr;
    TemplateControl* effectTemplates = nullptr;
    SoundManager* soundManager = nullptr;
    LanguageManager* languageManager = nullptr;
    Camera* camera = nullptr;
    CameraControl* cameraControl = nullptr;
    UiCanvas* canvas = nullptr;
    UIGamePlay* hud = nullptr;
    SaveNotice* saveNotice = nullptr;
    InputControl* inputControl = nullptr;
    /// The dark full-screen overlay; hidden until a skill shows it.
    GameObject* imgDark = nullptr;

    /// Builds everything into `scene` (which must belong to the live engine,
    /// with a Storage for the catalogs and save files). Registers the hero
    /// templates and points the heroes' dark overlay at this scene's.
    static GameScene Build(Scene& scene);

    // Level pieces; null after Build.
    CanvasGamePlay* gameCanvas = nullptr;
    PopupControl* popups = nullptr;
    MapControl* map = nullptr;
    EnemyTemplateTable* enemyTable = nullptr;
    SpawnManager* spawnManager = nullptr;
    CheckpointControl* checkpointControl = nullptr;
    StageBackdrop* backdrop = nullptr;
    /// Parent of the ground, the gates and the backdrop.
    GameObject* levelRoot = nullptr;

    /// The full level scene, with the backdrop of `stage` (0 to 3). The
    /// level itself starts with `spawnManager->ReStartMap(hero)` once
    /// `map` selects it. Hooks that outlive the scene are cleared by
    /// DisconnectLevelHooks (the runner and canvas clear their own).
    static GameScene BuildLevel(Scene& scene, int stage);
    static void DisconnectLevelHooks();
    /// Registers every enemy and boss template from the packed tuning files.
    static void RegisterEnemyTemplates();

    /// Level layout in world units: the ground's top (where the hero and the
    /// walkers stand), the left barrier of each gate inside its checkpoint,
    /// and how far right of it the start trigger sits (past the hero's start).
    static constexpr float kLevelGroundY = -1.7f;
    static constexpr float kGateLeftX = -6.4f;
    static constexpr float kGateTriggerOffset = 6.0f;
    /// The camera looks this far above the ground.
    static constexpr float kLevelCameraHeight = 2.2f;

    /// Colour of the dark overlay over the world (its alpha is how dark).
    static constexpr Color kDarkOverlay{0.02f, 0.02f, 0.06f, 0.55f};

    /// Names of the effect templates registered by Build.
    static constexpr const char* kExplodePlayer = "explodePlayer";
    static constexpr const char* kEnemyBlood = "ememyBlood";
    static constexpr const char* kExplodeEnemy = "explodeEnemy";
    /// The area the bomber's blast hurts, centred where it appears.
    static constexpr glm::vec2 kEnemyBlastSize{1.8f, 1.6f};
    static constexpr const char* kSmoke = "smoke";
    static constexpr const char* kEffectItemDrop = "effectItemDrop";

private:
    static GameScene BuildCore(Scene& scene, bool levelCanvas);
};

}  // namespace gb
