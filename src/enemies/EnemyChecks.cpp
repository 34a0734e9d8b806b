// The checks every load of the enemy and boss tuning files runs on each
// enemy, boss, bullet and boss effect it resolves. The files come with the
// game, so a fault is a broken install: the loader puts that one record back
// on its defaults with a log line naming the file and the field, and every
// other enemy is built as the file says.
#include <string>

#include "core/EnumControl.h"
#include "core/TuningLimits.h"
#include "enemies/BossTuning.h"
#include "enemies/EnemyShoot.h"
#include "enemies/EnemyTuning.h"
#include "heroes/EffectSkillTrigger.h"

namespace gb {

namespace {

using tuning::kMaxAmount;
using tuning::kMaxFactor;
using tuning::kMaxSeconds;
using tuning::kMaxSortingOrder;
using tuning::kMaxSpeed;
using tuning::kMaxWorldUnits;

/// A boss's health thresholds are walked on every hit it takes; far more
/// than any boss has.
constexpr size_t kMaxThresholds = 16;

void CheckDistance(RecordCheck& check, const char* field, float& value) {
    check.Clamp(field, value, 0.0f, kMaxWorldUnits);
}

void CheckOffset(RecordCheck& check, const std::string& field, Vec2Value& value) {
    check.Clamp(field, value, -kMaxWorldUnits, kMaxWorldUnits);
}

void CheckAnchor(RecordCheck& check, const std::string& field, EnemyAnchor& anchor) {
    CheckOffset(check, field + ".offset", anchor.offset);
}

/// Without a body of some size the enemy falls through the ground, and
/// without mass an impulse has no meaning.
void CheckBody(RecordCheck& check, const char* field, float value) {
    check.Positive(field, value);
}

}  // namespace

void CheckRecord(const Json&, EnemyTuning& v, RecordCheck& check) {
    check.Positive("hpStart", v.hpStart);
    check.Clamp("hpStart", v.hpStart, 0.0f, kMaxAmount);
    check.Clamp("atkStart", v.atkStart, 0.0f, kMaxAmount);
    check.Clamp("critRate", v.critRate, 0.0f, 1.0f);
    check.Clamp("moveSpeed", v.moveSpeed, 0.0f, kMaxSpeed);
    check.Positive("scaleBoss", v.scaleBoss);
    check.Clamp("scaleBoss", v.scaleBoss, 0.0f, kMaxFactor);
    CheckDistance(check, "offsetXAtt", v.offsetXAtt);
    CheckDistance(check, "offsetXMoveBack", v.offsetXMoveBack);
    check.Clamp("ofssetY", v.ofssetY, -kMaxWorldUnits, kMaxWorldUnits);
    check.Clamp("speedBonus", v.speedBonus, 0.0f, kMaxFactor);
    check.Clamp("bonusAttack", v.bonusAttack, 0.0f, kMaxAmount);
    check.Clamp("timeAttack", v.timeAttack, 0.0f, kMaxSeconds);
    // The push is turned away from the hero by the code, so both parts are sizes.
    check.Clamp("throwOut", v.throwOut, 0.0f, kMaxSpeed);
    CheckDistance(check, "distance", v.distance);
    // Also the drop's duration, seconds: bounded by both.
    check.Clamp("moveSpeed2", v.moveSpeed2, 0.0f, kMaxSeconds);

    CheckBody(check, "bodySize[0]", v.bodySize[0]);
    CheckBody(check, "bodySize[1]", v.bodySize[1]);
    check.Clamp("bodySize", v.bodySize, 0.0f, kMaxWorldUnits);
    CheckOffset(check, "bodyOffset", v.bodyOffset);
    CheckBody(check, "mass", v.mass);
    check.Clamp("mass", v.mass, 0.0f, kMaxAmount);
    check.Clamp("hitBoxSize", v.hitBoxSize, 0.0f, kMaxWorldUnits);
    CheckOffset(check, "hitBoxOffset", v.hitBoxOffset);
    CheckAnchor(check, "posShowLostHp", v.posShowLostHp);
    CheckAnchor(check, "posGun", v.posGun);
    CheckAnchor(check, "posCallSkill", v.posCallSkill);

    CheckDistance(check, "distanceTarget", v.distanceTarget);
    check.InRange("moveBullet", v.moveBullet, static_cast<int>(TypeMoveBullet::Ballistic),
                  static_cast<int>(TypeMoveBullet::Traight));
    CheckDistance(check, "radius", v.radius);
    check.Clamp("velocityRight", v.velocityRight, -kMaxSpeed, kMaxSpeed);
    check.Clamp("velocityLeft", v.velocityLeft, -kMaxSpeed, kMaxSpeed);
    check.Clamp("timeJump", v.timeJump, 0.0f, kMaxSeconds);
    CheckDistance(check, "distanceBack", v.distanceBack);
    check.Clamp("forceJump1", v.forceJump1, -kMaxSpeed, kMaxSpeed);
    check.Clamp("forceJump2", v.forceJump2, -kMaxSpeed, kMaxSpeed);
    CheckDistance(check, "offsetX2", v.offsetX2);
}

void CheckRecord(const Json&, EnemyBulletTuning& v, RecordCheck& check) {
    check.InRange("moveBullet", v.moveBullet, static_cast<int>(TypeMoveBullet::Ballistic),
                  static_cast<int>(TypeMoveBullet::Traight));
    // A bullet without a radius never touches the hero.
    check.Positive("radius", v.radius);
    CheckDistance(check, "radius", v.radius);
    CheckDistance(check, "distance", v.distance);
    // Seconds per step, or the speed of an aimed bullet: bounded by both.
    check.Clamp("timeMove", v.timeMove, 0.0f, kMaxSeconds);
    CheckBody(check, "mass", v.mass);
    check.Clamp("mass", v.mass, 0.0f, kMaxAmount);
    check.InRange("typeClip", v.typeClip, static_cast<int>(TypeClip::start), static_cast<int>(TypeClip::end) - 1);
}

void CheckRecord(const Json&, BossTuning& v, RecordCheck& check) {
    check.AtMost("listRatioSkill", v.listRatioSkill.size(), kMaxThresholds);
    for (size_t i = 0; i < v.listRatioSkill.size() && i < kMaxThresholds; ++i)
        check.Clamp("listRatioSkill[" + std::to_string(i) + "]", v.listRatioSkill[i], 0.0f, 1.0f);
    CheckDistance(check, "offsetXSkill", v.offsetXSkill);
    check.Clamp("offsetTarget", v.offsetTarget, -kMaxWorldUnits, kMaxWorldUnits);
    CheckAnchor(check, "posHeal", v.posHeal);
    CheckAnchor(check, "posSkill2", v.posSkill2);
    check.Clamp("barScale", v.barScale, 0.0f, kMaxFactor);
    check.Clamp("barSortingOrder", v.barSortingOrder, -kMaxSortingOrder, kMaxSortingOrder);
}

void CheckRecord(const Json&, BossEffectTuning& v, RecordCheck& check) {
    // One hit box object per entry, and the effect has room for this many.
    const size_t boxes = EffectSkillTrigger::kBoxCount;
    check.AtMost("hitBoxes", v.hitBoxes.size(), boxes);
    check.AtMost("eventStart", v.eventStart.size(), boxes);
    for (size_t i = 0; i < v.hitBoxes.size() && i < boxes; ++i)
        CheckHitBox(check, "hitBoxes[" + std::to_string(i) + "]", v.hitBoxes[i]);
}

}  // namespace gb
