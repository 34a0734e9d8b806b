// A small level for hero tests: a one-hero catalog with save files, a tiny
// skeleton whose animations and events are named like a hero's, the game
// singleton with HUD, controls, slow motion and the damage-number templates,
// and a test hero class that chains its combo and ends its skills the way
// the real hero classes do.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/AdsHooks.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/UpdateManager.h"
#include "data/DataControl.h"
#include "heroes/ButtonCooldown.h"
#include "heroes/InputControl.h"
#include "heroes/PlayerControl.h"
#include "heroes/PlayerInput.h"
#include "world/TemplateControl.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/input/InputBackendHeadless.h"
#include "platform/input/InputSystem.h"
#include "platform/system/Random.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/SkeletonSystem.h"
#include "platform/system/Storage.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiText.h"
#include "platform/input/VirtualButtons.h"
#include "world/FloatingText.h"
#include "screens/UIGamePlay.h"
#include "support/TempFolder.h"

namespace gb::test {

// Times are in seconds, and Seconds() below counts 60 frames to one: "hit" at 0.1 falls near frame
// 6, "stop" at 0.3 near 18, "chain" at 0.4 near 24. attack3 has no "chain" event, so the combo
// ends there. blade and cyclone carry no events, so only their completion can end them.
inline const char* kHeroRigJson = R"({
  "bones": [{"name": "root"}],
  "slots": [],
  "skins": {},
  "animations": {
    "idle":   {"duration": 1},
    "run":    {"duration": 0.6},
    "start":  {"duration": 0.5},
    "die":    {"duration": 1},
    "attack1": {"duration": 0.6, "events": [{"time": 0.1, "name": "hit"}, {"time": 0.3, "name": "stop"},
                                           {"time": 0.4, "name": "chain"}]},
    "attack2": {"duration": 0.6, "events": [{"time": 0.1, "name": "hit"}, {"time": 0.3, "name": "stop"},
                                           {"time": 0.4, "name": "chain"}]},
    "attack3": {"duration": 0.6, "events": [{"time": 0.1, "name": "hit"}, {"time": 0.3, "name": "stop"}]},
    "blade":  {"duration": 0.8},
    "cyclone": {"duration": 0.3}
  }
})";

/// A hero class in miniature: hit boxes on eventStart/eventEnd, the chain
/// point on eventCall, skills ended when their animation completes (a
/// looping skill repeats its animation until its time is over).
class TestHero : public PlayerControl {
public:
    // Names in the order their starts were reported, repeats included. Nothing here clears the
    // list, so a test that counts entries should allow for what the constructor already set going.
    std::vector<std::string> started;

protected:
    void State_Start(TrackEntry& entry) override { started.push_back(entry.animationName()); }
    void State_Event(TrackEntry& entry, const AnimationEvent& e) override {
        // The step doubles as the index of the hit box. Leaving on a negative step matters,
        // because the casts below would turn it into a huge index.
        const int step = ComboStep(entry.animationName());
        if (step < 0) return;
        if (e.name() == eventStart) {
            SetHitBox(static_cast<size_t>(step), true);
            canFlip = false;
        } else if (e.name() == eventEnd) {
            // Closes the box but does not give canFlip back; in this class only the end of a skill
            // does that.
            SetHitBox(static_cast<size_t>(step), false);
        } else if (e.name() == eventCall) {
            ChainCombo(entry);
        }
    }
    // The base class runs first, so the flags are read as it leaves them. Combo steps return
    // early, which leaves their ending to the base class and the chain event.
    void State_Complete(TrackEntry& entry) override {
        PlayerControl::State_Complete(entry);
        if (!isSkill || ComboStep(entry.animationName()) >= 0) return;
        // The animation is restarted rather than ended, so this check comes round again at each
        // completion. With a 0.3 s cyclone, a flag cleared at 1.0 s takes effect at the fourth
        // completion, about 1.2 s: the last turn is always played out.
        if (isSkillLoop) {
            SetAnimation(entry.animationName());
            return;
        }
        // All four flags go back to their resting values before idle starts. For isCantMoveAttack
        // that value is true, despite its name.
        isSkill = false;
        isAttacking = false;
        canFlip = true;
        isCantMoveAttack = true;
        SetAnimation(aniNormal, true);
    }
};

// The two data file names must match the files the HeroWorld constructor writes under assets/Data.
// Each normal attack has equal attPerMin and attPerMax, so its damage range has no spread and
// tests can expect exact numbers.
inline std::string HeroCatalogJson(int maxLevel) {
    return R"({"template":"HeroTest","heroType":1,"iconHero":"portrait","nameHero":"Tester","maxLevel":)" +
           std::to_string(maxLevel) + R"(,
      "hpStart":1000,"attackStart":100,"fileDataHero":"DataHeroTest.json","fileDataSkill":"DataSkillTest.json",
      "dataSkill":{"heroType":1,"iconAtk":"atkIcon","listSkill":[
        {"typeName":0,"icon":"iconBlade","dataLevel":{"attack":200,"attackPer":10,"timeCoolDown":5}},
        {"typeName":1,"icon":"iconCyclone","isLoop":true,"time":1.0,"canMove":true,"isShock":true,"timeShock":0.7,
         "dataLevel":{"attack":50,"attackPer":5,"timeCoolDown":2}},
        {"typeName":2,"icon":"iconNone","dataLevel":{"attack":1,"attackPer":1,"timeCoolDown":1}}]},
      "normalAttacks":[{"attPerMin":100,"attPerMax":100},{"isFall":true,"attPerMin":120,"attPerMax":120},
                       {"attPerMin":200,"attPerMax":200}]})";
}

// Member order matters: storage uses root, inputSystem uses input and skeletons uses engine, so
// each is built after what it needs and destroyed before it. The raw pointers are borrowed from
// the scene and are dead once the destructor calls DestroyAll.
struct HeroWorld {
    testing_support::TempFolder root;
    Storage storage{root / "private", root / "assets"};
    // The fixed seed makes random rolls repeat from run to run.
    Random random{11};
    InputBackendHeadless input;
    InputSystem inputSystem{input};
    Engine engine;
    SkeletonSystem skeletons{&engine};
    GameManager* game = nullptr;
    UIGamePlay* hud = nullptr;
    InputControl* controls = nullptr;
    TimerManager* timer = nullptr;
    TestHero* hero = nullptr;
    GameObject* heroObject = nullptr;
    int gameOvers = 0;

    explicit HeroWorld(int maxLevel = 60, int savedLevel = 1, float savedExp = 0) {
        root.Put("assets/heroes/HeroesData.json", R"({"listHeroes":["Test"]})");
        root.Put("assets/heroes/Test.json", HeroCatalogJson(maxLevel));
        // std::to_string writes a float with six decimals, which is still valid JSON: level 5 and
        // 12.5 exp give "currentLevel":5,"exp":12.500000.
        root.Put("assets/Data/DataHeroTest.json", R"({"isUnlock":true,"currentLevel":)" + std::to_string(savedLevel) +
                                                      R"(,"exp":)" + std::to_string(savedExp) + "}");
        root.Put("assets/Data/DataSkillTest.json",
                 R"({"listDataSkill":[{"typeName":0,"level":3},{"typeName":1,"level":2},{"typeName":2,"level":1}]})");
        root.Put("assets/Data/DataCoin.json", R"({"coin":0,"gem":0})");
        root.Put("assets/items/ItemCatalog.json", "{}");
        root.Put("assets/Data/DataItem.json", "{}");
        engine.AddSystem(&inputSystem, InputSystem::kOrder);
        // The hook is static and captures this, so a second world alive at the same time would
        // take over the count, and the destructor has to clear it.
        PlayerControl::openGameOver = [this] { ++gameOvers; };

        Scene& scene = engine.scene();
        scene.CreateObject("updates")->AddComponent<UpdateManager>();
        GameObject* managers = scene.CreateObject("game");
        game = managers->AddComponent<GameManager>();
        game->dataControl = managers->AddComponent<DataControl>();
        timer = managers->AddComponent<TimerManager>();
        game->timerManager = timer;
        GameObject* canvas = scene.CreateObject("canvas");
        canvas->AddComponent<UiCanvas>();
        hud = UIGamePlay::Create(scene, canvas);
        game->uiGamePlay = hud;
        auto* templates = managers->AddComponent<TemplateControl>();
        templates->txttLoseHp = FloatingText::RegisterLoseHpTemplate();
        templates->txtCrit = FloatingText::RegisterCritTemplate();
        game->effectTemplates = templates;
        controls = InputControl::Create(scene, canvas);
        game->inputControl = controls;
        game->gameState = GameState::playing;

        // Created inactive so that the animation names, event names and hit boxes are all in place
        // before SetActive(true) brings the hero to life.
        heroObject = scene.CreateObject("hero", nullptr, false);
        GameObject* art = scene.CreateObject("art", &heroObject->transform());
        art->AddComponent<SkeletonAnimation>(SkeletonData::Parse("hero.json", kHeroRigJson));
        hero = heroObject->AddComponent<TestHero>();
        hero->heroType = HeroType::Tempest;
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
        // The catalog's third skill has no animation here.
        hero->aniSkill = {{SkillTypeName::SkillTempest1, {"blade"}}, {SkillTypeName::SkillTempest2, {"cyclone"}}};
        hero->moveSpeed2 = 3.0f;
        for (int i = 0; i < 3; ++i) {
            // Boxes start switched off, and their order in triggerAtt is the combo step: box 0
            // belongs to attack1, box 2 to attack3.
            GameObject* box = scene.CreateObject("hitbox" + std::to_string(i), &heroObject->transform(), false);
            hero->triggerAtt.push_back(box);
        }
        heroObject->AddComponent<PlayerInput>();
        heroObject->SetActive(true);
        // Must come before LoadSkill, which is handed the hero's skill list and attack icon.
        hero->LoadDataHero();
        controls->LoadSkill(hero->listSkillHero, hero->iconAtk);
        Step(1);
        hero->StartAppear();
        // The start animation lasts 0.5 s, or 30 frames, so 40 leaves some to spare.
        Step(40);  // the entrance is over; idle
    }
    // Buttons, time scale and the static hooks outlive this object, so they are reset to keep a
    // held button or slow motion out of the next test. Objects are destroyed while the engine and
    // its input system are still there.
    ~HeroWorld() {
        PlayerControl::openGameOver = nullptr;
        AdsHooks::Reset();
        engine.scene().DestroyAll();
        engine.RemoveSystem(&inputSystem);
        VirtualButtons::Clear();
        Time::SetTimeScale(1.0f);
    }

    void Step(int frames) { engine.StepFrames(frames); }
    // Returns the frames stepped, 0 if done() already holds. On a timeout the last check still
    // increments n, so the result is maxFrames + 1: with a limit of 2 it steps twice and returns
    // 3.
    int StepUntil(const std::function<bool()>& done, int maxFrames) {
        int n = 0;
        while (!done() && n++ < maxFrames) Step(1);
        return n;
    }
    // Rounds to the nearest frame: 0.33 s is 19.8 frames and gives 20, where plain truncation
    // would give 19.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    /// Holds `button` for `frames` frames, then lets go and steps one frame.
    void Tap(const char* button, int frames = 3) {
        // The press must span at least one step to be seen by a frame. A default tap advances the
        // game four frames in all.
        VirtualButtons::Press(button);
        Step(frames);
        VirtualButtons::Release(button);
        Step(1);
    }
    // Reads track 0 and gives an empty string when nothing plays there.
    std::string Playing() const {
        const TrackEntry* e = hero->ani->state()->GetCurrent(0);
        return e ? e->animationName() : "";
    }
};

}  // namespace gb::test
