// The enemy arena with the four bosses built by the real boss template
// builder from a small test tuning: a boss rig whose animations carry the
// attack and special events, an effect rig for the shockwave, blade and
// blizzard, a plain bolt, and slow motion on the game singleton.
#pragma once

#include <string>

#include "core/TimerManager.h"
#include "enemies/Boss1.h"
#include "enemies/BossTemplates.h"
#include "EnemyWorld.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/render/SpriteLibrary.h"

namespace gb::enemy_test {

// Durations: idle 1 s (loop), attack and skill 0.6 s (strike 0.2 s to 0.4 s),
// reappear 0.5 s (landing at 0.2 s), die 0.5 s. The bar hangs at (0, 2).
inline const char* kBossRigJson = R"({
  "bones": [{"name": "root"}, {"name": "healthBar", "parent": "root", "y": 2},
            {"name": "skill", "parent": "root", "x": -0.5, "y": 0.5}],
  "slots": [{"name": "body", "bone": "root", "attachment": "box"}],
  "skins": {"default": {"body": {"box": {"type": "rect", "width": 1, "height": 1.8, "y": 0.9, "fill": "#804040"}}}},
  "animations": {
    "idle":   {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}, "duration": 1},
    "run":    {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}, "duration": 0.5},
    "walk":   {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}, "duration": 0.5},
    "attack": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}, "duration": 0.6,
               "events": [{"time": 0.2, "name": "eventAtt1"}, {"time": 0.4, "name": "eventAtt2"}]},
    "skill":  {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}, "duration": 0.6,
               "events": [{"time": 0.2, "name": "eventAtt1"}, {"time": 0.4, "name": "eventAtt2"}]},
    "reappear": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}, "duration": 0.5,
               "events": [{"time": 0.2, "name": "eventAtt1"}]},
    "die":    {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}]}}, "duration": 0.5}
  }
})";

// "wave" (0.5 s) opens three boxes at 0.1, 0.2, 0.3 s and closes them at 0.4 s;
// "whirl" (0.3 s, looped) opens its hit area at once.
inline const char* kBossEffectRigJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "glow", "bone": "root", "attachment": "dot"}],
  "skins": {"default": {"glow": {"dot": {"type": "ellipse", "width": 0.6, "fill": "#80e0ff"}}}},
  "animations": {
    "wave": {"events": [{"time": 0.1, "name": "hit1"}, {"time": 0.2, "name": "hit2"},
                        {"time": 0.3, "name": "hit3"}, {"time": 0.4, "name": "hitEnd"}], "duration": 0.5},
    "whirl": {"events": [{"time": 0.01, "name": "hitOn"}], "duration": 0.3}
  }
})";

inline const char* kBossTuningJson = R"({
  "kinds": {
    "Boss1": {"skeleton": "enemies/bossrig", "ofssetY": 0, "hpStart": 1000, "atkStart": 50, "offsetXAtt": 3,
              "timeAttack": 1, "aniSkill1": "skill", "listRatioSkill": [0.7, 0.4],
              "posHeal": {"bone": "healthBar"}, "posCallSkill": {"bone": "skill"}, "effectSkill": "testWave"}
  },
  "types": {
    "boss1": {"kind": "Boss1"},
    "boss2": {"kind": "Boss2", "effectSkill": "testBlade"},
    "boss3": {"kind": "Boss3", "offsetXAtt": 6, "effectSkill": "testWhirl", "bullet": "testBolt",
              "aniSkill2": "reappear", "offsetXSkill": 4, "posSkill2": {"offset": [0, 0.6]}},
    "boss4": {"kind": "Boss4", "offsetXAtt": 6, "effectSkill": "", "bullet": "testBolt",
              "hitBoxSize": [3, 1.5], "hitBoxOffset": [-1.5, 0.75]}
  },
  "effects": {
    "testWave": {"kind": "EffectSkillTrigger", "skeleton": "enemies/bossfx", "nameAni": "wave", "autoKill": true,
                 "hitBoxes": [{"offset": [0, 0.5]}, {"offset": [-0.7, 0.5]}, {"offset": [-1.4, 0.5]}],
                 "eventStart": ["hit1", "hit2", "hit3"], "eventEnd": "hitEnd"},
    "testBlade": {"skeleton": "enemies/bossfx", "nameAni": "whirl", "isLoop": true, "canMove": true,
                  "timeMove": 0.5, "eventCall": "hitOn", "disableBoxInStart": true},
    "testWhirl": {"skeleton": "enemies/bossfx", "nameAni": "whirl", "isLoop": true, "timeMove": 0.5,
                  "eventCall": "hitOn", "disableBoxInStart": true}
  },
  "bullets": {"testBolt": {"moveBullet": 1, "radius": 0.2, "timeMove": 5}}
})";

class BossWorld : public EnemyWorld {
protected:
    BossWorld() {
        world.folder.Put("skeletons/enemies/bossrig.json", kBossRigJson);
        world.folder.Put("skeletons/enemies/bossfx.json", kBossEffectRigJson);
        timer = game->gameObject().AddComponent<TimerManager>();
        game->timerManager = timer;
        // Every kind shares the values given for the first.
        Json tuning = Json::parse(kBossTuningJson);
        for (const char* kind : {"Boss2", "Boss3", "Boss4"}) tuning["kinds"][kind] = tuning["kinds"]["Boss1"];
        EXPECT_EQ(BossTemplates::RegisterAll(tuning.dump(), ""), 4);
    }
    // The bars load the sprite set from this world's storage; leave none behind.
    ~BossWorld() override { SpriteLibrary::Get().Clear(); }

    /// Spawns boss `type` at (x, 0) from the pool and Inits it at level 1.
    template <class T = Boss1>
    T* SpawnBoss(EnemyType type, float x) {
        GameObject* object =
            ObjectPool::Get().Spawn(ObjectTemplate::Find(EnemyTemplates::TypeName(type)), {x, 0.0f, 0.0f});
        T* boss = object ? object->GetComponent<T>() : nullptr;
        if (boss) boss->Init(1, type);
        return boss;
    }

    static std::string Playing(EnemyControl& e) {
        TrackEntry* entry = e.ani->state()->GetCurrent(0);
        return entry ? entry->animationName() : "";
    }

    /// Hits `boss` down to `fraction` of its hit points.
    static void HitTo(Boss1& boss, float fraction) {
        DamageAttack hit = Hit(boss.currentHP - fraction * boss.hp);
        boss.TakeDamage(hit);
    }

    /// Steps until `boss` plays `animation` (at most `seconds`); true if it did.
    bool StepUntilPlaying(EnemyControl& boss, const std::string& animation, float seconds = 3.0f) {
        const int frames = static_cast<int>(seconds / kFrame);
        world.StepUntil([&] { return Playing(boss) == animation; }, frames);
        return Playing(boss) == animation;
    }

    TimerManager* timer = nullptr;
};

}  // namespace gb::enemy_test
