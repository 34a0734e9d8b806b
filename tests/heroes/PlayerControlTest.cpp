/*
 * Drives a hero with button presses, direct calls and simulated time, then checks combos, skills,
 * damage, movement and experience. Each test builds its own HeroWorld, so counters, cooldowns and
 * positions do not carry over from one to the next. Input goes in through Tap or VirtualButtons,
 * frames are stepped at 60 per second, and the outcome is read from the hero's fields, the playing
 * animation, the HUD texts or the save file. The order of press, step and read matters, because
 * many checks look at a moment inside an animation or a cooldown.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/AdsHooks.h"
#include "core/EventDispatcherExtension.h"
#include "data/HeroInfo.h"
#include "data/Utils.h"
#include "heroes/HeroFixture.h"
#include "platform/scene/ObjectPool.h"
#include "platform/animation/Skeleton.h"

namespace gb {
namespace {

using test::HeroWorld;

// Keeps the started animations whose names begin with "attack", in the order they began. Playing()
// shows a single moment, while this list also catches a step that has already ended or one that
// started when it should not have.
std::vector<std::string> CombosStarted(const test::TestHero& hero) {
    std::vector<std::string> out;
    for (const std::string& name : hero.started)
        if (name.rfind("attack", 0) == 0) out.push_back(name);
    return out;
}

TEST(PlayerCombo, QuickTapsChainUpToThreeSteps) {
    struct Case {
        int taps;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1, {"attack1"}},
        {2, {"attack1", "attack2"}},
        {3, {"attack1", "attack2", "attack3"}},
        {4, {"attack1", "attack2", "attack3"}},  // a fourth press has no step to add
    };
    for (const Case& c : cases) {
        // A new world per case, so the steps recorded for one tap count cannot leak into the next.
        HeroWorld w;
        for (int i = 0; i < c.taps; ++i) w.Tap("Attack", 2);  // 0.05 s apart: all before the chain point
        // Long enough for the whole chain to finish, so the idle and isAttacking checks see the
        // state after the combo.
        w.Seconds(2.5f);
        EXPECT_EQ(CombosStarted(*w.hero), c.expected) << c.taps << " taps";
        EXPECT_EQ(w.Playing(), "idle");
        EXPECT_FALSE(w.hero->isAttacking);
    }
}

TEST(PlayerCombo, AfterTheThirdStepThePressStartsOver) {
    HeroWorld w;
    for (int i = 0; i < 3; ++i) w.Tap("Attack", 2);
    w.Seconds(2.0f);
    ASSERT_EQ(CombosStarted(*w.hero).size(), 3u);
    // The counter is back at 0 after the full chain, which is why the next press plays attack1
    // again.
    EXPECT_EQ(w.hero->countAttack, 0);
    w.Tap("Attack");
    EXPECT_EQ(w.Playing(), "attack1");
}

TEST(PlayerCombo, LatePressDuringAStepStartsNothing) {
    // A press more than 0.5 s after the last one, while attack1 still runs,
    // clears the counter but starts nothing.
    HeroWorld v;
    v.Tap("Attack");
    // The wait alone is over the 0.5 s limit, yet short enough that attack1 is still playing. The
    // assertion below guards that window: with attack1 finished, the next press would open a new
    // combo and the test would check something else.
    v.Seconds(0.52f);
    ASSERT_EQ(v.Playing(), "attack1");
    v.Tap("Attack", 1);
    EXPECT_EQ(v.hero->countAttack, 0);
    EXPECT_TRUE(v.hero->canCombo);
    v.Seconds(1.0f);
    // The braces make a list of one name, so a second attack1 started by the late press would fail
    // here too.
    EXPECT_EQ(CombosStarted(*v.hero), std::vector<std::string>{"attack1"});
    v.Tap("Attack");  // attack1 has completed: a new combo
    EXPECT_EQ(v.Playing(), "attack1");
}

TEST(PlayerCombo, HoldIsNotATap) {
    HeroWorld w;
    // 36 frames at 60 per second are 0.6 s. The check comes after the release and a further half
    // second, so an attack that began on press, during the hold or on release would show up.
    w.Tap("Attack", 36);  // 0.6 s held
    w.Seconds(0.5f);
    EXPECT_TRUE(CombosStarted(*w.hero).empty());
}

TEST(PlayerCombo, HitBoxesFollowTheStepsEvents) {
    HeroWorld w;
    w.Tap("Attack", 2);
    // Tap has already used a few frames of the step, so this wait lands between the hit event and
    // the end event. Changing the tap length or either wait moves the reads relative to those
    // events.
    w.Seconds(0.12f);  // past the step's hit event
    EXPECT_TRUE(w.hero->triggerAtt[0]->activeSelf());
    w.Seconds(0.25f);  // past its end event
    EXPECT_FALSE(w.hero->triggerAtt[0]->activeSelf());
}

TEST(PlayerCombo, PressValueSetsTheHitOfItsStep) {
    HeroWorld w;
    // A round base makes the step factors readable: step 1 gives 100 and step 2 gives 100 × 1.2 =
    // 120.
    w.hero->attackStart = 100;
    w.Tap("Attack", 2);
    EXPECT_FLOAT_EQ(w.hero->attack, 100);
    EXPECT_FALSE(w.hero->isDamageFall);
    w.Tap("Attack", 2);  // step 2 is 120 % and knocks down
    EXPECT_FLOAT_EQ(w.hero->attack, 120);
    EXPECT_TRUE(w.hero->isDamageFall);
    // Set after the press, when attack is already fixed at 120. The hit still reads 120 + 7 = 127,
    // so the bonus is added when the hit record is built, and the step's factor does not apply to
    // it.
    w.hero->bonusAttack = 7;
    DamageAttack hit = w.hero->GetDamageAttack(1000);  // the hero ignores the argument
    EXPECT_FLOAT_EQ(hit.damage, 127);
    EXPECT_TRUE(hit.canHurt);
}

TEST(PlayerSkill, GatedByOtherActionsAndCooldownInGameTime) {
    HeroWorld w;
    w.Tap("Attack");
    w.Tap("Skill1");  // refused while a combo step runs
    EXPECT_FALSE(w.hero->isSkill);
    // Lets the combo step run out, so the next tap meets a hero free to act.
    w.Seconds(1.0f);

    w.Tap("Skill1");
    ASSERT_TRUE(w.hero->isSkill);
    EXPECT_EQ(w.Playing(), "blade");
    EXPECT_FLOAT_EQ(w.hero->attackMagic, 230);  // 200 + 10 × upgrade level 3
    // Read from the hero rather than from the clock here, because the tap has already stepped past
    // the frame in which the skill began.
    const float usedAt = w.hero->listSkillHero[0].usedTime;
    w.Tap("Attack");  // refused while the skill runs
    // The single entry is the attack from the start of the test; the tap during the skill added
    // none.
    EXPECT_TRUE(CombosStarted(*w.hero).size() == 1);
    EXPECT_TRUE(w.hero->isSkill);

    w.Seconds(1.0f);
    ASSERT_FALSE(w.hero->isSkill);
    // Try every frame: the skill comes back on the first frame strictly past
    // its cooldown, and slow motion stretches the wait.
    Time::SetTimeScale(0.5f);
    // Holds the game time of the latest attempt, so after the loop it is the time of the one that
    // succeeded.
    float before = 0;
    while (!w.hero->isSkill) {
        before = Time::GameTime();
        w.hero->UseSkill(0);
        if (!w.hero->isSkill) w.Step(1);
    }
    EXPECT_GT(before, usedAt + 5.0f);
    // At half speed a frame adds 0.5 / 60 s of game time, so the attempt before the successful one
    // was made at this earlier time. It must still lie within the 5 s cooldown, which proves the
    // skill came back on the first possible frame. The 1e-4 absorbs float rounding.
    EXPECT_LE(before - 0.5f / 60.0f, usedAt + 5.0f + 1e-4f);
}

TEST(PlayerSkill, BadIndexOrMissingAnimationStartsNothing) {
    HeroWorld w;
    for (int index : {-1, 2, 3, 7}) {
        // The list is read for index 2 alone, since an index such as -1 must not be used to look
        // into it. Index 2 has an entry, so its refusal must come from something other than the
        // range.
        const float used = index == 2 ? w.hero->listSkillHero[2].usedTime : 0;
        w.hero->UseSkill(index);
        EXPECT_FALSE(w.hero->isSkill) << index;
        if (index == 2) {
            EXPECT_FLOAT_EQ(w.hero->listSkillHero[2].usedTime, used);  // cooldown not spent
        }
    }
}

TEST(PlayerSkill, LoopingSkillRunsItsTimeAndCarriesItsEffects) {
    HeroWorld w;
    w.Tap("Skill2");
    ASSERT_TRUE(w.hero->isSkill);
    EXPECT_TRUE(w.hero->isSkillLoop);
    EXPECT_TRUE(w.hero->isCantMoveAttack);  // this skill lets the hero walk
    DamageAttack hit = w.hero->GetDamageAttack(0);
    EXPECT_FLOAT_EQ(hit.damage, 60);  // 50 + 5 × 2
    EXPECT_TRUE(hit.isShock);
    EXPECT_FLOAT_EQ(hit.timeShock, 0.7f);
    // 0.8 s is more than two runs of the animation but less than the skill's 1 s, so a skill that
    // ended with its first run would fail here. The next wait takes the total to 1.4 s, past the
    // end.
    w.Seconds(0.8f);
    EXPECT_TRUE(w.hero->isSkill);  // the 0.3 s animation repeats for 1 s
    w.Seconds(0.6f);
    EXPECT_FALSE(w.hero->isSkill);
    EXPECT_FALSE(w.hero->isSkillLoop);
}

TEST(PlayerSkill, SkillStartsTheButtonCooldown) {
    HeroWorld w;
    ButtonCooldown& button = *w.controls->btnSkills[0];
    VirtualButtons::Press("Skill1");
    // A single frame, since the text shows tenths of a second and a longer wait would let it fall
    // below 5.0.
    w.Step(1);
    EXPECT_TRUE(button.isCoolDown());
    EXPECT_EQ(button.countdownText, "5.0");
}

TEST(PlayerHurt, HitsAreIgnoredWhenHarmlessDuringSkillsOrDead) {
    HeroWorld w;
    const float full = w.hero->hp;
    ASSERT_GT(full, 0);
    DamageAttack harmless;
    harmless.damage = 50;
    w.hero->TakeDamage(harmless);
    EXPECT_FLOAT_EQ(w.hero->currentHP, full);

    DamageAttack hit = harmless;
    hit.canHurt = true;
    // The same hit is sent during the skill and again after it, so the skill is what makes the
    // difference between no loss and a loss of 50.
    w.Tap("Skill1");
    ASSERT_TRUE(w.hero->isSkill);
    w.hero->TakeDamage(hit);
    EXPECT_FLOAT_EQ(w.hero->currentHP, full);
    w.Seconds(1.0f);

    w.hero->TakeDamage(hit);
    EXPECT_FLOAT_EQ(w.hero->currentHP, full - 50);
    EXPECT_EQ(w.hud->txtHp->text(), UIGamePlay::FormatGeneral(full - 50));
}

TEST(PlayerHurt, FlashesAndRestartsTheFlashOnANewHit) {
    HeroWorld w;
    // A reference, so each check reads the skeleton's colour at that moment and not a copy taken
    // before the hit.
    const Color& tint = w.hero->ani->skeleton()->color;
    DamageAttack hit;
    hit.canHurt = true;
    hit.damage = 10;
    w.hero->TakeDamage(hit);
    EXPECT_EQ(tint, w.hero->shader[0]);
    w.Seconds(0.1f);
    DamageAttack again = hit;
    w.hero->TakeDamage(again);
    w.Seconds(0.12f);  // 0.22 s after the first hit, 0.12 s after the second
    // This proves the restart. The flash is over 0.22 s after a hit, as the last check shows for
    // the second one, so at this point the first hit's flash alone would already have ended.
    EXPECT_EQ(tint, w.hero->shader[0]);
    w.Seconds(0.1f);
    EXPECT_EQ(tint, w.hero->shader[1]);
}

TEST(PlayerHurt, DeathLeadsToGameOverAndEveryOtherDeathShowsAnAdvert) {
    HeroWorld w;
    int adverts = 0;
    AdsHooks::isAndroid = [] { return true; };
    AdsHooks::isInterstitialReady = [] { return true; };
    AdsHooks::showInterstitial = [&](std::function<void()> closed) {
        ++adverts;
        // Reports the advert as closed at once, so the wait for game over does not depend on a
        // real one.
        closed();
    };
    for (int death = 1; death <= 2; ++death) {
        DamageAttack hit;
        hit.canHurt = true;
        hit.damage = 1e9f;
        w.hero->TakeDamage(hit);
        ASSERT_TRUE(w.hero->isDead);
        EXPECT_FLOAT_EQ(w.hero->currentHP, 0);
        EXPECT_EQ(w.Playing(), "die");
        // Game over must not come in the same call as the lethal hit; it follows while frames are
        // stepped.
        EXPECT_EQ(w.gameOvers, death - 1);
        w.StepUntil([&] { return w.gameOvers == death; }, 2000);
        EXPECT_EQ(w.gameOvers, death);
        EXPECT_EQ(adverts, 1);  // shown at the first death only

        // Back to normal speed before the respawn, so that a scale left over from the death cannot
        // stretch the entrance beyond the second stepped below.
        Time::SetTimeScale(1.0f);
        w.hero->ReSpawn();
        EXPECT_FALSE(w.hero->isDead);
        EXPECT_FLOAT_EQ(w.hero->currentHP, w.hero->hp);
        EXPECT_EQ(w.Playing(), "start");
        w.Seconds(1.0f);
    }
}

TEST(PlayerMove, WalksTurnsAndFreezesWhileAttacking) {
    HeroWorld w;
    Transform& t = w.heroObject->transform();
    const float x0 = t.position().x;
    VirtualButtons::Press("MoveLeft");
    VirtualButtons::Press("MoveRight");
    w.Seconds(0.5f);
    EXPECT_GT(t.position().x, x0 + 1.0f);  // both held: right wins
    EXPECT_EQ(w.Playing(), "run");
    VirtualButtons::Release("MoveRight");
    w.Seconds(0.5f);
    EXPECT_TRUE(w.hero->isFlipChar);
    EXPECT_LT(t.position().x, x0 + 1.0f);

    // MoveLeft is still held here. Without the freeze the hero would go on walking left, so the
    // unchanged position really tests the combo step.
    w.Tap("Attack", 1);
    const float x1 = t.position().x;
    w.Seconds(0.3f);
    EXPECT_FLOAT_EQ(t.position().x, x1);  // a combo step holds the hero in place
    VirtualButtons::Release("MoveLeft");
    w.Seconds(1.0f);
    EXPECT_EQ(w.Playing(), "idle");
}

TEST(PlayerMove, AfterARespawnRightWalksRightWhicheverWayTheHeroFell) {
    HeroWorld w;
    VirtualButtons::Press("MoveLeft");
    w.Seconds(0.3f);
    // Released before the lethal hit, so what remains of the walk is the facing and not a held
    // button.
    VirtualButtons::Release("MoveLeft");
    ASSERT_TRUE(w.hero->isFlipChar);
    DamageAttack lethal;
    lethal.canHurt = true;
    lethal.damage = 1e9f;
    w.hero->TakeDamage(lethal);
    w.StepUntil([&] { return w.gameOvers == 1; }, 2000);
    Time::SetTimeScale(1.0f);
    w.hero->ReSpawn();
    w.Seconds(1.0f);  // the entrance
    // Taken after the entrance, so the distance measured is walking alone.
    const float x0 = w.heroObject->transform().position().x;
    VirtualButtons::Press("MoveRight");
    w.Seconds(0.5f);
    VirtualButtons::Release("MoveRight");
    EXPECT_GT(w.heroObject->transform().position().x, x0 + 0.5f);
    EXPECT_FALSE(w.hero->isFlipChar);
}

TEST(PlayerMove, EntrancePlaysBeforeInputMovesTheHero) {
    HeroWorld w;
    w.hero->StartAppear();
    // Held from before the first frame and not pressed again. The hero stands still at 0.3 s and
    // has moved by 0.8 s, so input held through the entrance takes effect once it ends.
    VirtualButtons::Press("MoveRight");
    const float x0 = w.heroObject->transform().position().x;
    w.Seconds(0.3f);
    EXPECT_EQ(w.Playing(), "start");
    EXPECT_FLOAT_EQ(w.heroObject->transform().position().x, x0);
    w.Seconds(0.5f);
    EXPECT_GT(w.heroObject->transform().position().x, x0);
}

TEST(PlayerExperience, GainsSeveralLevelsAtOnceAndSavesThem) {
    HeroWorld w;
    int quests = 0;
    QuestInfo lastQuest;
    GameObject* listener = w.engine.scene().CreateObject("quests");
    // A plain Behaviour is enough here: it owns the quest listener and also acts as the sender of
    // the LevelUp event.
    auto* probe = listener->AddComponent<Behaviour>();
    RegisterListener(probe, EventID::Quest, [&](const std::any& p) {
        ++quests;
        // any_cast throws if the event carries something other than a QuestInfo, so a changed
        // payload type fails the test.
        lastQuest = std::any_cast<QuestInfo>(p);
    });

    w.hero->AddEXP(20);
    EXPECT_EQ(w.hero->level, 1);
    EXPECT_FLOAT_EQ(w.hero->exp, 20);
    EXPECT_EQ(w.hud->txtExp->text(), "20 / 52");

    DamageAttack hit;
    hit.canHurt = true;
    hit.damage = 100;
    // The hero must be below full health before levelling, or the later check that health equals
    // the maximum would prove nothing about a refill.
    w.hero->TakeDamage(hit);
    const float hpBefore = w.hero->hp;
    w.hero->listSkillHero[0].usedTime = Time::GameTime();  // on cooldown

    // Level 1 needs 52 and level 2 needs 108: 20 + 150 leaves 10 at level 3.
    PostEvent(probe, EventID::LevelUp, std::any(150.0f));
    EXPECT_EQ(w.hero->level, 3);
    EXPECT_FLOAT_EQ(w.hero->exp, 10);
    EXPECT_FLOAT_EQ(w.hero->nextExp, GameManager::GetNextExp(3));
    EXPECT_GT(w.hero->hp, hpBefore);
    EXPECT_FLOAT_EQ(w.hero->currentHP, w.hero->hp);
    EXPECT_LT(w.hero->listSkillHero[0].usedTime, 0);  // ready again
    EXPECT_EQ(w.hud->txtLevel->text(), "Lv. 3");
    // Two levels are gained at once, but a single quest event is posted, and it carries the level
    // reached, 3.
    EXPECT_EQ(quests, 1);
    EXPECT_EQ(lastQuest.typeQuest, TypeQuest::HeroLevelUp);
    EXPECT_EQ(lastQuest.value, 3);

    // Read back from the file, so the check covers what was stored and not just the hero's fields.
    HeroInfo2 saved;
    Utils::LoadGameData("DataHeroTest.json", saved);
    EXPECT_EQ(saved.currentLevel, 3);
    EXPECT_FLOAT_EQ(saved.exp, 10);
}

TEST(PlayerExperience, TopLevelIsKeptAndFurtherExperienceDiscarded) {
    // Level 2 needs 108, so 100 + 500 would leave 492 after the step to level 3. As 3 is the top
    // level, the rest is dropped and exp reads 0.
    HeroWorld w(/*maxLevel=*/3, /*savedLevel=*/2, /*savedExp=*/100);
    w.hero->AddEXP(500);
    EXPECT_EQ(w.hero->level, 3);
    EXPECT_FLOAT_EQ(w.hero->exp, 0);
    w.hero->AddEXP(10);
    EXPECT_FLOAT_EQ(w.hero->exp, 0);
    HeroInfo2 saved;
    Utils::LoadGameData("DataHeroTest.json", saved);
    EXPECT_EQ(saved.currentLevel, 3);
}

}  // namespace
}  // namespace gb
