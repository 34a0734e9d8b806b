// A straw dummy on a post for the training arena. It stands where enemies
// stand (tag "Enemy", layer "Enemy", enemy side), takes the hero's hits the
// way an enemy does — through the damage controller of whatever touched it —
// and shows what each hit did: a damage number, a wobble and a red flash, a
// "CRIT" mark on critical hits, a fall on knock-down hits and spinning stars
// while stunned. It never strikes back and grants no experience, so training
// leaves the hero's saved progress alone. Beaten, it lies down for a moment
// and gets up again at full health where it first stood.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "heroes/BaseCharacterController.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Routine.h"

namespace gb {

class Collider;
class ObjectTemplate;

class TrainingDummy : public BaseCharacterController, public Drawable {
public:
    /// Name of the dummy's object template.
    static constexpr const char* kTemplateName = "TrainingDummy";
    /// Registers (or replaces) the dummy's object template and returns it.
    static const ObjectTemplate* RegisterTemplate();

    /// Hit points at the level formula's base; the dummy's level is `level`.
    float hpStart = 2600.0f;
    int level = 1;
    /// When positive, the dummy's full health instead of the level formula.
    float fullHealth = 0.0f;
    /// Seconds a beaten dummy lies before it gets up again.
    float respawnSeconds = 2.0f;
    /// Seconds a knocked-down (but not beaten) dummy lies before it rises.
    float downSeconds = 0.8f;
    /// Speed of the little slide away from a blow (world units per second).
    float pushSpeed = 1.2f;
    /// Height above the dummy's foot where damage numbers appear (world units).
    float hitTextHeight = 2.3f;
    /// Animation names of the dummy's rig.
    std::string aniNormal = "idle", aniHit = "hit", aniFall = "fall", aniDown = "down", aniRise = "rise";

    // What the dummy has been through since it was made.
    int timesBeaten = 0;
    int hitsTaken = 0;
    int criticalHits = 0;
    int knockDowns = 0;
    int stuns = 0;
    /// Damage of every hit taken, after the critical step (what the numbers show).
    float damageTaken = 0.0f;

    /// Lying on the ground (knocked down or beaten).
    bool isLying() const { return lying_; }
    /// Frozen by a stunning hit.
    bool isStunned() const { return isShock; }
    /// Where the dummy stood when it first started; it gets up there again.
    glm::vec3 home() const { return home_; }

    /// Sets `fullHealth` and heals the dummy to it at once.
    void SetFullHealth(float value);

    /// A hit through a damage record, as an enemy takes one: ignored while
    /// beaten; a record that cannot hurt still wobbles, knocks down and stuns.
    void TakeDamage(DamageAttack& damageValue) override;

    void AppendGeometry(Renderer& renderer) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEntered(Collider& other) override;
    void State_Complete(TrackEntry& trackEntry) override;

private:
    Routine Flash();
    Routine Stun(float seconds);
    Routine LieDown(float seconds, bool beaten);
    void PushAwayFrom(const BaseCharacterController* attacker);
    void StandUp();

    glm::vec3 home_{0.0f};
    bool homeSet_ = false;
    bool lying_ = false;
    float critMarkAge_ = 1e9f;
    float starAngle_ = 0.0f;
    RoutineId flash_ = 0;
    RoutineId lie_ = 0;
    RoutineId stun_ = 0;
};

}  // namespace gb
