// The first boss, and the base of the other three. On top of the melee
// fighter it carries a health bar that hangs over it, a special attack that
// becomes its next attack each time its hit points fall below the next of a
// list of thresholds, a hit reaction without knock-back, and a death with
// slow motion.
//
// Thresholds fire one per hit: a hit that jumps past several fires only the
// next one, and the following hits fire the others one at a time. Each fires
// once per appearance; disabling the boss re-arms them.
//
// Its own strikes: the normal attack switches the melee hit box on and off
// at the attack animation's two events; the special attack slams the ground
// with a shockwave whose three hit boxes open one after another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "enemies/EnemyCloseFight.h"
#include "heroes/RatioSkill.h"

namespace gb {

class ObjectTemplate;
class SpriteClipping;

class Boss1 : public EnemyCloseFight {
public:
    /// A special attack hits this many times as hard as a normal one.
    static constexpr float kSkillAttackFactor = 3.0f;
    /// Game seconds of slow motion when a boss dies.
    static constexpr float kDeathSlowmotionSeconds = 2.0f;
    /// Camera shake presets: a medium one and a heavy one.
    static constexpr int kShakeMedium = 1;
    static constexpr int kShakeHeavy = 2;

    /// Where the health bar hangs (follows a bone of the rig).
    Handle<GameObject> posHeal;
    /// Root of the health bar: a child of the boss in the template, a
    /// top-level object while the boss is out, so that it never turns with it.
    Handle<GameObject> parentHeal;
    /// The bar's fill; its clip is the shown fraction of the bar's length.
    Handle<SpriteClipping> barHeal;
    /// Special attack animation.
    std::string aniSkill1;
    /// The next attack is the special attack.
    bool canUsingSkill = false;
    /// Health thresholds, in the order in which they fire.
    std::vector<RatioSkill> listRatioSkill;
    /// Index of the next threshold.
    int32_t currentIndexRatio = 0;
    /// The special attack's shockwave has been pointed at this boss once.
    bool isSetDamage = false;
    /// The normal attack value, kept while `attack` is raised for a special.
    float attackTemp = 0.0f;

    /// Readies the boss: the enemy's Init, the normal attack kept, a full
    /// bar hung out over the boss, thresholds from the first, `bossApear`.
    void Init(int level, EnemyType type) override;
    /// Faces the hero and, when the attack timer allows, starts the special
    /// attack if one is due, else the normal one. Bosses make no attack cry.
    void Attack() override;
    /// Hit points (plain damage, never critical), one threshold, the number,
    /// then death or a stun. No knock-back.
    Routine OnTakeDamage(DamageAttack damageValue) override;
    /// The bar shows `currentHP` / `hp` of its length; at 0 it is put away.
    void UpdateBarHeal();

protected:
    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    /// Every boss's animations end here: a dead boss hears no more events,
    /// and its death animation's end removes it; the rest goes to the hooks.
    void State_Event(TrackEntry& trackEntry, const AnimationEvent& e) final;
    void State_Complete(TrackEntry& trackEntry) final;
    /// Event `eventName` of animation `playing` of a living boss. The first
    /// boss's: the normal hit box and the shockwave special.
    virtual void OnBossEvent(const std::string& eventName, const std::string& playing);
    /// Animation `name` of a living boss has played through. The first
    /// boss's: back to idle after the normal and the special attack.
    virtual void OnBossComplete(const std::string& name);

    /// Starts `name` once on track 0 straight on the skeleton.
    void PlayOnSkeleton(const std::string& name);
    /// Back to the idle loop after an attack, even when `currentAnimation`
    /// already names idle because the attack was started on the skeleton.
    void ReturnToIdle();
    /// Plays camera shake preset `index` on the gameplay camera, if any.
    static void Shake(int index);
    /// Spawns `bullet` at the skill point and sends it at the hero's
    /// position + `offsetTarget`, turned along its flight, with the normal
    /// attack value.
    void FireAimedShot(const ObjectTemplate* bullet, glm::vec3 offsetTarget);
    /// Spawns `effectSkill` at `at` with the boss's local rotation; null
    /// (logged) when there is no effect template.
    GameObject* SpawnEffect(glm::vec3 at);
    /// Points every damage controller of `object` at this boss.
    void BindDamage(GameObject& object);

private:
    /// Fires the next threshold when the hit points have reached it.
    void CheckThreshold();
    /// Slow motion, death animation, coins and the notifications.
    void Die();
    /// Freezes the boss for `seconds` as a stunned enemy.
    void Stun(float seconds);
    /// Switches the bar off and hangs it back under the boss.
    void StowBar();

    glm::vec3 barLocalPosition_{0.0f};
    glm::vec3 barLocalScale_{1.0f};
    bool barPlaceKnown_ = false;
};

}  // namespace gb
