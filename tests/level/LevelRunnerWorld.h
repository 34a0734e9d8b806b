// A headless level for runner and pickup tests: physics with a floor tagged
// "Land" at y = -1.7, the game singleton with the pickup templates, the item
// catalog, five checkpoints with the real gate rig, a stand-in hero, the
// level holder reading "level1.json" from the private folder, and an enemy
// table of two real enemy templates on a tiny rig that stand still (one
// walks in at a gate, one drops from above).
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/AdsHooks.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "data/DataControl.h"
#include "enemies/EnemyControl.h"
#include "enemies/EnemyHooks.h"
#include "enemies/EnemyTemplates.h"
#include "heroes/PlayerControl.h"
#include "level/Checkpoint.h"
#include "level/CheckpointControl.h"
#include "enemies/EnemyTemplateTable.h"
#include "level/MapControl.h"
#include "level/SpawnManager.h"
#include "world/TemplateControl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/SkeletonSystem.h"
#include "platform/system/Storage.h"
#include "platform/scene/Time.h"
#include "support/HeadlessWorld.h"
#include "world/ItemInGame.h"
#include "world/PickupTemplates.h"

namespace gb::level_test {

// The free functions compose a level file from the inside out as JSON text: entries form a turn,
// turns a wave, waves a level. The fixture's constructor then wires a small scene around a level
// runner, with its own skeleton folder, templates, floor, gates and hero. A test stores its level
// with UseLevel, steps frames and reports beaten enemies with Kill, then reads the runner, the
// gates, the pool counts or the wins. Much of what is set up here is static and outlives a test,
// so the destructor undoes it.
inline const char* kStillRigJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "box"}],
  "skins": {"default": {"body": {"box": {"type": "rect", "width": 0.8, "height": 1.4, "y": 0.7, "fill": "#808080"}}}},
  "animations": {
    "idle": {"duration": 1}, "run": {"duration": 0.5}, "walk": {"duration": 0.5},
    "attack": {"duration": 0.6}, "die": {"duration": 0.5}
  }
})";

// A file that cannot be opened gives an empty string, not an error.
inline std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(GB_ASSETS_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// One enemy entry of a level file.
inline std::string Entry(int type, int posType = 1, float timeSpawn = 0.1f, bool isBoss = false) {
    return R"({"enemyType":)" + std::to_string(type) + R"(,"posType":)" + std::to_string(posType) +
           R"(,"timeSpawn":)" + std::to_string(timeSpawn) + R"(,"level":1,"isBoss":)" + (isBoss ? "true" : "false") +
           "}";
}

/// A turn of `count` walkers (enemy11) entering at the right gate.
inline std::string Turn(int count, float timeStart = 1.0f) {
    // Every entry is the same default walker, with a comma before all but the first. A count of 0
    // leaves an empty enemy list.
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + Entry(1);
    return R"({"timeStart":)" + std::to_string(timeStart) + R"(,"listEnemy":[)" + list + "]}";
}

// Several turns are joined by the caller with a comma, as in Wave(Turn(2) + "," + Turn(1)); Level
// takes its waves the same way.
inline std::string Wave(const std::string& turns) { return R"({"turnEnemy":[)" + turns + "]}"; }

// drops must be a whole JSON array. It applies to enemy type 1 alone; type 12 is listed without
// any drops.
inline std::string Level(const std::string& waves, const std::string& drops = "[]") {
    return R"({"level":1,"listEnemyInfo":[{"enemyType":1,"listItemDrop":)" + drops + R"(},{"enemyType":12}],)"
           R"("listWave":[)" + waves + "]}";
}

class LevelRunnerWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = testing_support::HeadlessWorld::kFrame;
    static constexpr float kLeftX = -6.4f;
    // The floor's top, the gates' height and the enemies' ofssetY all use this value, so they stay
    // in line when it changes.
    static constexpr float kGroundY = -1.7f;

    LevelRunnerWorld() {
        world.engine.AddSystem(&physics, 0);
        // The collision matrix, layer names and gravity are shared by the whole process; setting
        // them here frees the test from whatever an earlier one left.
        PhysicsWorld::ResetCollisionMatrix();
        Layers::ResetNames();
        WorldGravity() = {0.0f, -9.81f};
        world.folder.Put("skeletons/enemies/still.json", kStillRigJson);
        world.folder.Put("skeletons/gates/gate.json", ReadAsset("skeletons/gates/gate.json"));
        // The old directory has to be saved before it is replaced, since the destructor restores
        // it. Clearing the cache afterwards keeps skeletons loaded from the earlier directory from
        // being reused.
        previousSkeletonDir = SkeletonData::Directory();
        SkeletonData::SetDirectory(world.folder / "skeletons");
        SkeletonData::ClearCache();
        EnemyHooks::Reset();

        GameObject* managers = scene().CreateObject("managers");
        game = managers->AddComponent<GameManager>();
        templates = managers->AddComponent<TemplateControl>();
        game->effectTemplates = templates;
        // Blood is only a bare root object here, enough for the template to exist without any
        // effect assets.
        templates->ememyBlood = ObjectTemplate::Register("testBlood", [](Scene& s) {
            return ObjectTemplate::CreateRoot(s, "testBlood");
        });
        PickupTemplates::RegisterAll(PickupTuning{}, templates);
        data = managers->AddComponent<DataControl>();
        game->dataControl = data;
        // The runner must not spawn a real hero here (other tests may have
        // registered the hero templates): these tests drive the stand-in
        // hero built below, whatever ran before them.
        if (HeroInfo* tempest = data->LoadDataHero(HeroType::Tempest)) tempest->templateName = "levelTestsHaveNoHeroTemplate";
        table = managers->AddComponent<EnemyTemplateTable>();
        game->enemyTemplateTable = table;
        map = managers->AddComponent<MapControl>();
        // The runner's enemies come from this table, which pairs each template with its type. Both
        // use the still rig and differ in how they enter and in scaleBoss.
        table->listEnemy.push_back({RegisterEnemy("enemy11", false, 1.5f), EnemyType::enemy11});
        table->listEnemy.push_back({RegisterEnemy("enemy33", true, 1.0f), EnemyType::enemy33});

        GameObject* floor = scene().CreateObject("floor");
        floor->tag = "Land";
        floor->layer = Layers::NameToLayer("Ground");
        // The box is 1 high and centred half a unit below the ground line: centre -2.2, top -1.7.
        floor->transform().localPosition = {0.0f, kGroundY - 0.5f, 0.0f};
        BoxColliderDef floorDef;
        floorDef.size = {400.0f, 1.0f};
        floor->AddComponent<BoxCollider>(floorDef);

        GameObject* gates = scene().CreateObject("checkpoints");
        layout = gates->AddComponent<CheckpointControl>();
        layout->distanceCheckLeft = 6.0f;
        layout->Build(scene(), CheckpointControl::kSceneCheckpoints, &gates->transform(), kLeftX, kGroundY);

        runner = scene().CreateObject("spawnManager")->AddComponent<SpawnManager>();
        game->spawnManager = runner;
        // The list is taken after Build has made the gates, so gate(0) is the first checkpoint of
        // the layout.
        runner->checkpoints = layout->checkpoints;
        game->gameState = GameState::playing;

        heroObject = scene().CreateObject("hero");
        heroObject->tag = "Player";
        hero = heroObject->AddComponent<PlayerControl>();
        runner->playerControl = hero;

        // The callback is static but captures this fixture, so it must be cleared before the
        // fixture goes away.
        SpawnManager::openWin = [this] { ++wins; };
        // The first frame runs only now, when the game state, gates and hero are all in place.
        Step(1);
    }

    ~LevelRunnerWorld() override {
        SpawnManager::openWin = nullptr;
        AdsHooks::Reset();
        ItemInGame::addItemToWin = nullptr;
        scene().DestroyAll();
        EnemyHooks::Reset();
        SkeletonData::SetDirectory(previousSkeletonDir);
        SkeletonData::ClearCache();
        Time::SetTimeScale(1.0f);
    }

    static const ObjectTemplate* RegisterEnemy(const std::string& name, bool fromAbove, float scaleBoss) {
        EnemyTuning t;
        t.kind = "EnemyCloseFight";
        t.skeleton = "enemies/still";
        t.ofssetY = kGroundY;
        t.moveSpeed2 = fromAbove ? 0.5f : 0.0f;  // walkers stand where they spawned
        t.offsetXAtt = 0.0f;
        t.isMoveUpToDown = fromAbove;
        t.scaleBoss = scaleBoss;
        // The builder runs later, when an enemy is created, so it holds its own copies of the name
        // and tuning; references to these locals would dangle.
        return ObjectTemplate::Register(name, [name, t](Scene& s) { return EnemyTemplates::BuildEnemy(s, name, t); });
    }

    /// Writes the selected level's file into the private folder, where it wins over the packed one.
    void UseLevel(const std::string& text) { Storage::Get().WritePrivate("level1.json", text); }

    Scene& scene() { return world.scene(); }
    void Step(int frames = 1) { world.Step(frames); }
    // Adding a half rounds to the nearest frame: a quotient of 59.999 gives 60 frames where plain
    // truncation would give 59.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
    /// One enemy beaten, as a dying enemy reports it.
    void Kill(int n = 1) {
        // The event carries a null object, so it reports a kill without naming or removing any
        // enemy in the scene.
        for (int i = 0; i < n; ++i)
            EventDispatcher::Instance().PostEvent(EventID::SpawnWave, static_cast<GameObject*>(nullptr));
    }
    // Counts from zero and does not check the range.
    Checkpoint& gate(size_t i) { return *runner->checkpoints[i]; }
    // Takes the name given at registration, such as "enemy11", and counts the pool's active
    // objects of that template.
    size_t Active(const char* name) const { return ObjectPool::Get().ActiveCount(ObjectTemplate::Find(name)); }

    // The order of these members matters: skeletons is built from the engine's address, so world
    // must come before it, and reverse destruction lets world outlive both systems.
    testing_support::HeadlessWorld world;
    PhysicsWorld physics;
    SkeletonSystem skeletons{&world.engine};
    std::string previousSkeletonDir;
    // These pointers do not own their objects; they belong to the scene and are invalid after
    // DestroyAll.
    GameManager* game = nullptr;
    TemplateControl* templates = nullptr;
    DataControl* data = nullptr;
    EnemyTemplateTable* table = nullptr;
    MapControl* map = nullptr;
    CheckpointControl* layout = nullptr;
    SpawnManager* runner = nullptr;
    GameObject* heroObject = nullptr;
    PlayerControl* hero = nullptr;
    int wins = 0;
};

}  // namespace gb::level_test
