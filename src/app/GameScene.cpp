/*
 * Assembles the playable scene: managers, effect templates, camera, canvas and HUD, and for a
 * level also the map, ground, gates, runner and backdrop. Build and BuildLevel share BuildCore,
 * whose flag picks a bare canvas or the full level canvas. Several objects are created inactive,
 * given their components and fields, and only then activated. BuildLevel ends by filling static
 * hooks through which the runner, enemies, items and menus reach this scene's objects. Those hooks
 * outlive the scene, so DisconnectLevelHooks has to be called when it goes away.
 */
#include "app/GameScene.h"

#include <functional>
#include <stdexcept>

#include "combat/DamageController.h"
#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/UpdateManager.h"
#include "data/DataControl.h"
#include "data/DataItemBag.h"
#include "data/LanguageManager.h"
#include "data/Localize.h"
#include "enemies/BossTemplates.h"
#include "enemies/EnemyHooks.h"
#include "enemies/EnemyTemplates.h"
#include "heroes/EffectSkill.h"
#include "heroes/HeroActions.h"
#include "heroes/HeroTemplates.h"
#include "heroes/InputControl.h"
#include "heroes/PlayerControl.h"
#include "level/CheckpointControl.h"
#include "enemies/EnemyTemplateTable.h"
#include "level/MapControl.h"
#include "level/SpawnManager.h"
#include "world/TemplateControl.h"
#include "platform/system/Log.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/CameraTuning.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/system/Storage.h"
#include "screens/SaveNotice.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "screens/CanvasGamePlay.h"
#include "world/FloatingText.h"
#include "screens/LevelFlow.h"
#include "screens/PopupControl.h"
#include "screens/PhoneSize.h"
#include "screens/PopupWidgets.h"
#include "screens/UIGamePlay.h"
#include "screens/Win.h"
#include "world/CameraControl.h"
#include "world/ItemInGame.h"
#include "world/ParticleControl.h"
#include "world/PickupTemplates.h"
#include "world/SoundManager.h"
#include "world/StageBackdrop.h"

namespace gb {

namespace {

// A pooled particle effect that sends itself back when it has played:
// one system per preset, stacked on one root.
const ObjectTemplate* RegisterParticleEffect(const char* name, std::initializer_list<const char*> presets,
                                             std::function<void(Scene&, GameObject&)> extra = nullptr) {
    // The factory below runs after this call has returned, when the initializer list's array is
    // gone, so the names are copied. The name argument is captured as a bare pointer and must
    // point to a string that lives as long as the template.
    std::vector<std::string> names(presets.begin(), presets.end());
    return ObjectTemplate::Register(name, [name, names, extra](Scene& scene) -> GameObject* {
        GameObject* root = ObjectTemplate::CreateRoot(scene, name);
        for (size_t i = 0; i < names.size(); ++i) {
            // The first preset plays on the root and the others on children of it:
            // {"explosionFire", "explosionSmoke"} puts the fire on the root and the smoke on one
            // child.
            GameObject* part = i == 0 ? root : scene.CreateObject(names[i], &root->transform());
            part->AddComponent<ParticleSystem>(names[i]);
        }
        root->AddComponent<ParticleControl>();
        // Runs on a root that already has its particles and ParticleControl, so an extra can add
        // to the finished effect.
        if (extra) extra(scene, *root);
        return root;
    });
}

// The bomber's blast hurts the hero for as long as its fire burns; the
// bomber names itself as the hit's source when it explodes.
void AddBlastHitBox(Scene& scene, GameObject& root) {
    // A child of the effect's root, so the hit area moves, shows and goes back to the pool
    // together with the explosion.
    GameObject* hitBox = scene.CreateObject("hitBox", &root.transform());
    hitBox->tag = Config::TAG_ATK_ENEMY;
    // A negative result means that the layer name is unknown; the hit box then stays on its
    // default layer.
    if (const int layer = Layers::NameToLayer("EnemyAttack"); layer >= 0) hitBox->layer = layer;
    BoxColliderDef area;
    area.size = GameScene::kEnemyBlastSize;
    // As a trigger the area reports overlaps without pushing anything away.
    area.isTrigger = true;
    hitBox->AddComponent<BoxCollider>(area);
    hitBox->AddComponent<DamageController>()->typeChar = TypeCharacter::Enemy;
}

// The dash smoke is started like a skill effect (turned to face like the
// hero, its animation played); the puff itself is particles, so its
// skeleton is only a clock with one empty animation.
constexpr const char* kSmokeClock = R"({"bones":[{"name":"root"}],"slots":[],"skins":{},
  "animations":{"puff":{"duration":0.6}}})";

const ObjectTemplate* RegisterSmoke() {
    return ObjectTemplate::Register(GameScene::kSmoke, [](Scene& scene) -> GameObject* {
        GameObject* root = ObjectTemplate::CreateRoot(scene, GameScene::kSmoke);
        root->AddComponent<ParticleSystem>("dustPuff");
        root->AddComponent<SkeletonAnimation>(SkeletonData::Parse("smoke.json", kSmokeClock));
        auto* effect = root->AddComponent<EffectSkill>();
        // Has to match the animation's name in kSmokeClock; that animation's 0.6 seconds are the
        // time the effect is given.
        effect->nameAni = "puff";
        root->AddComponent<ParticleControl>();
        return root;
    });
}

// The texts follow the stored or the device's language from the first frame.
void StartLanguage(LanguageManager& manager) {
    try {
        manager.LoadAllLanguages();
    } catch (const std::runtime_error& e) {
        Log::Error("Language files: ", e.what(), "; the strings before it are used");
    }
    // Called after a failed load as well, so a language is chosen in either case.
    manager.InitLanguage(&Localize::All());
}

}  // namespace

GameScene GameScene::Build(Scene& scene) { return BuildCore(scene, false); }

// The order of the steps is part of the contract: the managers come before the camera and
// canvases, and the fields of GameManager are filled as each part comes into being.
GameScene GameScene::BuildCore(Scene& scene, bool levelCanvas) {
    // A thumb finds every button, however small its picture.
    UiButton::minHitSize = PhoneSize::kMinTouch;
    // ... and an eye every text.
    UiText::minReadableSize = PhoneSize::kMinText;
    GameScene s;
    // Behaviours register with the update manager when they are created, so
    // it comes before everything else.
    s.updateManager = scene.CreateObject("UpdateManager")->AddComponent<UpdateManager>();
    EventDispatcher::Instance();
    // Sprites load at their first use: the start path parses them ahead.

    GameObject* managers = scene.CreateObject("GameManager", nullptr, false);
    s.game = managers->AddComponent<GameManager>();
    s.dataControl = managers->AddComponent<DataControl>();
    s.timerManager = managers->AddComponent<TimerManager>();
    s.itemBag = managers->AddComponent<DataItemBag>();
    s.effectTemplates = managers->AddComponent<TemplateControl>();
    s.soundManager = managers->AddComponent<SoundManager>();
    // Set while the object is still inactive, so the sound manager has its clip table when it
    // starts.
    s.soundManager->clips = SoundManager::BuildClipTable(AudioLibrary::Get());
    s.languageManager = managers->AddComponent<LanguageManager>();
    managers->SetActive(true);
    // Done before the canvases are created, so their labels are built with the language already
    // chosen.
    StartLanguage(*s.languageManager);
    s.game->dataControl = s.dataControl;
    s.game->timerManager = s.timerManager;
    s.game->dataItemManager = s.itemBag;
    s.game->effectTemplates = s.effectTemplates;

    TemplateControl& t = *s.effectTemplates;
    t.txttLoseHp = FloatingText::RegisterLoseHpTemplate();
    t.txtCrit = FloatingText::RegisterCritTemplate();
    t.explodePlayer = RegisterParticleEffect(kExplodePlayer, {"explosionFire", "explosionSmoke"});
    t.ememyBlood = RegisterParticleEffect(kEnemyBlood, {"bloodBurst"});
    // Uses the same two presets as the player's explosion; the added hit box is what makes this
    // one hurt.
    t.explodeEnemy = RegisterParticleEffect(kExplodeEnemy, {"explosionFire", "explosionSmoke"}, AddBlastHitBox);
    t.smoke = RegisterSmoke();
    t.effectItemDrop = RegisterParticleEffect(kEffectItemDrop, {"itemDropGlow"});
    t.imgCoin = "icon_coin";
    t.imgGem = "icon_gem";
    // Hero templates are left out when no Storage exists, which lets a scene be built without one.
    // BuildLevel treats the enemy and pickup templates alike.
    if (Storage::Exists()) HeroTemplates::RegisterAll();

    GameObject* cameraObject = scene.CreateObject("Main Camera", nullptr, false);
    s.camera = cameraObject->AddComponent<Camera>();
    // Set before activation, as are the rig and the CameraControl, so the camera starts fully
    // configured.
    s.camera->isMain = true;
    CameraRig::Equip(*cameraObject, CameraTuning::Load());
    s.cameraControl = cameraObject->AddComponent<CameraControl>();
    s.cameraControl->mainCamera = s.camera;
    cameraObject->SetActive(true);
    s.game->cameraControl = s.cameraControl;

    GameObject* canvasRoot = nullptr;
    if (levelCanvas) {
        // The level canvas brings its own overlay, arrow, cover and popups.
        s.gameCanvas = CanvasGamePlay::Create(scene);
        canvasRoot = &s.gameCanvas->gameObject();
        // Switched off while the HUD, save notice and controls are added below, and on again once
        // they are all in place.
        canvasRoot->SetActive(false);
        s.popups = s.gameCanvas->popupControl.Get();
        s.imgDark = s.gameCanvas->imgDark.Get();
    } else {
        canvasRoot = scene.CreateObject("CanvasGamePlay", nullptr, false);
        s.canvas = canvasRoot->AddComponent<UiCanvas>();
        canvasRoot->AddComponent<UiRect>()->SetStretch();
        // The overlay darkens the world, not the HUD drawn after it.
        s.imgDark = UiCanvas::CreateElement(scene, "imgDark", canvasRoot);
        s.imgDark->GetComponent<UiRect>()->fillScreen = true;
        UiImage* dark = s.imgDark->AddComponent<UiImage>();
        dark->color = kDarkOverlay;
        // The overlay covers the whole screen, so if it took touches it would block the buttons
        // beneath it.
        dark->raycastTarget = false;
        s.imgDark->SetActive(false);
    }
    // Only the bare branch has set the canvas by now; for a level it is looked up on the level
    // canvas's root.
    if (!s.canvas) s.canvas = canvasRoot->GetComponent<UiCanvas>();
    // A static pointer, so the hero's actions can darken the world without knowing which of the
    // two canvases was built.
    HeroActions::imgDark = s.imgDark;
    s.hud = UIGamePlay::Create(scene, canvasRoot);
    s.saveNotice = SaveNotice::Create(scene, canvasRoot);
    s.inputControl = InputControl::Create(scene, canvasRoot);
    canvasRoot->SetActive(true);
    s.game->uiGamePlay = s.hud;
    s.game->inputControl = s.inputControl;
    return s;
}

// The boss kinds are registered before the boss assets are read, so the kinds are known by then.
// The enemy table mode calls this too, which keeps its output in line with a level.
void GameScene::RegisterEnemyTemplates() {
    EnemyTemplates::RegisterFromAssets();
    BossTemplates::RegisterKinds();
    BossTemplates::RegisterFromAssets();
}

// The stage only picks the backdrop here; the caller sets the map's own stage and level
// afterwards.
GameScene GameScene::BuildLevel(Scene& scene, int stage) {
    GameScene s = BuildCore(scene, true);
    GameObject* managers = &s.game->gameObject();
    s.map = managers->AddComponent<MapControl>();
    s.enemyTable = managers->AddComponent<EnemyTemplateTable>();
    s.game->enemyTemplateTable = s.enemyTable;
    if (Storage::Exists()) {
        RegisterEnemyTemplates();
        PickupTemplates::RegisterFromAssets(s.effectTemplates);
        PickupTemplates::ApplyLayerRules();
    }
    // Has to follow the registration above, because it copies nothing that is registered later;
    // without Storage it still runs, on whatever templates exist.
    EnemyTemplates::FillTable(*s.enemyTable);

    s.levelRoot = scene.CreateObject("Level");
    // One long ground under every wave's arena; the barriers keep the hero
    // inside the arena being fought.
    GameObject* ground = scene.CreateObject("Land", &s.levelRoot->transform(), false);
    ground->tag = Config::TAG_LAND;
    ground->layer = Layers::NameToLayer("Ground");
    // The box is 1 unit high and centred half a unit below kLevelGroundY, so its top face, where
    // characters stand, lies exactly at that height.
    ground->transform().localPosition = {0.0f, kLevelGroundY - 0.5f, 0.0f};
    BoxColliderDef groundBox;
    // 40 units for each gate and 80 to spare: 5 gates would give 280, reaching 140 to either side
    // of the centre.
    groundBox.size = {CheckpointControl::kSceneCheckpoints * 40.0f + 80.0f, 1.0f};
    ground->AddComponent<BoxCollider>(groundBox);
    ground->SetActive(true);
    GameObject* parentGround = scene.CreateObject("ParentGround", &s.levelRoot->transform());

    GameObject* gates = scene.CreateObject("Checkpoints", &s.levelRoot->transform());
    s.checkpointControl = gates->AddComponent<CheckpointControl>();
    // Assigned ahead of Build so that the offset is in place when the gates are made.
    s.checkpointControl->distanceCheckLeft = kGateTriggerOffset;
    s.checkpointControl->Build(scene, CheckpointControl::kSceneCheckpoints, &gates->transform(), kGateLeftX,
                               kLevelGroundY);

    GameObject* runnerObject = scene.CreateObject("SpawnManager", &s.levelRoot->transform(), false);
    s.spawnManager = runnerObject->AddComponent<SpawnManager>();
    // Taken after Build, which is what creates the gates, and before the runner is activated.
    s.spawnManager->checkpoints = s.checkpointControl->checkpoints;
    s.spawnManager->parentGround = parentGround;
    runnerObject->SetActive(true);
    s.game->spawnManager = s.spawnManager;

    CameraControl& camera = *s.cameraControl;
    camera.CameraFollow(true, false);
    // Puts the camera over the hero's starting point at once, so the first frame does not show it
    // travelling there.
    s.camera->transform().localPosition = {SpawnManager::kHeroStart.x, kLevelGroundY + kLevelCameraHeight, 0.0f};
    s.backdrop = StageBackdrop::Build(scene, &s.levelRoot->transform(), stage, 0, s.camera);

    // The runner's seams to the canvas.
    Handle<CanvasGamePlay> canvas(s.gameCanvas);
    SpawnManager::loading = [canvas] {
        if (CanvasGamePlay* c = canvas.Get()) c->Loading();
    };
    SpawnManager::showDirection = [canvas](bool visible) {
        if (CanvasGamePlay* c = canvas.Get())
            if (GameObject* arrow = c->imgDirection.Get()) arrow->SetActive(visible);
    };
    // With the canvas gone there is no loading to wait for, so the action runs at once; otherwise
    // whatever waits for it would never go on.
    SpawnManager::setLoadingDoneAction = [canvas](std::function<void()> action) {
        if (CanvasGamePlay* c = canvas.Get())
            c->loadingDoneAction = std::move(action);
        else if (action)
            action();
    };
    SpawnManager::openWin = [canvas] {
        if (CanvasGamePlay* c = canvas.Get())
            if (PopupControl* p = c->popupControl.Get()) p->OpenWin();
    };
    Handle<PopupControl> popups(s.popups);
    ItemInGame::addItemToWin = [popups](TypeItem type, TypeItemDetail detail) {
        if (PopupControl* p = popups.Get())
            if (Win* win = p->win.Get()) win->AddItem(static_cast<int>(type), static_cast<int>(detail));
    };
    Handle<UIGamePlay> hud(s.hud);
    EnemyHooks::effectLoseHp = [hud](float value, glm::vec3 pos) {
        if (UIGamePlay* h = hud.Get()) h->EffectLoseHp(value, pos);
    };
    EnemyHooks::bossHealth = [hud](EnemyType type, float hp, float maxHp) {
        if (UIGamePlay* h = hud.Get()) h->UpdateBoss(type, hp, maxHp);
    };
    // A press on a locked button is answered, not met with silence.
    UiButton::onRefused = [](UiButton&) { PopupWidgets::Play(TypeClip::denied); };
    // Gives null for a character that is not a PlayerControl, so callers have to check the result.
    EnemyHooks::heroBodyCollider = [](BaseCharacterController& hero) -> Collider* {
        auto* player = dynamic_cast<PlayerControl*>(&hero);
        return player ? player->boxCollision : nullptr;
    };

    Handle<SpawnManager> runner(s.spawnManager);
    LevelFlow::reStartMap = [runner](HeroType hero) {
        // Next advances the selected level; the stage follows it.
        if (MapControl* map = MapControl::Ins) map->stage = map->level / Win::kLevelsPerStage;
        if (SpawnManager* r = runner.Get()) r->ReStartMap(hero);
    };
    LevelFlow::cleanMap = [runner] {
        if (SpawnManager* r = runner.Get()) r->CleanMap();
    };
    // Answers None once the runner is gone, as playerControl below answers null, so menus can ask
    // at any time.
    LevelFlow::heroType = [runner] {
        SpawnManager* r = runner.Get();
        return r ? r->heroType : HeroType::None;
    };
    LevelFlow::playerControl = [runner]() -> PlayerControl* {
        SpawnManager* r = runner.Get();
        return r ? r->playerControl.Get() : nullptr;
    };
    Handle<StageBackdrop> backdrop(s.backdrop);
    LevelFlow::randBg = [backdrop] {
        // Flips between two looks: 0 becomes 1 and 1 becomes 0.
        if (StageBackdrop* b = backdrop.Get()) b->SetBG(1 - b->look());
    };
    s.gameCanvas->ConnectHeroHooks();
    s.gameCanvas->gameObject().SetActive(true);
    return s;
}

// Empties the hooks BuildLevel set, leaving LevelFlow's own to its Reset. A hook added to
// BuildLevel needs its counterpart here, or it will still be set when the next scene is built.
void GameScene::DisconnectLevelHooks() {
    SpawnManager::loading = nullptr;
    SpawnManager::showDirection = nullptr;
    SpawnManager::setLoadingDoneAction = nullptr;
    SpawnManager::openWin = nullptr;
    ItemInGame::addItemToWin = nullptr;
    EnemyHooks::effectLoseHp = nullptr;
    EnemyHooks::heroBodyCollider = nullptr;
    EnemyHooks::bossHealth = nullptr;
    UiButton::onRefused = nullptr;
    LevelFlow::Reset();
}

}  // namespace gb
