// A headless arena for the real hero templates: the shipped assets and
// catalog, physics with a floor tagged "Land", the skeleton system, a main
// camera, the game singleton with slow motion, HUD, controls and the shared
// effect templates, and practice targets on the enemy layer that count the
// hits they take.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/DamageControllerBase.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/UpdateManager.h"
#include "data/DataControl.h"
#include "data/HeroInfo.h"
#include "heroes/ButtonCooldown.h"
#include "heroes/HeroActions.h"
#include "heroes/HeroTemplates.h"
#include "heroes/InputControl.h"
#include "heroes/PlayerControl.h"
#include "world/TemplateControl.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/camera/Camera.h"
#include "platform/input/InputBackendHeadless.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/SkeletonSystem.h"
#include "platform/scene/Time.h"
#include "platform/input/VirtualButtons.h"
#include "world/FloatingText.h"
#include "screens/UIGamePlay.h"
#include "support/HeadlessWorld.h"

namespace gb::test {

/// An enemy-side target: takes the hero's hit records and keeps them.
class PracticeTarget : public Behaviour {
public:
    std::vector<DamageAttack> hits;
    /// The object whose collider dealt each hit, entry for entry.
    std::vector<const GameObject*> from;
    float Total() const {
        float sum = 0.0f;
        for (const DamageAttack& h : hits) sum += h.damage;
        return sum;
    }

protected:
    void OnTriggerEntered(Collider& other) override {
        GameObject& o = other.gameObject();
        if (o.tag != Config::TAG_PLAYER_ATT) return;
        DamageControllerBase* damage = o.GetComponent<DamageControllerBase>();
        if (!damage) damage = o.GetComponentInChildren<DamageControllerBase>(true);
        if (!damage) return;
        hits.push_back(damage->GetDamage());
        from.push_back(&o);
    }
};

struct RosterWorld : testing_support::HeadlessWorld {
    InputBackendHeadless input;
    InputSystem inputSystem{input};
    PhysicsWorld physics;
    SkeletonSystem skeletons{&engine};
    GameManager* game = nullptr;
    TimerManager* timer = nullptr;
    PlayerControl* hero = nullptr;
    GameObject* heroObject = nullptr;
    GameObject* dark = nullptr;

    explicit RosterWorld(HeroType type, glm::vec3 at = {0.0f, 0.05f, 0.0f}) {
        engine.AddSystem(&inputSystem, InputSystem::kOrder);
        engine.AddSystem(&physics, 0);
        PhysicsWorld::ResetCollisionMatrix();
        Layers::ResetNames();
        SkeletonData::SetDirectory(std::string(GB_ASSETS_DIR) + "/skeletons");
        HeroTemplates::RegisterAll();

        scene().CreateObject("updates")->AddComponent<UpdateManager>();
        scene().CreateObject("Main Camera")->AddComponent<Camera>()->isMain = true;
        GameObject* managers = scene().CreateObject("game");
        game = managers->AddComponent<GameManager>();
        game->dataControl = managers->AddComponent<DataControl>();
        timer = managers->AddComponent<TimerManager>();
        game->timerManager = timer;
        game->uiGamePlay = managers->AddComponent<UIGamePlay>();
        auto* templates = managers->AddComponent<TemplateControl>();
        templates->txttLoseHp = FloatingText::RegisterLoseHpTemplate();
        templates->txtCrit = FloatingText::RegisterCritTemplate();
        templates->smoke = ObjectTemplate::Find("smoke");
        templates->explodePlayer = ObjectTemplate::Find("heroExplosion");
        game->effectTemplates = templates;
        auto* controls = managers->AddComponent<InputControl>();
        for (const char* name : InputControl::kSkills) {
            auto* button = scene().CreateObject(name)->AddComponent<ButtonCooldown>();
            button->btnSkill = name;
            controls->btnSkills.push_back(button);
        }
        game->inputControl = controls;
        game->gameState = GameState::playing;
        dark = scene().CreateObject("imgDark", nullptr, false);
        HeroActions::imgDark = dark;

        GameObject* floor = scene().CreateObject("floor");
        floor->tag = Config::TAG_LAND;
        floor->layer = Layers::NameToLayer("Ground");
        floor->transform().localPosition = {0.0f, -0.5f, 0.0f};
        floor->AddComponent<BoxCollider>(BoxColliderDef{.size = {80.0f, 1.0f}});

        HeroInfo* info = game->dataControl->LoadDataHero(type);
        heroObject = info ? ObjectPool::Get().Spawn(info->GetTemplate(), at) : nullptr;
        hero = heroObject ? heroObject->GetComponent<PlayerControl>() : nullptr;
        if (!hero) return;
        hero->LoadDataHero();
        controls->LoadSkill(hero->listSkillHero, hero->iconAtk);
        Step(1);
        hero->StartAppear();
        StepUntil([&] { return !hero->isAppearing(); }, 300);
        Step(2);
    }
    ~RosterWorld() {
        HeroActions::imgDark = nullptr;
        scene().DestroyAll();
        engine.RemoveSystem(&physics);
        engine.RemoveSystem(&inputSystem);
        VirtualButtons::Clear();
        Time::SetTimeScale(1.0f);
    }

    /// A target on the enemy layer `dx` in front of the hero (a kinematic
    /// body so the hero's sensors meet it), `size` wide and tall.
    PracticeTarget* Target(float x, glm::vec2 size = {1.0f, 2.0f}, const char* layer = "Enemy") {
        GameObject* o = scene().CreateObject("target");
        o->tag = Config::TAG_ENEMY;
        o->layer = Layers::NameToLayer(layer);
        o->transform().localPosition = {x, 0.0f, 0.0f};
        o->AddComponent<Body>(BodyDef{.kinematic = true, .gravityScale = 0.0f});
        o->AddComponent<BoxCollider>(BoxColliderDef{.size = size, .offset = {0.0f, size.y / 2}, .isTrigger = true});
        return o->AddComponent<PracticeTarget>();
    }

    /// Holds `button` for `frames` frames, lets go and steps one frame.
    void Tap(const char* button, int frames = 3) {
        VirtualButtons::Press(button);
        Step(frames);
        VirtualButtons::Release(button);
        Step(1);
    }
    std::string Playing() const {
        const TrackEntry* e = hero->ani->state()->GetCurrent(0);
        return e ? e->animationName() : "";
    }
    /// Steps until the named animation plays (or `maxFrames` pass); true if it did.
    bool StepUntilPlaying(const std::string& name, int maxFrames = 600) {
        StepUntil([&] { return Playing() == name; }, maxFrames);
        return Playing() == name;
    }
    /// Steps until the hero's skill is over.
    int StepUntilSkillEnds(int maxFrames = 1200) {
        return StepUntil([&] { return !hero->isSkill; }, maxFrames);
    }
};

}  // namespace gb::test
