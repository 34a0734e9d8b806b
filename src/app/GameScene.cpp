#include "app/GameScene.h"

#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/UpdateManager.h"
#include "data/DataControl.h"
#include "data/DataItemBag.h"
#include "heroes/EffectSkill.h"
#include "heroes/HeroActions.h"
#include "heroes/HeroTemplates.h"
#include "heroes/InputControl.h"
#include "level/TemplateControl.h"
#include "platform/AudioLibrary.h"
#include "platform/Camera.h"
#include "platform/CameraRig.h"
#include "platform/CameraTuning.h"
#include "platform/GameObject.h"
#include "platform/ObjectTemplate.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SkeletonData.h"
#include "platform/SpriteLibrary.h"
#include "platform/Storage.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "screens/FloatingText.h"
#include "screens/UIGamePlay.h"
#include "world/CameraControl.h"
#include "world/ParticleControl.h"
#include "world/SoundManager.h"

namespace gb {

namespace {

// A pooled particle effect that sends itself back when it has played:
// one system per preset, stacked on one root.
const ObjectTemplate* RegisterParticleEffect(const char* name, std::initializer_list<const char*> presets) {
    std::vector<std::string> names(presets.begin(), presets.end());
    return ObjectTemplate::Register(name, [name, names](Scene& scene) -> GameObject* {
        GameObject* root = ObjectTemplate::CreateRoot(scene, name);
        for (size_t i = 0; i < names.size(); ++i) {
            GameObject* part = i == 0 ? root : scene.CreateObject(names[i], &root->transform());
            part->AddComponent<ParticleSystem>(names[i]);
        }
        root->AddComponent<ParticleControl>();
        return root;
    });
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
        effect->nameAni = "puff";
        root->AddComponent<ParticleControl>();
        return root;
    });
}

}  // namespace

GameScene GameScene::Build(Scene& scene) {
    GameScene s;
    // Behaviours register with the update manager when they are created, so
    // it comes before everything else.
    s.updateManager = scene.CreateObject("UpdateManager")->AddComponent<UpdateManager>();
    EventDispatcher::Instance();

    if (SpriteLibrary::Get().size() == 0 && Storage::Exists()) SpriteLibrary::Get().Load(Storage::Get());

    GameObject* managers = scene.CreateObject("GameManager", nullptr, false);
    s.game = managers->AddComponent<GameManager>();
    s.dataControl = managers->AddComponent<DataControl>();
    s.timerManager = managers->AddComponent<TimerManager>();
    s.itemBag = managers->AddComponent<DataItemBag>();
    s.effectTemplates = managers->AddComponent<TemplateControl>();
    s.soundManager = managers->AddComponent<SoundManager>();
    s.soundManager->clips = SoundManager::BuildClipTable(AudioLibrary::Get());
    managers->SetActive(true);
    s.game->dataControl = s.dataControl;
    s.game->timerManager = s.timerManager;
    s.game->dataItemManager = s.itemBag;
    s.game->effectTemplates = s.effectTemplates;

    TemplateControl& t = *s.effectTemplates;
    t.txttLoseHp = FloatingText::RegisterLoseHpTemplate();
    t.txtCrit = FloatingText::RegisterCritTemplate();
    t.explodePlayer = RegisterParticleEffect(kExplodePlayer, {"explosionFire", "explosionSmoke"});
    t.ememyBlood = RegisterParticleEffect(kEnemyBlood, {"bloodBurst"});
    t.smoke = RegisterSmoke();
    t.effectItemDrop = RegisterParticleEffect(kEffectItemDrop, {"itemDropGlow"});
    t.imgCoin = "icon_coin";
    t.imgGem = "icon_gem";
    if (Storage::Exists()) HeroTemplates::RegisterAll();

    GameObject* cameraObject = scene.CreateObject("Main Camera", nullptr, false);
    s.camera = cameraObject->AddComponent<Camera>();
    s.camera->isMain = true;
    CameraRig::Equip(*cameraObject, CameraTuning::Load());
    s.cameraControl = cameraObject->AddComponent<CameraControl>();
    s.cameraControl->mainCamera = s.camera;
    cameraObject->SetActive(true);
    s.game->cameraControl = s.cameraControl;

    GameObject* canvasRoot = scene.CreateObject("CanvasGamePlay", nullptr, false);
    s.canvas = canvasRoot->AddComponent<UiCanvas>();
    canvasRoot->AddComponent<UiRect>()->SetStretch();
    // The overlay darkens the world, not the HUD drawn after it.
    s.imgDark = UiCanvas::CreateElement(scene, "imgDark", canvasRoot);
    s.imgDark->GetComponent<UiRect>()->SetStretch();
    UiImage* dark = s.imgDark->AddComponent<UiImage>();
    dark->color = kDarkOverlay;
    dark->raycastTarget = false;
    s.imgDark->SetActive(false);
    HeroActions::imgDark = s.imgDark;
    s.hud = UIGamePlay::Create(scene, canvasRoot);
    s.inputControl = InputControl::Create(scene, canvasRoot);
    canvasRoot->SetActive(true);
    s.game->uiGamePlay = s.hud;
    s.game->inputControl = s.inputControl;
    return s;
}

}  // namespace gb
