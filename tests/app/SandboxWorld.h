// The training yard built headless on the shipped assets, with a stand-in
// hero: the small hero rig of the hero tests given one animation per skill
// of the chosen catalog hero, a body, and three hit boxes that really hurt
// (tagged "AttackPlayer", with a damage controller whose attacker is the
// hero), so the combo lands on the dummies through the physics world.
#pragma once

#include <string>

#include "app/AutoPlay.h"
#include "app/Sandbox.h"
#include "combat/DamageController.h"
#include "core/Config.h"
#include "data/DataControl.h"
#include "data/HeroInfo.h"
#include "enemies/TrainingDummy.h"
#include "heroes/HeroFixture.h"
#include "platform/audio/AudioBackend.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteLibrary.h"
#include "support/HeadlessWorld.h"

namespace gb::test {

inline const char* kSandboxHeroRig = R"({
  "bones": [{"name": "root"}],
  "slots": [],
  "skins": {},
  "animations": {
    "idle":   {"duration": 1},
    "run":    {"duration": 0.6},
    "start":  {"duration": 0.5},
    "die":    {"duration": 1},
    "attack1": {"duration": 0.5, "events": [{"time": 0.1, "name": "hit"}, {"time": 0.25, "name": "stop"},
                                           {"time": 0.3, "name": "chain"}]},
    "attack2": {"duration": 0.5, "events": [{"time": 0.1, "name": "hit"}, {"time": 0.25, "name": "stop"},
                                           {"time": 0.3, "name": "chain"}]},
    "attack3": {"duration": 0.5, "events": [{"time": 0.1, "name": "hit"}, {"time": 0.25, "name": "stop"}]},
    "skill0": {"duration": 0.6}, "skill1": {"duration": 0.6}, "skill2": {"duration": 0.6}, "skill3": {"duration": 0.6}
  }
})";

/// Registers "SandboxTestHero" for `type`: TestHero on the small rig.
inline const ObjectTemplate* RegisterSandboxTestHero(HeroType type, const std::vector<Skill>& skills) {
    // The factory runs later, when the yard is built, so the type and the skill list are captured
    // as copies and not as references to the caller's.
    return ObjectTemplate::Register("SandboxTestHero", [type, skills](Scene& scene) -> GameObject* {
        GameObject* root = ObjectTemplate::CreateRoot(scene, "SandboxTestHero");
        root->tag = Config::TAG_PLAYER;
        root->layer = Layers::NameToLayer("Player");
        BodyDef body;
        body.fixedRotation = true;
        root->AddComponent<Body>(body);
        BoxColliderDef box;
        box.size = {0.6f, 1.8f};
        // Half the height of 1.8, so the box spans y from 0 to 1.8 and the hero's origin is at the
        // feet.
        box.offset = {0.0f, 0.9f};
        auto* collider = root->AddComponent<BoxCollider>(box);
        GameObject* art = scene.CreateObject("art", &root->transform());
        art->AddComponent<SkeletonAnimation>(SkeletonData::Parse("sandbox_hero.json", kSandboxHeroRig));
        auto* hero = root->AddComponent<TestHero>();
        hero->heroType = type;
        hero->boxCollision = collider;
        hero->aniNormal = "idle";
        hero->aniMove = "run";
        hero->aniStart = "start";
        hero->aniDie = "die";
        hero->atk1 = "attack1";
        hero->atk2 = "attack2";
        hero->atk3 = "attack3";
        hero->eventStart = "hit";
        hero->eventEnd = "stop";
        hero->eventCall = "chain";
        // Gives each skill its own animation by position. The rig has skill0 to skill3, so a hero
        // with more than four skills would need more animations there.
        for (size_t i = 0; i < skills.size(); ++i)
            hero->aniSkill.push_back({skills[i].typeName, {"skill" + std::to_string(i)}});
        // One hit box for each of the three attacks, created inactive so that it hurts nobody
        // until it is switched on.
        for (int i = 0; i < 3; ++i) {
            GameObject* hit = scene.CreateObject("hitbox" + std::to_string(i), &root->transform(), false);
            hit->tag = Config::TAG_PLAYER_ATT;
            hit->transform().localPosition = {0.7f, 0.9f, 0.0f};
            BoxColliderDef area;
            // Centred 0.7 ahead and 0.9 up, this covers x from 0.1 to 1.3 and y from 0.3 to 1.5
            // beside the hero.
            area.size = {1.2f, 1.2f};
            area.isTrigger = true;
            hit->AddComponent<BoxCollider>(area);
            // Names the hero as the attacker, so damage is worked out from the hero's numbers.
            hit->AddComponent<DamageController>()->characterController = hero;
            hero->triggerAtt.push_back(hit);
        }
        root->AddComponent<PlayerInput>();
        return root;
    });
}

// A HeadlessWorld with input, skeletons, physics and a built yard on top. The base is constructed
// first, so `engine` exists when `skeletons` takes its address, and `input` must stay above
// `inputSystem`, which refers to it.
struct SandboxWorld : testing_support::HeadlessWorld {
    InputBackendHeadless input;
    InputSystem inputSystem{input};
    SkeletonSystem skeletons{&engine};
    PhysicsWorld physics;
    Sandbox sandbox;
    std::string error;

    // Without a tuning, the settings SandboxDef starts with are kept. A failed build does not
    // throw: it leaves `sandbox.hero` null and the reason in `error`, so tests check the hero
    // first.
    explicit SandboxWorld(bool autoplay, HeroType type = HeroType::Tempest, const SandboxTuning* tuning = nullptr) {
        AudioBackend::Start(true);
        // The asset folders and systems have to be in place before Sandbox::Build creates objects
        // that use them.
        SkeletonData::SetDirectory(std::string(GB_ASSETS_DIR) + "/skeletons");
        ParticlePresets::SetDirectory(std::string(GB_ASSETS_DIR) + "/particles");
        engine.AddSystem(&inputSystem, InputSystem::kOrder);
        engine.AddSystem(&physics, 0);
        // The catalog is read again by the sandbox; this copy only names the skills.
        DataControl catalog;
        catalog.LoadCatalogs();
        const HeroInfo* info = catalog.FindHero(type);
        SandboxDef def;
        def.hero = type;
        def.autoplay = autoplay;
        if (tuning) def.tuning = *tuning;
        // A hero missing from the catalog gets an empty skill list instead of a null dereference.
        def.heroTemplate = RegisterSandboxTestHero(type, info ? info->dataSkill.listSkill : std::vector<Skill>{});
        sandbox = Sandbox::Build(scene(), def, &error);
    }
    // Objects are destroyed while the systems they use are still registered. The systems are then
    // taken off the engine, which belongs to the base and outlives these members. The rest resets
    // state shared by the whole process, so that a held button or a changed time scale does not
    // leak into the next test.
    ~SandboxWorld() {
        scene().DestroyAll();
        engine.RemoveSystem(&physics);
        engine.RemoveSystem(&inputSystem);
        VirtualButtons::Clear();
        Time::SetTimeScale(1.0f);
        AudioBackend::Shutdown();
        // The scene assembly loads the shared sprite set; later tests expect it empty.
        SpriteLibrary::Get().Clear();
    }
    // Converts at 60 frames a second; the added half rounds to the nearest frame, so 3 seconds is
    // 180 frames even if the product falls slightly short.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    // Also false when there is no GameManager, so it can be used in a wait condition at any time.
    bool Playing() const { return GameManager::Ins && GameManager::Ins->gameState == GameState::playing; }
};

}  // namespace gb::test
