// The tuning values of the skill effects and projectiles, and the impulses,
// angles and times of the hero classes that fire them, kept as data in the
// packed resource "skills/SkillTuning" (assets/skills/SkillTuning.json). An
// object template looks its entry up by name and applies it to the component
// it builds. Every key is optional and keeps the component's default.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/system/Json.h"
#include "platform/system/RecordCheck.h"

namespace gb {

class BoxCollider;
class BulletFollow;
class BulletPlayer;
class EffectSkill;

/// A hit area: full width and height and centre offset, world units.
struct HitBoxTuning {
    std::array<float, 2> size{1.0f, 1.0f};
    std::array<float, 2> offset{0.0f, 0.0f};

    void ApplyTo(BoxCollider& box) const;

    GB_JSON_RECORD(HitBoxTuning, size, offset)
};

struct EffectSkillTuning {
    bool canMove = false;
    bool autoKill = false;
    bool isLoop = false;
    /// Seconds per movement leg.
    float timeMove = 0.5f;
    bool canMoveBack = false;
    /// Out-and-back distance, world units.
    float distanceX = 5.0f;
    /// Seconds for the way back.
    float timeMoveBack = 0.4f;
    std::string nameAni;
    bool disableBoxInStart = false;
    std::string eventCall;
    std::string eventBoomb;
    /// Seconds from the explode event to the explosion.
    float timeDelayCallback = 0.0f;
    HitBoxTuning hitBox;

    void ApplyTo(EffectSkill& effect) const;

    GB_JSON_RECORD(EffectSkillTuning, canMove, autoKill, isLoop, timeMove, canMoveBack, distanceX, timeMoveBack,
                   nameAni, disableBoxInStart, eventCall, eventBoomb, timeDelayCallback, hitBox)
};

struct BulletTuning {
    /// Leg length of horizontal and vertical flights, world units.
    float distance = 3.0f;
    /// Seconds per leg.
    float timeMove = 1.0f;
    bool canBound = false;
    bool canTrigger = false;
    HitBoxTuning hitBox;

    void ApplyTo(BulletPlayer& bullet) const;

    GB_JSON_RECORD(BulletTuning, distance, timeMove, canBound, canTrigger, hitBox)
};

struct HomingTuning {
    /// Search radius, world units.
    float radius = 5.0f;
    /// Flight speed, world units per second.
    float speedMove = 6.0f;
    /// Offsets around the hero when nothing is in range (six, x y z each);
    /// empty keeps the built-in ones.
    std::vector<std::array<float, 3>> pos;

    void ApplyTo(BulletFollow& follow) const;

    GB_JSON_RECORD(HomingTuning, radius, speedMove, pos)
};

/// Values of one hero class, by the name of the field they fill.
struct HeroSkillTuning {
    /// Impulses and velocities (x, y), world units per second.
    std::map<std::string, std::array<float, 2>> vectors;
    /// Single values: times in seconds, bonuses.
    std::map<std::string, float> numbers;
    /// Lists: launch angles in degrees.
    std::map<std::string, std::vector<float>> lists;

    GB_JSON_RECORD(HeroSkillTuning, vectors, numbers, lists)
};

struct SkillTuning {
    /// By template name.
    std::map<std::string, EffectSkillTuning> effects;
    std::map<std::string, BulletTuning> bullets;
    std::map<std::string, HomingTuning> homing;
    /// By hero type name ("Tempest" …).
    std::map<std::string, HeroSkillTuning> heroes;

    GB_JSON_RECORD(SkillTuning, effects, bullets, homing, heroes)

    /// The packed values when a Storage exists; empty tables otherwise, or
    /// (with a log line) when the resource is missing or unreadable.
    static SkillTuning Load();
    /// Parses `text` and checks it (CheckRecord); empty tables, with a log
    /// line naming the first field at fault, when it is no valid record.
    /// Values out of range are clamped with a log line each.
    static SkillTuning Parse(const std::string& text);

    /// The entry of that name, or null with a warning (a template naming an
    /// entry that does not exist keeps its defaults).
    const EffectSkillTuning* Effect(const std::string& name) const;
    const BulletTuning* Bullet(const std::string& name) const;
    const HomingTuning* Homing(const std::string& name) const;
    const HeroSkillTuning* Hero(const std::string& name) const;
};

/// The checks of the skill tuning (see RecordCheck); the boss tuning file
/// checks its effects' hit boxes and movement with the same ones. `field`
/// names the box ("effects.tempestBlade.hitBox"), `where` prefixes the
/// effect's field names ("effects.tempestBlade"; empty for none).
void CheckHitBox(RecordCheck& check, const std::string& field, HitBoxTuning& box);
void CheckEffect(RecordCheck& check, const std::string& where, EffectSkillTuning& effect);
void CheckRecord(const Json& j, EffectSkillTuning& v, RecordCheck& check);
void CheckRecord(const Json& j, SkillTuning& v, RecordCheck& check);

}  // namespace gb
