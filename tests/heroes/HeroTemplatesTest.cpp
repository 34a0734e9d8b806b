/*
 * Checks that heroes built from templates agree with their rigs and with the slots their classes
 * address. The first test spawns each hero of a table in its own RosterWorld and compares names,
 * hit boxes, spawn points and skill objects. The second needs no world: it merges an art index
 * into a template file held in memory, then tries to merge a broken one.
 */
#include <gtest/gtest.h>

#include "RosterWorld.h"
#include "combat/DamageController.h"
#include "heroes/ArcherControl.h"
#include "heroes/BlasterControl.h"
#include "heroes/CollisionWithItem.h"
#include "heroes/TempestControl.h"
#include "heroes/TitanControl.h"
#include "heroes/VanguardControl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/system/Log.h"
#include "platform/animation/SkeletonGhost.h"

namespace gb {
namespace {

using test::RosterWorld;

// The rows of kHeroes are filled by position, so the field order here is part of the table. The
// counts are compared for equality: a hero that gains a slot needs its row changed too.
struct HeroCase {
    HeroType type;
    size_t boxes, points, objects;
};

// Hit boxes, spawn points and skill objects each hero class addresses.
const HeroCase kHeroes[] = {{HeroType::Tempest, 4, 5, 5}, {HeroType::Titan, 6, 2, 1}, {HeroType::Archer, 0, 7, 4},
                            {HeroType::Blaster, 3, 11, 1}, {HeroType::Vanguard, 4, 4, 3}};

// A fresh world per hero keeps state from carrying over. A failed ASSERT leaves the whole test, so
// the heroes after it go unchecked in that run.
TEST(HeroTemplates, EveryCatalogHeroSpawnsReadyToFight) {
    for (const HeroCase& c : kHeroes) {
        SCOPED_TRACE(HeroTemplates::HeroKey(c.type));
        RosterWorld w(c.type);
        ASSERT_NE(w.hero, nullptr);
        PlayerControl& hero = *w.hero;
        EXPECT_EQ(w.heroObject->tag, Config::TAG_PLAYER);
        EXPECT_EQ(w.heroObject->layer, Layers::NameToLayer("Player"));
        EXPECT_EQ(hero.heroType, c.type);
        ASSERT_TRUE(hero.ani && hero.ani->valid());
        EXPECT_EQ(w.Playing(), hero.aniNormal);
        EXPECT_NE(hero.rib, nullptr);
        EXPECT_TRUE(hero.rib->fixedRotation());
        ASSERT_NE(hero.boxCollision, nullptr);
        EXPECT_FALSE(hero.boxCollision->isTrigger());
        EXPECT_TRUE(hero.skeletonGhost);
        // Its own sensor collects the pickups on the item layer, wherever it is spawned.
        auto* sensor = w.heroObject->GetComponentInChildren<CollisionWithItem>();
        ASSERT_NE(sensor, nullptr);
        // Compares the whole mask, so a sensor that also covered another layer would fail.
        EXPECT_EQ(sensor->layerItem, Layers::GetMask({"Item"}));
        // The height is compared only for a box-shaped body; for another collider the cast gives
        // null and the check is skipped.
        if (auto* body = dynamic_cast<BoxCollider*>(hero.boxCollision)) {
            EXPECT_GE(sensor->sizeBox.y, body->size().y);
        }

        // Every animation the hero asks for exists in its rig.
        const SkeletonData* rig = hero.ani->data();
        // Pointers to the fields, so a failure prints the name that was looked up.
        for (const std::string* name : {&hero.aniNormal, &hero.aniMove, &hero.atk1, &hero.atk2, &hero.atk3,
                                        &hero.aniDie, &hero.aniStart})
            EXPECT_NE(rig->FindAnimation(*name), nullptr) << *name;
        ASSERT_EQ(hero.aniSkill.size(), 4u);
        // A skill may play several animations in a row, and each one must be in the rig, not just
        // the first.
        for (const SkillTypeToString& s : hero.aniSkill)
            for (const std::string& name : s.nameSkill) EXPECT_NE(rig->FindAnimation(name), nullptr) << name;
        for (const std::string* name : {&hero.eventStart, &hero.eventCall}) EXPECT_NE(rig->FindEvent(*name), nullptr);

        // Archer expects 0 boxes, so the loop below does not run for him.
        ASSERT_EQ(hero.triggerAtt.size(), c.boxes);
        for (GameObject* box : hero.triggerAtt) {
            EXPECT_FALSE(box->activeSelf());
            EXPECT_EQ(box->tag, Config::TAG_PLAYER_ATT);
            auto* damage = box->GetComponent<DamageController>();
            ASSERT_NE(damage, nullptr);
            // The box must point back to this very hero, whose stats its damage is drawn from.
            EXPECT_EQ(damage->characterController.Get(), &hero);
        }
        EXPECT_EQ(hero.posCallEffectSkill.size(), c.points);
        ASSERT_EQ(hero.listObjectSkill.size(), c.objects);
        for (const ObjectTemplate* t : hero.listObjectSkill) EXPECT_NE(t, nullptr);
        if (c.type == HeroType::Vanguard) {
            // Spawn points sit on their bones: the strike's is 0.6 ahead, 0.1 up.
            const glm::vec3 front = hero.posCallEffectSkill[3]->localPosition;
            EXPECT_NEAR(front.x, 0.6f, 1e-4f);
            EXPECT_NEAR(front.y, 0.1f, 1e-4f);
        }
    }
}

// Fills in tuning values first, then merges the index over them, to show which fields change and
// which stay.
TEST(HeroTemplates, IndexNamesWinOverTheTuningAndBrokenIndexKeepsIt) {
    HeroTemplateFile file;
    file.heroes["Tempest"].atk1 = "old";
    file.heroes["Tempest"].moveSpeed2 = 4.0f;
    file.heroes["Tempest"].listObjectSkill = {"blade"};
    file.objects["blade"].skeleton = "oldBlade";
    // The index calls the effect fx_blade while the tuning calls it blade. The merge keeps the
    // tuning's key in the hero's list and writes the art name and the effect's fields into
    // objects["blade"].
    HeroTemplates::ApplyIndex(file, R"({"heroes":{"Tempest":{"skeleton":"hero_x.json","atk1":"slash",
        "listObjectSkill":["fx_blade"]}},"effects":{"fx_blade":{"nameAni":"spin","eventCall":"open"}}})");
    const HeroTemplateTuning& t = file.heroes["Tempest"];
    EXPECT_EQ(t.atk1, "slash");
    // The file extension is dropped: hero_x.json becomes hero_x.
    EXPECT_EQ(t.skeleton, "hero_x");
    EXPECT_EQ(t.moveSpeed2, 4.0f);  // not an art name: the tuning keeps it
    EXPECT_EQ(t.listObjectSkill, std::vector<std::string>{"blade"});
    EXPECT_EQ(file.objects["blade"].skeleton, "fx_blade");
    EXPECT_EQ(file.objects["blade"].nameAni, "spin");
    EXPECT_EQ(file.objects["blade"].eventCall, "open");

    // Runs on the file already merged above, so the value to survive is slash, not old.
    HeroTemplates::ApplyIndex(file, "{not json");
    EXPECT_EQ(file.heroes["Tempest"].atk1, "slash");
}

}  // namespace
}  // namespace gb
