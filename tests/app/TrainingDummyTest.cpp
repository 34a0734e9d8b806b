/*
 * Hits the sandbox's training dummies directly through TakeDamage and reads back their health,
 * counters and lying, stunned and dead states. Each test, and each row of the table, builds its
 * own SandboxWorld, so no counter carries over. The world is stepped two frames before the first
 * hit, and simulated time then runs on to see the effects wear off.
 */
#include <gtest/gtest.h>

#include "app/SandboxWorld.h"

namespace gb {
namespace {

using test::SandboxWorld;

DamageAttack Hit(float damage) {
    DamageAttack r;
    r.damage = damage;
    r.canHurt = true;
    return r;
}

struct DummyCase {
    const char* what;
    DamageAttack record;
    float hpLost;
    int crits, knockDowns, stuns;
};

TEST(TrainingDummy, ShowsWhatEachHitDid) {
    DamageAttack crit = Hit(50);
    crit.isCrit = true;
    crit.crit = 3;
    DamageAttack fall = Hit(10);
    fall.isFall = true;
    DamageAttack shock = Hit(10);
    shock.isShock = true;
    shock.timeShock = 1.0f;
    DamageAttack harmless = Hit(500);
    harmless.canHurt = false;
    harmless.isFall = true;
    harmless.isShock = true;
    harmless.timeShock = 0.5f;
    // Health lost is worked out by hand: the critical hit has damage 50 and factor 3, so 150 goes.
    // The last row carries 500 damage with canHurt off, so no health is lost although the fall and
    // the stun still take effect.
    const DummyCase cases[] = {
        {"plain hit", Hit(100), 100, 0, 0, 0},
        {"critical", crit, 150, 1, 0, 0},
        {"knock-down", fall, 10, 0, 1, 0},
        {"stun", shock, 10, 0, 0, 1},
        {"cannot hurt, still knocks down and stuns", harmless, 0, 0, 1, 1},
    };
    for (const DummyCase& c : cases) {
        SandboxWorld w(false);
        TrainingDummy& d = *w.sandbox.dummies[0];
        w.Step(2);
        const float before = d.currentHP;
        DamageAttack record = c.record;
        d.TakeDamage(record);
        EXPECT_FLOAT_EQ(before - d.currentHP, c.hpLost) << c.what;
        EXPECT_FLOAT_EQ(d.damageTaken, c.record.canHurt ? c.hpLost : 0.0f) << c.what;
        EXPECT_EQ(d.criticalHits, c.crits) << c.what;
        EXPECT_EQ(d.knockDowns, c.knockDowns) << c.what;
        EXPECT_EQ(d.isLying(), c.knockDowns > 0) << c.what;
        EXPECT_EQ(d.isStunned(), c.stuns > 0) << c.what;
        EXPECT_FALSE(d.isDead) << c.what;
        // Three seconds outlast the longest stun in the table, 1 s, and the time a dummy stays
        // down.
        w.Seconds(3.0f);
        EXPECT_FALSE(d.isLying()) << c.what << ": gets up again";
        EXPECT_FALSE(d.isStunned()) << c.what;
    }
}

TEST(TrainingDummy, ASecondStunDoesNotStretchTheFirst) {
    SandboxWorld w(false);
    TrainingDummy& d = *w.sandbox.dummies[0];
    w.Step(2);
    DamageAttack first = Hit(1);
    first.isShock = true;
    first.timeShock = 2.0f;
    d.TakeDamage(first);
    w.Seconds(1.0f);
    DamageAttack second = first;
    // This lands 1 s into a 2 s stun. If it restarted the timer, the dummy would stay stunned
    // until 3 s; the check at 2.1 s tells the two apart.
    d.TakeDamage(second);
    EXPECT_EQ(d.stuns, 1);
    w.Seconds(1.1f);
    EXPECT_FALSE(d.isStunned()) << "free 2 s after the first stun";
    EXPECT_EQ(d.ani->state()->timeScale, 1.0f);
}

TEST(TrainingDummy, BeatenItIgnoresHitsThenGetsUpAtHomeWithFullHealth) {
    SandboxWorld w(false);
    TrainingDummy& d = *w.sandbox.dummies[1];
    w.Step(2);
    const glm::vec3 home = d.home();
    // Fifty more than full health, so a single hit beats the dummy whatever its hp is.
    DamageAttack finisher = Hit(d.hp + 50);
    d.TakeDamage(finisher);
    EXPECT_TRUE(d.isDead);
    EXPECT_EQ(d.timesBeaten, 1);
    EXPECT_EQ(d.gameObject().layer, Layers::NameToLayer("EnemyDead"));
    DamageAttack late = Hit(100);
    d.TakeDamage(late);
    EXPECT_EQ(d.hitsTaken, 1) << "a beaten dummy takes no more hits";
    EXPECT_EQ(w.sandbox.controller->Kills(), 1);

    w.Seconds(d.respawnSeconds + 2.0f);
    EXPECT_FALSE(d.isDead);
    EXPECT_FALSE(d.isLying());
    EXPECT_FLOAT_EQ(d.currentHP, d.hp);
    EXPECT_EQ(d.gameObject().layer, Layers::NameToLayer("Enemy"));
    EXPECT_NEAR(d.transform().position().x, home.x, 0.05f);
}

}  // namespace
}  // namespace gb
