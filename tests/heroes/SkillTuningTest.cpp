/*
 * Follows tuning values from JSON to the components they configure. Load reads the shipped set,
 * entries are looked up by name, with Effect returning null for an unknown one, and ApplyTo copies
 * an entry onto a component. The second test feeds damaged input through Parse, where the defaults
 * have to survive.
 */
#include <gtest/gtest.h>

#include "heroes/BulletFollow.h"
#include "heroes/BulletPlayer.h"
#include "heroes/EffectSkill.h"
#include "heroes/SkillTuning.h"
#include "platform/physics/BoxCollider.h"
#include "support/HeadlessWorld.h"

namespace gb {
namespace {

TEST(SkillTuning, ShippedValuesLoadAndFillTheComponents) {
    testing_support::HeadlessWorld w;
    const SkillTuning tuning = SkillTuning::Load();
    ASSERT_FALSE(tuning.effects.empty());
    ASSERT_FALSE(tuning.bullets.empty());

    GameObject* o = w.scene().CreateObject("blade", nullptr, false);
    auto* box = o->AddComponent<BoxCollider>();
    auto* effect = o->AddComponent<EffectSkill>();
    const EffectSkillTuning* blade = tuning.Effect("tempestBlade");
    ASSERT_NE(blade, nullptr);
    blade->ApplyTo(*effect);
    // The hit box is a part of the entry with its own ApplyTo, since it goes to the collider and
    // not to the effect.
    blade->hitBox.ApplyTo(*box);
    EXPECT_TRUE(effect->canMoveBack);
    EXPECT_FLOAT_EQ(effect->distanceX, 5.0f);
    EXPECT_EQ(box->size(), glm::vec2(0.9f, 0.9f));

    auto* bullet = o->AddComponent<BulletPlayer>();
    tuning.Bullet("archerHeavy")->ApplyTo(*bullet);
    EXPECT_TRUE(bullet->canTrigger);
    EXPECT_EQ(tuning.Hero("Archer")->lists.at("angleBullet").size(), 3u);
    EXPECT_EQ(tuning.Homing("blasterMissile")->pos.size(), 6u);
}

TEST(SkillTuning, BadDataKeepsDefaultsInsteadOfFailing) {
    EXPECT_TRUE(SkillTuning::Parse("{not json").effects.empty());

    const SkillTuning t = SkillTuning::Parse(R"({"effects": {"x": {"timeMove": -1, "hitBox": {"size": [-2, 1]}}}})");
    // Negative numbers are raised to 0: timeMove from -1, and the box width below from -2.
    EXPECT_FLOAT_EQ(t.effects.at("x").timeMove, 0.0f);
    EXPECT_FLOAT_EQ(t.effects.at("x").distanceX, 5.0f);  // missing keys keep their defaults
    EXPECT_FLOAT_EQ(t.effects.at("x").hitBox.size[0], 0.0f);
    EXPECT_EQ(t.Effect("missing"), nullptr);

    testing_support::HeadlessWorld w;
    GameObject* o = w.scene().CreateObject("missile", nullptr, false);
    auto* follow = o->AddComponent<BulletFollow>();
    const glm::vec3 firstBuiltIn = follow->pos[0];
    HomingTuning oneOffset;  // six are needed (a file with one is refused as it loads)
    oneOffset.pos = {{1.0f, 0.0f, 0.0f}};
    oneOffset.ApplyTo(*follow);
    // A list that is too short is not applied, so the built-in offset stays.
    EXPECT_EQ(follow->pos[0], firstBuiltIn);
}

}  // namespace
}  // namespace gb
