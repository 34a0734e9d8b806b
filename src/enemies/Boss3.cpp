/*
 * Fires a bolt on the normal attack and, for the special, hides the boss while an effect carries
 * its position along. The special spans two animations: the event in aniSkill1 calls Vanish, and
 * the end of the effect's travel, or a failed spawn, shows the boss and starts aniSkill2. Only the
 * completion of aniSkill2 ends the attack.
 */
#include "enemies/Boss3.h"

#include <cmath>

#include "heroes/EffectSkill.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/animation/SkeletonAnimation.h"

namespace gb {

void Boss3::Init(int level, EnemyType type) {
    Boss1::Init(level, type);
    attackTemp = attack;
}

void Boss3::OnDisabled() {
    Boss1::OnDisabled();
    // A travel callback still pending from before holds the old number, so it is refused even when
    // this object is active again as a new boss.
    ++appearance_;
    // Recycled while vanished: the next appearance must start visible and solid.
    SetShown(true);
}

void Boss3::Show(bool isShow) {
    PlayClip(TypeClip::boss3Skill);
    SetShown(isShow);
}

void Boss3::SetShown(bool isShow) {
    if (SkeletonAnimation* skeleton = ani.Get())
        if (skeleton->gameObject().activeInHierarchy() || !isShow) skeleton->SetDrawing(isShow);
    if (Body* body = rib ? rib : GetComponent<Body>()) {
        body->SetGravityScale(isShow ? 1.0f : 0.0f);
        // With gravity off, any leftover speed would make the hidden boss drift.
        if (!isShow) body->SetVelocity(glm::vec2(0.0f));
    }
    if (Collider* box = boxCollider2D.Get()) box->SetEnabled(isShow);
}

void Boss3::OnBossEvent(const std::string& eventName, const std::string& playing) {
    if (eventName != eventAtt1) return;
    if (playing == aniAtt) {
        PlayClip(TypeClip::boss3Atk);
        FireAimedShot(bullet, offsetTarget);
        // The attack counts as over once the bolt is away; the completion hook only restores idle.
        isAttacking = false;
    } else if (playing == aniSkill1) {
        Vanish();
    } else if (playing == aniSkill2) {
        Shake(kShakeMedium);
    }
}

void Boss3::Vanish() {
    Show(false);
    attack = attackTemp * kVanishAttackFactor;
    const GameObject* start = posSkill2.Get();
    GameObject* effect = SpawnEffect(start ? start->transform().position() : transform().position());
    if (!effect) {
        // Nothing to travel in: come straight back rather than stay hidden.
        Show(true);
        PlayOnSkeleton(aniSkill2);
        return;
    }
    BindDamage(*effect);
    EffectSkill* blizzard = effect->GetComponent<EffectSkill>();
    if (!blizzard) {
        Show(true);
        PlayOnSkeleton(aniSkill2);
        return;
    }
    blizzard->Spawn(transform());
    // A turned boss faces right.
    const bool facingRight = std::abs(transform().localRotation.y) > 1e-4f;
    Handle<Boss3> self(this);
    Handle<GameObject> carrier(effect);
    const uint32_t appearance = appearance_;
    // The sign carries the direction: an offset of 5 is passed as 5 when facing right and -5 when
    // facing left. The callback runs later, so it goes through handles that may have become empty.
    blizzard->Move(facingRight ? offsetXSkill : -offsetXSkill, [self, carrier, appearance] {
        Boss3* boss = self.Get();
        if (!boss || boss->appearance_ != appearance || !boss->gameObject().activeInHierarchy()) return;
        if (const GameObject* where = carrier.Get()) boss->transform().SetPosition(where->transform().position());
        boss->Show(true);
        boss->PlayOnSkeleton(boss->aniSkill2);
    });
    Shake(kShakeHeavy);
}

void Boss3::OnBossComplete(const std::string& name) {
    if (name == aniAtt) {
        SetAnimation(aniNormal, true);
    } else if (name == aniSkill2) {
        ReturnToIdle();
        isAttacking = false;
        canUsingSkill = false;
    }
}

}  // namespace gb
