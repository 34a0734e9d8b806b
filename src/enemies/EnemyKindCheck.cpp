/*
 * Checks an enemy's tuning against its skeleton rig and, for a shooter, its bullet tuning, and
 * returns the mismatches as a list of field and problem. Find runs the checks common to the kinds
 * first, then those of the one kind, then combinations of flags that cannot work together. The
 * checks add to one shared collector, so one pass reports several problems, in the order they were
 * found. A missing rig is reported once, and the lookups that need it then stay silent.
 */
#include "enemies/EnemyKindCheck.h"

#include <algorithm>
#include <cstdio>

#include "platform/animation/Animation.h"
#include "platform/animation/SkeletonData.h"

namespace gb {

namespace {

std::string Num(float v) {
    // "%g" keeps messages short: 1.5 prints as "1.5", not "1.500000", with at most six significant
    // digits.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Find compares the kind with these same strings again. A kind added here without a branch there
// gets only the common checks.
constexpr const char* kOrdinaryKinds[] = {"EnemyCloseFight", "EnemyShoot", "EnemyBoom", "Enemy11", "Enemy61"};

// Collects faults during one Find call. It keeps a reference to the tuning and a plain pointer to
// the rig, so it must not outlive either.
class Faults {
public:
    Faults(const EnemyTuning& t, const SkeletonData* rig) : t_(t), rig_(rig) {}

    void Add(const char* field, std::string problem) { list_.push_back({field, std::move(problem)}); }

    /// The animation named by `field` is in the rig.
    const Animation* Needs(const char* field, const std::string& animation) {
        // Null means either no rig or no such animation; only the second adds a fault here.
        const Animation* found = rig_ ? rig_->FindAnimation(animation) : nullptr;
        if (rig_ && !found) Add(field, "the rig \"" + t_.skeleton + "\" has no animation \"" + animation + "\"");
        return found;
    }

    /// `animation` (already looked up; null when missing) fires the event
    /// named by `field`; returns when it first does, or −1.
    float Fires(const Animation* animation, const char* field, const std::string& event) {
        // Adds no second fault for an animation that could not be looked up. The −1 tells
        // FiresInOrder that there is no time to compare.
        if (!animation) return -1.0f;
        for (const AnimationEvent& e : animation->events)
            if (e.name() == event) return e.time;
        Add(field, "the animation \"" + animation->name + "\" never fires \"" + event + "\"");
        return -1.0f;
    }

    /// The events of `firstField` and `thenField` both fire, in that order:
    /// a hit box that closes before it opens, or a leap that ends before it
    /// starts, never strikes.
    void FiresInOrder(const Animation* animation, const char* firstField, const std::string& first,
                      const char* thenField, const std::string& then) {
        const float a = Fires(animation, firstField, first);
        const float b = Fires(animation, thenField, then);
        // An event that never fires was already reported by Fires, so order is judged only when
        // both times exist. Opening at 0.4 and closing at 0.3 is a fault; equal times pass.
        if (a >= 0.0f && b >= 0.0f && b < a)
            Add(thenField, "\"" + then + "\" fires before \"" + first + "\" in \"" + animation->name + "\"");
    }

    /// The anchor named by `field` follows a bone the rig has.
    void BoneOf(const char* field, const EnemyAnchor& anchor) {
        // An anchor with an empty bone name is accepted; a negative index means the rig lacks the
        // bone.
        if (rig_ && !anchor.bone.empty() && rig_->FindBoneIndex(anchor.bone) < 0)
            Add(field, "the rig \"" + t_.skeleton + "\" has no bone \"" + anchor.bone + "\"");
    }

    // Moves the list out, so call it last.
    std::vector<EnemyFault> Take() { return std::move(list_); }

private:
    const EnemyTuning& t_;
    const SkeletonData* rig_;
    std::vector<EnemyFault> list_;
};

}  // namespace

bool EnemyKindCheck::IsOrdinaryKind(const std::string& kind) {
    for (const char* k : kOrdinaryKinds)
        if (kind == k) return true;
    return false;
}

float EnemyKindCheck::MeleeReach(const EnemyTuning& t) {
    // The drawing faces left, so a negative x offset lies forward and is negated; half the width
    // then gives the far edge. Offset -0.5 with width 1.0 reaches 0.5 + 0.5 = 1.0. A box wholly
    // behind the enemy gives 0.
    return std::max(0.0f, -t.hitBoxOffset[0] + t.hitBoxSize[0] * 0.5f);
}

std::vector<EnemyFault> EnemyKindCheck::Find(const EnemyTuning& t, const SkeletonData* rig,
                                            const EnemyBulletTuning* bullet) {
    Faults faults(t, rig);
    // An unknown kind ends the check with this single fault, since the later rules depend on the
    // kind.
    if (!IsOrdinaryKind(t.kind)) {
        faults.Add("kind", "\"" + t.kind + "\" is no enemy kind");
        return faults.Take();
    }
    if (!rig) faults.Add("skeleton", "no rig \"" + t.skeleton + "\"");

    faults.Needs("aniRun", t.aniRun);
    faults.Needs("aniWalk", t.aniWalk);
    faults.Needs("aniNormal", t.aniNormal);
    faults.Needs("aniDie", t.aniDie);
    const Animation* attack = faults.Needs("aniAtt", t.aniAtt);

    const auto tooShort = [&](const char* what) {
        faults.Add("offsetXAtt", "stops " + Num(t.offsetXAtt) + " away but its " + what + " reaches " +
                                     Num(MeleeReach(t)));
    };

    faults.BoneOf("posShowLostHp", t.posShowLostHp);

    if (t.kind == "EnemyCloseFight") {
        // An effect striker needs one event, an anchor and an effect name; its hit box reach is
        // not compared.
        if (t.isUseEffect) {
            faults.Fires(attack, "eventAtt1", t.eventAtt1);
            faults.BoneOf("posCallSkill", t.posCallSkill);
            if (t.effectSkill.empty()) faults.Add("effectSkill", "strikes with an effect but names none");
        } else {
            faults.FiresInOrder(attack, "eventAtt1", t.eventAtt1, "eventAtt2", t.eventAtt2);
            // With a reach of 1.0, an `offsetXAtt` of 1.2 is a fault because the enemy would stop
            // too far away to touch the hero; exactly 1.0 passes.
            if (MeleeReach(t) < t.offsetXAtt) tooShort("hit box");
        }
    } else if (t.kind == "EnemyShoot") {
        faults.BoneOf("posGun", t.posGun);
        // The second event is optional for a shooter; order matters only when it is named.
        if (t.eventAtt2.empty())
            faults.Fires(attack, "eventAtt1", t.eventAtt1);
        else
            faults.FiresInOrder(attack, "eventAtt1", t.eventAtt1, "eventAtt2", t.eventAtt2);
        if (!bullet) {
            faults.Add("bullet", "no bullet \"" + t.bullet + "\"");
        } else if (bullet->moveBullet != t.moveBullet) {
            faults.Add("moveBullet", "the bullet \"" + t.bullet + "\" is made for the other flight");
        }
    } else if (t.kind == "EnemyBoom") {
        // A bomber's hop is triggered from its run animation, not from its attack.
        if (t.canJump) faults.Fires(faults.Needs("aniRun", t.aniRun), "eventJump", t.eventJump);
    } else if (t.kind == "Enemy11") {
        faults.FiresInOrder(attack, "eventJump", t.eventJump, "eventEndJump", t.eventEndJump);
    } else if (t.kind == "Enemy61") {
        faults.FiresInOrder(attack, "eventFly", t.eventFly, "eventFly2", t.eventFly2);
        const Animation* bite = faults.Needs("aniAttack2", t.aniAttack2);
        faults.FiresInOrder(bite, "eventAtt11", t.eventAtt11, "eventAtt12", t.eventAtt12);
        // Both attacks need their events in order, but only the bite is held to the hit box's
        // reach.
        if (MeleeReach(t) < t.offsetXAtt) tooShort("bite");
    }

    // Backing off wins over striking inside this distance: it would never strike.
    if (t.canMoveBack && t.offsetXMoveBack >= t.offsetXAtt && t.kind != "EnemyBoom" && t.kind != "Enemy11")
        faults.Add("offsetXMoveBack", "backs off up to " + Num(t.offsetXMoveBack) +
                                          ", at least as far as it strikes from");
    // Hops and leaps are thrown by gravity, which a flier does not have.
    if (t.isFly && ((t.kind == "EnemyBoom" && t.canJump) || t.kind == "Enemy11" || t.kind == "Enemy61"))
        faults.Add("isFly", "a flier has no gravity to come down from a hop or a leap");
    // The drop ends in the landing fuse, which only a bomber burns down.
    if (t.isMoveUpToDown && t.kind != "EnemyBoom")
        faults.Add("isMoveUpToDown", "only a bomber goes off where it lands; a " + t.kind + " would stand there forever");
    return faults.Take();
}

}  // namespace gb
