// The tuning of one enemy type, as the enemy tuning file and the rig index
// give it: which controller kind it uses, its numbers, its animation and
// event names, its body and hit box, and the anchors it spawns things at.
// Every field has a working default; a file only names what differs.
#pragma once

#include <array>
#include <string>

#include "enemies/EnemyShader.h"
#include "platform/system/Json.h"
#include "platform/system/RecordCheck.h"

namespace gb {

using Vec2Value = std::array<float, 2>;

/// A point an enemy spawns things at: a bone it follows (when the rig has
/// it), else a fixed offset from the enemy's origin.
struct EnemyAnchor {
    std::string bone;
    Vec2Value offset{0.0f, 0.0f};
    GB_JSON_RECORD(EnemyAnchor, bone, offset)
};

struct EnemyTuning {
    /// Controller kind: "EnemyCloseFight", "EnemyShoot", "EnemyBoom",
    /// "Enemy11" or "Enemy61".
    std::string kind = "EnemyCloseFight";
    /// Skeleton name for SkeletonData::Get ("enemies/enemy11").
    std::string skeleton;

    // Character and controller numbers (world units, seconds).
    float atkStart = 10.0f;
    float hpStart = 100.0f;
    float critRate = 0.0f;
    float moveSpeed = 1.0f;
    float scaleBoss = 1.0f;
    bool isFly = false;
    bool isBoss = false;
    bool isSpecial = false;
    bool isCanFall = false;
    bool canMoveBack = false;
    float offsetXAtt = 1.2f;
    float offsetXMoveBack = 0.5f;
    float ofssetY = -1.7f;
    float speedBonus = 1.0f;
    float bonusAttack = 0.0f;
    float timeAttack = 1.5f;
    Vec2Value throwOut{2.0f, 1.0f};
    bool isMoveUpToDown = false;
    float distance = 3.0f;
    float moveSpeed2 = 1.5f;

    // Animation names.
    std::string aniRun = "run";
    std::string aniWalk = "walk";
    std::string aniNormal = "idle";
    std::string aniAtt = "attack";
    std::string aniDie = "die";

    // Body and attack hit box, in the enemy's own space.
    Vec2Value bodySize{0.8f, 1.4f};
    Vec2Value bodyOffset{0.0f, 0.7f};
    float mass = 1.0f;
    Vec2Value hitBoxSize{0.9f, 0.8f};
    Vec2Value hitBoxOffset{-0.7f, 0.7f};

    // The two looks of the skeleton.
    EnemyShader hitFlash{"hitFlash", "#FFFFFFB0"};
    EnemyShader normal{"normal", ""};

    // Anchors.
    EnemyAnchor posShowLostHp{"", {0.0f, 1.6f}};
    EnemyAnchor posGun{"", {-0.5f, 0.9f}};
    EnemyAnchor posCallSkill{"", {-0.6f, 0.6f}};

    // EnemyCloseFight and EnemyShoot.
    std::string eventAtt1 = "eventAtt1";
    std::string eventAtt2 = "eventAtt2";
    bool isUseEffect = false;
    /// Object template name of the strike's skill effect.
    std::string effectSkill;
    // EnemyShoot.
    /// Object template name of the bullet.
    std::string bullet;
    float distanceTarget = 2.0f;
    /// 0 arcing, 1 straight.
    int moveBullet = 0;
    // EnemyBoom.
    float radius = 0.0f;
    bool canJump = false;
    Vec2Value velocityRight{2.0f, 4.0f};
    Vec2Value velocityLeft{-2.0f, 4.0f};
    float timeJump = 2.0f;
    std::string eventJump = "eventJump";
    // Enemy11.
    float distanceBack = 10.0f;
    std::string eventEndJump = "eventEndJump";
    Vec2Value forceJump1{-3.0f, 4.0f};
    Vec2Value forceJump2{3.0f, 4.0f};
    // Enemy61.
    std::string aniAttack2 = "attack2";
    std::string eventAtt11 = "eventAtt11";
    std::string eventAtt12 = "eventAtt12";
    std::string eventFly = "eventFly";
    std::string eventFly2 = "eventFly2";
    float offsetX2 = 5.0f;

    GB_JSON_RECORD(EnemyTuning, kind, skeleton, atkStart, hpStart, critRate, moveSpeed, scaleBoss, isFly, isBoss,
                   isSpecial, isCanFall, canMoveBack, offsetXAtt, offsetXMoveBack, ofssetY, speedBonus, bonusAttack,
                   timeAttack, throwOut, isMoveUpToDown, distance, moveSpeed2, aniRun, aniWalk, aniNormal, aniAtt,
                   aniDie, bodySize, bodyOffset, mass, hitBoxSize, hitBoxOffset, hitFlash, normal, posShowLostHp,
                   posGun, posCallSkill, eventAtt1, eventAtt2, isUseEffect, effectSkill, bullet, distanceTarget,
                   moveBullet, radius, canJump, velocityRight, velocityLeft, timeJump, eventJump, distanceBack,
                   eventEndJump, forceJump1, forceJump2, aniAttack2, eventAtt11, eventAtt12, eventFly, eventFly2,
                   offsetX2)
};

/// The tuning of an enemy bullet template.
struct EnemyBulletTuning {
    /// Skeleton name for SkeletonData::Get.
    std::string skeleton;
    /// 0 arcing (thrown by gravity), 1 straight or aimed (moved by tweens).
    int moveBullet = 1;
    float radius = 0.2f;
    float distance = 3.0f;
    float timeMove = 0.5f;
    float mass = 0.2f;
    /// Sound identifier (TypeClip) played when it hits the hero.
    int typeClip = 57;
    /// Object template name of the impact effect; empty for none.
    std::string effect;
    /// Skin of the rig the bullet wears; empty for the rig's own.
    std::string skin;

    GB_JSON_RECORD(EnemyBulletTuning, skeleton, moveBullet, radius, distance, timeMove, mass, typeClip, effect, skin)
};

/// The checks every enemy and enemy bullet record of a tuning file runs
/// (see RecordCheck): a value no enemy can be built from (no hit points, an
/// unknown bullet motion or sound) is a fault; values merely out of range
/// are clamped.
void CheckRecord(const Json& j, EnemyTuning& v, RecordCheck& check);
void CheckRecord(const Json& j, EnemyBulletTuning& v, RecordCheck& check);

}  // namespace gb
