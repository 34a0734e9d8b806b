// The one scene the game plays in, assembled in dependency order: the update
// manager first (behaviours register with it as they are created), the event
// hub, the game singleton with the managers it hands out (catalog and coins,
// slow motion, the item bag, the effect templates, the sound manager with its
// clip table), the gameplay camera with its rig and CameraControl, and the
// in-level canvas: the HUD, the on-screen controls with their cooldown
// displays and the dark overlay that big skills show.
//
// The sandbox builds it today; levels and menus build on the same assembly.
#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

namespace gb {

class Camera;
class CameraControl;
class DataControl;
class DataItemBag;
class GameManager;
class GameObject;
class InputControl;
class Scene;
class SoundManager;
class TemplateControl;
class TimerManager;
class UIGamePlay;
class UiCanvas;
class UpdateManager;

struct GameScene {
    UpdateManager* updateManager = nullptr;
    GameManager* game = nullptr;
    DataControl* dataControl = nullptr;
    TimerManager* timerManager = nullptr;
    DataItemBag* itemBag = nullptr;
    TemplateControl* effectTemplates = nullptr;
    SoundManager* soundManager = nullptr;
    Camera* camera = nullptr;
    CameraControl* cameraControl = nullptr;
    UiCanvas* canvas = nullptr;
    UIGamePlay* hud = nullptr;
    InputControl* inputControl = nullptr;
    /// The dark full-screen overlay; hidden until a skill shows it.
    GameObject* imgDark = nullptr;

    /// Builds everything into `scene` (which must belong to the live engine,
    /// with a Storage for the catalogs and save files). Registers the hero
    /// templates and points the heroes' dark overlay at this scene's.
    static GameScene Build(Scene& scene);

    /// Colour of the dark overlay over the world (its alpha is how dark).
    static constexpr Color kDarkOverlay{0.02f, 0.02f, 0.06f, 0.55f};

    /// Names of the effect templates registered by Build.
    static constexpr const char* kExplodePlayer = "explodePlayer";
    static constexpr const char* kEnemyBlood = "ememyBlood";
    static constexpr const char* kSmoke = "smoke";
    static constexpr const char* kEffectItemDrop = "effectItemDrop";
};

}  // namespace gb
