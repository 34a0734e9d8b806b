// The twenty shipped enemy types, each built from the shipped tuning file and
// its own rig, play as the kind their rig was drawn for: fighters stop within
// reach of their blow, fliers hold their height and fall when they die,
// droppers come down on the hero and go off where they land.
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "enemies/EnemyKindCheck.h"
#include "enemies/EnemyTemplates.h"
#include "EnemyWorld.h"

namespace gb {
namespace {

using enemy_test::EnemyWorld;

/// What each rig was made for: its controller kind, whether it is drawn
/// flying, whether it comes down from above.
struct Design {
    EnemyType type;
    const char* kind;
    bool flies;
    bool drops;
};
// Kept apart from the tuning file, so that a changed kind, isFly or isMoveUpToDown there shows up
// as a mismatch. The fixture and the tests loop over this table, so a type without a row gets
// neither its rig loaded nor a check.
const Design kDesign[] = {
    {EnemyType::enemy11, "Enemy11", false, false},         {EnemyType::enemy12, "EnemyCloseFight", false, false},
    {EnemyType::enemy13, "EnemyShoot", false, false},      {EnemyType::enemy14, "EnemyBoom", false, false},
    {EnemyType::enemy15, "EnemyCloseFight", true, false},  {EnemyType::enemy16, "EnemyCloseFight", false, false},
    {EnemyType::enemy21, "EnemyCloseFight", false, false}, {EnemyType::enemy22, "EnemyShoot", false, false},
    {EnemyType::enemy23, "EnemyBoom", false, true},        {EnemyType::enemy31, "EnemyShoot", true, false},
    {EnemyType::enemy32, "EnemyCloseFight", false, false}, {EnemyType::enemy33, "EnemyShoot", true, false},
    {EnemyType::enemy41, "EnemyBoom", false, false},       {EnemyType::enemy42, "EnemyCloseFight", false, false},
    {EnemyType::enemy43, "EnemyCloseFight", true, false},  {EnemyType::enemy51, "EnemyCloseFight", false, false},
    {EnemyType::enemy52, "EnemyBoom", false, false},       {EnemyType::enemy53, "EnemyShoot", false, false},
    {EnemyType::enemy61, "Enemy61", false, false},         {EnemyType::enemy62, "EnemyShoot", false, false},
};

/// The arena's ground in the shipped values; the test floor's top is 0.
constexpr float kArenaGround = -1.2f;

// A file that cannot be opened gives an empty string and no error here, because nothing is read
// from its buffer.
std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(GB_ASSETS_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tuning is parsed first, then each rig is copied into the world's own storage under the path
// its type name gives. The base constructor has already pointed the skeleton directory at that
// storage.
class ShippedEnemies : public EnemyWorld {
protected:
    ShippedEnemies() : tuning(Json::parse(ReadAsset("enemies/enemies.json"))) {
        for (const Design& d : kDesign) {
            const std::string name = EnemyTemplates::TypeName(d.type);
            world.folder.Put("skeletons/enemies/" + name + ".json", ReadAsset("skeletons/enemies/" + name + ".json"));
        }
        // The cache must go after the rigs are in place, or a skeleton parsed earlier under the
        // same name could be handed out instead.
        SkeletonData::ClearCache();
    }

    /// The shipped values of `type`, standing on this floor.
    EnemyTuning Shipped(EnemyType type) const {
        // Shipped heights are measured in an arena whose ground is at -1.2, so subtracting that
        // raises them by 1.2: a shipped ofssetY of -1.2 becomes 0 and one of 0.8 becomes 2.
        EnemyTuning t = EnemyTemplates::Resolve(type, &tuning);
        t.ofssetY -= kArenaGround;
        return t;
    }

    // The type picks the tuning and the template name. Spawn still Inits the enemy as enemy12 at
    // level 1, so differences between types do not come from the type passed to Init.
    EnemyControl* SpawnShipped(EnemyType type, float x, float y = 0.0f) {
        return Spawn(Shipped(type), x, y, EnemyTemplates::TypeName(type));
    }

    Json tuning;
};

TEST_F(ShippedEnemies, EveryTypeIsTheKindItsRigWasMadeForAndFitsIt) {
    for (const Design& d : kDesign) {
        const std::string name = EnemyTemplates::TypeName(d.type);
        SCOPED_TRACE(name);
        // Resolved directly and not through Shipped, so the check sees the values as they stand in
        // the file, without the 1.2 shift.
        const EnemyTuning t = EnemyTemplates::Resolve(d.type, &tuning);
        EXPECT_EQ(t.kind, d.kind);
        EXPECT_EQ(t.isFly, d.flies);
        EXPECT_EQ(t.isMoveUpToDown, d.drops);
        // Stays empty when the type's bullet name has no entry under "bullets"; the check then
        // receives a null bullet.
        std::optional<EnemyBulletTuning> bullet;
        if (tuning["bullets"].contains(t.bullet)) bullet = EnemyTemplates::ResolveBullet(t.bullet, &tuning);
        const auto rig = SkeletonData::Get(t.skeleton);
        // Each fault becomes a failure of its own and the loop goes on, so one run lists the
        // faults of all types.
        for (const EnemyFault& f : EnemyKindCheck::Find(t, rig.get(), bullet ? &*bullet : nullptr))
            ADD_FAILURE() << name << "." << f.field << ": " << f.problem;
    }
}

TEST_F(ShippedEnemies, FightersStopWithinReachOfTheirBlowAndStrike) {
    for (const Design& d : kDesign) {
        const EnemyTuning t = Shipped(d.type);
        // Strikes are counted below by watching triggerAtt[0], so types with isUseEffect set are
        // left out along with the other kinds.
        if (t.kind != "EnemyCloseFight" || t.isUseEffect) continue;
        const std::string name = EnemyTemplates::TypeName(d.type);
        SCOPED_TRACE(name);
        EnemyControl* enemy = SpawnShipped(d.type, 4.0f, t.ofssetY);
        ASSERT_NE(enemy, nullptr);
        // Starts far beyond the spawn distance of 4, so the first frame replaces it. The hero
        // stands at x = 0, which makes the absolute x the distance to him.
        float closest = 100.0f;
        int strikes = 0;
        bool wasOn = false;
        for (int frame = 0; frame < static_cast<int>(8.0f / kFrame); ++frame) {
            Step();
            closest = std::min(closest, std::fabs(enemy->transform().position().x));
            const bool on = enemy->triggerAtt[0]->activeSelf();
            // Counts the moments the hit box turns on, not the frames it stays on: off, on, on,
            // off, on makes two strikes.
            if (on && !wasOn) ++strikes;
            wasOn = on;
        }
        EXPECT_LE(closest, EnemyKindCheck::MeleeReach(t));
        EXPECT_GE(strikes, 2);
        // Taken away before the next type is spawned, so that one enemy at a time faces the hero.
        ObjectPool::Get().Recycle(&enemy->gameObject());
    }
}

TEST_F(ShippedEnemies, FliersHoldTheirHeightUntilTheyDieThenFall) {
    int fliers = 0;
    for (const Design& d : kDesign) {
        const EnemyTuning t = Shipped(d.type);
        if (!t.isFly) continue;
        // Counted so that the test cannot pass by skipping all the rows.
        ++fliers;
        const std::string name = EnemyTemplates::TypeName(d.type);
        SCOPED_TRACE(name);
        EnemyControl* enemy = SpawnShipped(d.type, 6.0f, t.ofssetY);
        ASSERT_NE(enemy, nullptr);
        float drift = 0.0f;
        for (int frame = 0; frame < static_cast<int>(5.0f / kFrame); ++frame) {
            Step();
            // Keeps the largest departure from the flying height, up or down, so a brief dip
            // counts even if the flier recovers.
            drift = std::max(drift, std::fabs(enemy->transform().position().y - t.ofssetY));
        }
        EXPECT_LT(drift, 0.05f);
        EXPECT_LT(std::fabs(enemy->transform().position().x), 6.0f) << "it never came closer";
        // A hit that would throw a walker back leaves it where it is.
        DamageAttack push = Hit(1.0f);
        enemy->TakeDamage(push);
        StepSeconds(0.3f);
        EXPECT_LT(std::fabs(enemy->transform().position().y - t.ofssetY), 0.05f);
        DamageAttack lethal = Hit(1e6f);
        enemy->TakeDamage(lethal);
        // Slowly: the air holds it back (drag 25).
        StepSeconds(1.0f);
        // Free fall from rest would cover about 4.9 units in this second (half of 9.81); the drag
        // is why the test asks for just 0.2.
        EXPECT_LT(enemy->transform().position().y, t.ofssetY - 0.2f) << "a dead flier falls";
        ObjectPool::Get().Recycle(&enemy->gameObject());
    }
    EXPECT_GE(fliers, 2);
}

TEST_F(ShippedEnemies, DroppersComeDownOnTheHeroAndGoOffWhereTheyLand) {
    int droppers = 0;
    for (const Design& d : kDesign) {
        const EnemyTuning t = Shipped(d.type);
        if (!t.isMoveUpToDown) continue;
        ++droppers;
        const std::string name = EnemyTemplates::TypeName(d.type);
        SCOPED_TRACE(name);
        // The log lasts for the whole test and the loop below ends at the first event, so an entry
        // left by an earlier dropper would stop it before its first step.
        posts.events.clear();
        // Where the level runner puts it: over the hero, high in the arena.
        EnemyControl* enemy = SpawnShipped(d.type, 0.0f, 3.3f - kArenaGround);
        ASSERT_NE(enemy, nullptr);
        // Spawn does no more than Init the enemy, so the descent has to be started here. It begins
        // at 3.3 + 1.2 = 4.5 above this floor.
        enemy->MoveDown();
        const float start = enemy->transform().position().y;
        EXPECT_GT(start, t.ofssetY + 1.0f) << "it starts well above the ground";
        float lowest = start;
        // Allows moveSpeed2 seconds for the descent and three more for the landing and the blast,
        // and stops as soon as something is posted.
        for (int frame = 0; frame < static_cast<int>((t.moveSpeed2 + 3.0f) / kFrame) && posts.events.empty(); ++frame) {
            Step();
            lowest = std::min(lowest, enemy->transform().position().y);
            EXPECT_LT(std::fabs(enemy->transform().position().x), 0.05f) << "it comes straight down";
        }
        EXPECT_LT(lowest, t.ofssetY + 0.1f) << "it reached the ground";
        EXPECT_GT(lowest, t.ofssetY - 0.3f) << "and stopped there";
        // Asserted before the first entry is read. The log also takes LevelUp, so one entry named
        // SpawnWave means nothing else was posted up to that frame.
        ASSERT_EQ(posts.events.size(), 1u) << "it went off and was counted";
        EXPECT_EQ(posts.events[0], "SpawnWave");
    }
    EXPECT_GE(droppers, 1);
}

TEST_F(ShippedEnemies, BombersReachTheHeroOnFootOrByHopsAndGoOff) {
    // The stand-in hero carries the "Player" body a bomber goes off on.
    BoxColliderDef heroBody;
    // The offset is half the height, so the body spans y = 0 to 1.4 and stands on the floor. As a
    // trigger it reports contact without blocking the bomber.
    heroBody.size = {0.8f, 1.4f};
    heroBody.offset = {0.0f, 0.7f};
    heroBody.isTrigger = true;
    heroObject->AddComponent<BoxCollider>(heroBody);
    for (const Design& d : kDesign) {
        const EnemyTuning t = Shipped(d.type);
        // Droppers are bombers too, but they come from above and have a test of their own.
        if (t.kind != "EnemyBoom" || t.isMoveUpToDown) continue;
        const std::string name = EnemyTemplates::TypeName(d.type);
        SCOPED_TRACE(name);
        posts.events.clear();
        EnemyControl* enemy = SpawnShipped(d.type, 9.0f, t.ofssetY);
        ASSERT_NE(enemy, nullptr);
        // Tracks the top of the hops; it starts at standing height, so a bomber that stays on foot
        // passes as well.
        float highest = t.ofssetY;
        for (int frame = 0; frame < static_cast<int>(20.0f / kFrame) && posts.events.empty(); ++frame) {
            Step();
            highest = std::max(highest, enemy->transform().position().y);
        }
        EXPECT_LT(highest, t.ofssetY + 2.5f) << "a hop comes back down";
        ASSERT_EQ(posts.events.size(), 1u) << "it reached the hero and went off";
    }
}

}  // namespace
}  // namespace gb
