// A headless arena for enemy tests: physics with a floor at y = 0 tagged
// "Land", the skeleton system, the game singleton with a blood template, a
// stand-in hero at x = 0, and the enemy hooks recording coin throws and
// damage numbers. Enemies are built by the real template builder from a
// tiny test rig whose animations carry every event the kinds listen for.
#pragma once

#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "enemies/EnemyControl.h"
#include "enemies/EnemyHooks.h"
#include "enemies/EnemyTemplates.h"
#include "world/TemplateControl.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/SkeletonSystem.h"
#include "platform/scene/Time.h"
#include "support/HeadlessWorld.h"

namespace gb::enemy_test {

// Durations: idle 1 s (loop), run/walk 0.5 s, attack 0.6 s, attack2 0.5 s, die 0.5 s.
inline const char* kRigJson = R"({
  "bones": [{"name": "root"}, {"name": "muzzle", "parent": "root", "x": -0.5, "y": 0.9}],
  "slots": [{"name": "body", "bone": "root", "attachment": "box"}],
  "skins": {"default": {"body": {"box": {"type": "rect", "width": 0.8, "height": 1.4, "y": 0.7, "fill": "#808080"}}}},
  "animations": {
    "idle":   {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}, "duration": 1},
    "run":    {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}, "duration": 0.5,
               "events": [{"time": 0.2, "name": "eventJump"}]},
    "walk":   {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}, "duration": 0.5},
    "attack": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}, "duration": 0.6,
               "events": [{"time": 0.1, "name": "eventFly"}, {"time": 0.2, "name": "eventAtt1"},
                          {"time": 0.3, "name": "eventJump"}, {"time": 0.4, "name": "eventAtt2"},
                          {"time": 0.45, "name": "eventFly2"}, {"time": 0.5, "name": "eventEndJump"}]},
    "attack2": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}, "duration": 0.5,
               "events": [{"time": 0.1, "name": "eventAtt11"}, {"time": 0.3, "name": "eventAtt12"}]},
    "die":    {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}, "duration": 0.5}
  }
})";

/// Records the hit an attacker's hit box would hand out.
struct PostLog {
    // Names in the order they were posted, LevelUp and SpawnWave mixed.
    std::vector<std::string> events;
    // Stays at -1 until a LevelUp arrives, which tells "never posted" from a posted 0.
    float levelUpExp = -1.0f;
};

// GoogleTest builds a new fixture for each test, but the collision matrix, layer names, gravity,
// hooks and skeleton directory are shared by the whole process. The constructor therefore sets
// them afresh before it creates an object, and derived fixtures can rely on the floor, hero and
// managers being there.
class EnemyWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = testing_support::HeadlessWorld::kFrame;

    EnemyWorld() {
        world.engine.AddSystem(&physics, 0);
        PhysicsWorld::ResetCollisionMatrix();
        // Has to come before the floor is made, which looks up the "Ground" layer by name.
        Layers::ResetNames();
        WorldGravity() = {0.0f, -9.81f};
        world.folder.Put("skeletons/enemies/testrig.json", kRigJson);
        // Saved before it is replaced, so that the destructor can put it back for tests that use
        // another directory.
        previousSkeletonDir = SkeletonData::Directory();
        SkeletonData::SetDirectory(world.folder / "skeletons");
        // Without this a "testrig" cached by an earlier test could be returned in place of the
        // file just stored.
        SkeletonData::ClearCache();

        GameObject* managers = scene().CreateObject("managers");
        templates = managers->AddComponent<TemplateControl>();
        game = managers->AddComponent<GameManager>();
        game->effectTemplates = templates;
        // A bare root object is enough here: the blood only has to be something that can be
        // spawned.
        templates->ememyBlood = ObjectTemplate::Register("testBlood", [](Scene& s) {
            return ObjectTemplate::CreateRoot(s, "testBlood");
        });

        GameObject* floor = scene().CreateObject("floor");
        floor->tag = "Land";
        floor->layer = Layers::NameToLayer("Ground");
        // Centred at -0.5 with a height of 1, the box spans y = -1 to 0, so its top is the y = 0
        // that enemies stand on. It reaches 100 units to either side.
        floor->transform().localPosition = {0.0f, -0.5f, 0.0f};
        BoxColliderDef floorDef;
        floorDef.size = {200.0f, 1.0f};
        floor->AddComponent<BoxCollider>(floorDef);

        heroObject = scene().CreateObject("hero");
        heroObject->tag = "Player";
        hero = heroObject->AddComponent<BaseCharacterController>();
        // Clears what another test may have hooked, so that hooks not set below start from their
        // reset state.
        EnemyHooks::Reset();
        // Reads the member at the time of the call, so a test that changes hero changes what
        // enemies see from then on.
        EnemyHooks::currentHero = [this] { return hero; };
        EnemyHooks::throwCoinInMap = [this](EnemyControl& e) {
            coinThrows.push_back(Time::GameTime());
            // Adds worth, not pieces: three coins of value 10 add 30. The time of the throw goes
            // to coinThrows, one entry per throw.
            coinsThrown += e.coinDrop * e.valueCoin;
        };
        EnemyHooks::effectLoseHp = [this](float value, glm::vec3) { numbers.push_back(value); };

        EventDispatcher& hub = EventDispatcher::Instance();
        // The number beside this keeps the two listeners' keys apart. The payload must be exactly
        // a float, since any_cast throws on another type.
        hub.RegisterListener(EventID::LevelUp, {this, 1}, [this](const std::any& p) {
            posts.events.push_back("LevelUp");
            posts.levelUpExp = std::any_cast<float>(p);
        });
        hub.RegisterListener(EventID::SpawnWave, {this, 2}, [this](const std::any& p) {
            posts.events.push_back("SpawnWave");
            EXPECT_NE(std::any_cast<GameObject*>(p), nullptr);
        });
    }

    ~EnemyWorld() override {
        // The hooks hold this fixture's address, so they must be dropped before its members go.
        EnemyHooks::Reset();
        SkeletonData::SetDirectory(previousSkeletonDir);
        SkeletonData::ClearCache();
    }

    Scene& scene() { return world.scene(); }
    void Step(int frames = 1) { world.Step(frames); }
    // The added half rounds to the nearest frame, since the cast cuts off: a quotient of 17.99
    // gives 18 frames, not 17.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    /// A tuning with the test rig, standing on the floor.
    static EnemyTuning Tuning(const std::string& kind) {
        // Fields not set here keep the defaults of EnemyTuning.
        EnemyTuning t;
        t.kind = kind;
        t.skeleton = "enemies/testrig";
        t.ofssetY = 0.0f;
        return t;
    }

    /// Registers `tuning` as template `name`, spawns it at (x, y) and Inits it at level 1.
    template <class T = EnemyControl>
    T* Spawn(const EnemyTuning& tuning, float x, float y = 0.0f, const std::string& name = "enemy12") {
        // Name and tuning are captured by copy because the template keeps the builder after this
        // call has returned and its arguments are gone.
        const ObjectTemplate* source = ObjectTemplate::Register(
            name, [name, tuning](Scene& s) { return EnemyTemplates::BuildEnemy(s, name, tuning); });
        GameObject* object = ObjectPool::Get().Spawn(source, {x, y, 0.0f});
        // Null when the spawned object has no T, as when the tuning's kind builds another
        // controller; Init is then skipped and the caller gets the null.
        T* enemy = object ? object->GetComponent<T>() : nullptr;
        if (enemy) enemy->Init(1, EnemyType::enemy12);
        return enemy;
    }

    /// A plain hurting hit of `damage` hit points.
    static DamageAttack Hit(float damage) {
        DamageAttack record;
        record.damage = damage;
        record.canHurt = true;
        return record;
    }

    // Declared first because skeletons is constructed from its engine. Members are destroyed in
    // reverse, so the physics and skeleton systems go before the world they run in.
    testing_support::HeadlessWorld world;
    PhysicsWorld physics;
    SkeletonSystem skeletons{&world.engine};
    std::string previousSkeletonDir;
    TemplateControl* templates = nullptr;
    GameManager* game = nullptr;
    GameObject* heroObject = nullptr;
    BaseCharacterController* hero = nullptr;
    std::vector<float> coinThrows;
    int coinsThrown = 0;
    std::vector<float> numbers;
    PostLog posts;
};

}  // namespace gb::enemy_test
