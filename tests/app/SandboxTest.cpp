#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "enemies/EnemyBoom.h"
#include "heroes/ButtonCooldown.h"
#include "heroes/InputControl.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/UIGamePlay.h"
#include "app/SandboxWorld.h"
#include "heroes/ButtonCooldown.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace gb {
namespace {

using test::SandboxWorld;

// Nothing here presses a button: the 45 seconds must be long enough for the bot to reach a dummy,
// tap attacks and use all four skills.
TEST(Sandbox, BotWalksUpCombosAndUsesEverySkillThroughTheButtons) {
    SandboxWorld w(true);
    ASSERT_NE(w.sandbox.hero, nullptr) << w.error;
    ASSERT_NE(w.sandbox.bot, nullptr);
    w.Seconds(45.0f);

    const SandboxController& yard = *w.sandbox.controller;
    EXPECT_EQ(yard.SkillsUsedCount(), 4);
    EXPECT_GT(yard.DamageDealt(), 0.0f);
    EXPECT_GT(w.sandbox.bot->attackTaps(), 10);
    // The first dummy stands to the hero's right: it has been walked up to and hit.
    EXPECT_GT(w.sandbox.dummies[0]->hitsTaken, 0);
    // Combo hits are percentages of the hero's attack, so at least a few landed.
    EXPECT_GE(yard.DamageDealt(), w.sandbox.hero->attackStart);

    // The HUD follows the hero: numbers, and the wipe of a skill cooling down.
    const UIGamePlay& hud = *w.sandbox.game.hud;
    EXPECT_NE(hud.txtHpMax->text().find(" Hp"), std::string::npos) << hud.txtHpMax->text();
    EXPECT_EQ(hud.txtLevel->text().rfind("Lv. ", 0), 0u) << hud.txtLevel->text();
    // The buttons are counted from 0, so index 3 is the fourth skill.
    ButtonCooldown& skill4 = *w.sandbox.game.inputControl->btnSkills[3];
    // The skill may be ready at the moment the 45 seconds end, so this waits up to 1800 frames, 30
    // seconds, for its next cooldown.
    w.StepUntil([&] { return skill4.isCoolDown(); }, 60 * 30);
    ASSERT_TRUE(skill4.isCoolDown());
    // Lets the HUD catch up with the cooldown before its image and text are read.
    w.Step(2);
    EXPECT_TRUE(skill4.imgCoolDown->enabled());
    EXPECT_LT(skill4.imgCoolDown->fillAmount, 1.0f);
    EXPECT_FALSE(skill4.txtTimeCoolDown->text().empty());
}

TEST(Sandbox, WithoutTheBotNothingPlaysAndNothingIsSaved) {
    SandboxWorld w(false);
    ASSERT_NE(w.sandbox.hero, nullptr) << w.error;
    EXPECT_EQ(w.sandbox.bot, nullptr);
    // Long enough for the hero's opening to be over, so Playing() holds and the zeros below come
    // from a yard that is really running.
    w.Seconds(6.0f);
    EXPECT_TRUE(w.Playing());
    EXPECT_EQ(w.sandbox.controller->SkillsUsedCount(), 0);
    EXPECT_EQ(w.sandbox.controller->ActiveSkill(), 0);
    EXPECT_EQ(w.sandbox.controller->DamageDealt(), 0.0f);

    // A player's tap of "Skill2" counts as that skill used.
    VirtualButtons::Press("Skill2");
    // Frames must pass between press and release, or the game would have no frame in which to see
    // the button held.
    w.Step(2);
    VirtualButtons::Release("Skill2");
    w.Step(2);
    // skillsUsed() is indexed from 0, while ActiveSkill() counts from 1 and keeps 0 for no skill.
    // "Skill2" is therefore index 1 here and 2 below.
    EXPECT_TRUE(w.sandbox.controller->skillsUsed()[1]);
    EXPECT_EQ(w.sandbox.controller->SkillsUsedCount(), 1);
    ASSERT_TRUE(w.sandbox.hero->isSkill);
    EXPECT_EQ(w.sandbox.controller->ActiveSkill(), 2) << "the summary names the skill under way";
    // Ends the skill by hand, which spares the test from playing the animation out. ActiveSkill()
    // is asked again with no step in between, so it must follow the hero's flag directly.
    w.sandbox.hero->isSkill = false;
    EXPECT_EQ(w.sandbox.controller->ActiveSkill(), 0) << "and none once the hero is out of it";
}

// A lit bomber can no longer be hurt, so the bot walks out of its blast,
// whichever side it burns on, and pays no heed to one burning far away.
TEST(Sandbox, BotStepsAwayFromALitBomber) {
    SandboxWorld w(true);
    ASSERT_NE(w.sandbox.hero, nullptr) << w.error;
    // The bot can only be judged once the hero has finished appearing and the level is being
    // played.
    w.StepUntil([&] { return w.Playing() && !w.sandbox.hero->isAppearing(); }, 600);
    GameObject* fuse = w.scene().CreateObject("bomber");
    auto* bomber = fuse->AddComponent<EnemyBoom>();
    bomber->typeCharacter = TypeCharacter::Enemy;

    // Right, left, then out of reach. The one bomber is moved for each pass and stays lit.
    for (float side : {1.0f, -1.0f, 4.0f}) {
        SCOPED_TRACE("bomber at " + std::to_string(side) + " from the hero");
        // Read again on each pass, because the hero has walked since the last one.
        const float start = w.sandbox.hero->transform().position().x;
        fuse->transform().localPosition = {start + side, 0.0f, 0.0f};
        // Dead but held in place is how the test sets up a bomber whose fuse is burning.
        bomber->isDead = true;
        bomber->cantMove = true;
        w.Seconds(1.0f);
        const float moved = w.sandbox.hero->transform().position().x - start;
        // For the far bomber only the search is checked and not the movement, since the hero may
        // still walk for other reasons.
        if (std::fabs(side) > 2.5f) {
            EXPECT_EQ(w.sandbox.bot->FindLitBomber(), nullptr);
        } else {
            // The product is negative when the hero moves away, on either side. With the bomber at
            // -1, moving by 0.8 gives -0.8, which passes; moving towards it gives a positive
            // number.
            EXPECT_LT(moved * side, -0.5f) << "moved " << moved;
        }
    }
}

// Covers both ways of setting a dummy's health: a multiple of the hero's attack, or the level
// formula when that multiple is 0.
TEST(Sandbox, DummiesTakeTheTunedNumberOfHeroHitsOrTheLevelFormula) {
    struct Case {
        float hpPerHeroAttack;
        bool scalesWithHero;
    };
    for (const Case c : {Case{10.0f, true}, Case{0.0f, false}}) {
        SandboxTuning tuning;
        tuning.dummyX = {1.0f, -3.0f};
        tuning.dummy.hpPerHeroAttack = c.hpPerHeroAttack;
        tuning.dummy.respawnSeconds = 0.25f;
        SandboxWorld w(false, HeroType::Titan, &tuning);
        ASSERT_NE(w.sandbox.hero, nullptr) << w.error;
        ASSERT_EQ(w.sandbox.dummies.size(), 2u);
        // With no attack the wanted health of the first case would be 0, and the comparison would
        // prove nothing.
        ASSERT_GT(w.sandbox.hero->attackStart, 0.0f);
        w.Step(2);
        // In the first case a hero with an attack of 50 would give dummies of 500 health.
        const float want = c.scalesWithHero ? c.hpPerHeroAttack * w.sandbox.hero->attackStart
                                            : GameManager::GetHp(tuning.dummy.level, tuning.dummy.hpStart);
        for (TrainingDummy* d : w.sandbox.dummies) {
            EXPECT_FLOAT_EQ(d->hp, want) << c.hpPerHeroAttack;
            EXPECT_FLOAT_EQ(d->currentHP, want) << c.hpPerHeroAttack;
            EXPECT_FLOAT_EQ(d->respawnSeconds, 0.25f);
        }
        // Beaten, it gets up with that health again.
        TrainingDummy& d = *w.sandbox.dummies[1];
        DamageAttack finisher;
        // Exactly the full health, so one blow is enough to beat it.
        finisher.damage = want;
        finisher.canHurt = true;
        d.TakeDamage(finisher);
        ASSERT_TRUE(d.isDead);
        // Leaves room for the time spent lying down as well as the short 0.25 second respawn wait.
        w.Seconds(3.0f);
        EXPECT_FALSE(d.isDead);
        EXPECT_FLOAT_EQ(d.currentHP, want);
        // It must also stand again where the tuning put it, at the second entry of dummyX.
        EXPECT_NEAR(d.transform().position().x, -3.0f, 0.05f);
    }
}

TEST(Sandbox, SummaryLineHasTheStandardKeysThenTheSandboxOnes) {
    SandboxWorld w(true, HeroType::Archer);
    ASSERT_NE(w.sandbox.hero, nullptr) << w.error;
    w.Seconds(3.0f);
    const std::string line = w.sandbox.Summary().ToJsonLine();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // ordered_json keeps the keys as written; the plain json type would sort them and hide a
    // change of order.
    const auto j = nlohmann::ordered_json::parse(line);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> want{"result", "level", "hero", "gameSeconds", "frames", "kills",
                                        "coinsCollected", "itemsCollected", "skillsUsed", "damageDealt", "skillActive"};
    EXPECT_EQ(keys, want) << line;
    EXPECT_EQ(j["result"], "timeout");
    EXPECT_EQ(j["level"], 0);
    EXPECT_EQ(j["hero"], "Archer");
    EXPECT_NEAR(j["gameSeconds"].get<double>(), 3.0, 0.05);
    // The frame count in the summary is the engine's own, so the two must agree exactly.
    EXPECT_EQ(j["frames"].get<uint64_t>(), Time::FrameCount());
    EXPECT_TRUE(j["damageDealt"].is_number_integer());
}

// A hero that cannot be built must leave `hero` null and an error naming it, with the yard still
// able to run.
TEST(Sandbox, MissingHeroTemplateIsReportedNotCrashed) {
    testing_support::HeadlessWorld w;
    SandboxDef def;
    def.hero = HeroType::Titan;
    std::string error;
    // A template whose factory fails, standing for a hero that cannot be built.
    ObjectTemplate::Register("SandboxTestHero", [](Scene&) -> GameObject* { return nullptr; });
    // SandboxWorld registers its own hero under this same name each time it is built.
    def.heroTemplate = ObjectTemplate::Find("SandboxTestHero");
    Sandbox s = Sandbox::Build(w.scene(), def, &error);
    EXPECT_EQ(s.hero, nullptr);
    EXPECT_NE(error.find("Titan"), std::string::npos) << error;
    // The yard itself still stands.
    EXPECT_EQ(s.dummies.size(), SandboxTuning::Load().dummyX.size());
    w.Step(10);
    // The same tidying SandboxWorld does in its destructor: objects go first, then the shared
    // sprites that later tests expect to be empty.
    w.scene().DestroyAll();
    SpriteLibrary::Get().Clear();
}

// For a refused command line, the error must contain the case's `mentions` text, so that the
// player learns which argument was at fault.
TEST(SandboxCommandLine, ModesHeroesAndFlags) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--sandbox", "--hero", "Vanguard", "--autoplay", "--headless", "--summary"}, true, ""},
        {{"--sandbox"}, true, ""},
        {{"--sandbox", "--hero", "vanguard"}, false, "vanguard"},
        {{"--sandbox", "--hero"}, false, "--hero"},
        {{"--hero", "Titan"}, false, "--sandbox"},
        // Without a mode the bot plays the levels the menus start.
        {{"--autoplay"}, true, ""},
        {{"--gallery", "--autoplay"}, false, "--autoplay"},
        {{"--sandbox", "--gallery"}, false, "--gallery"},
    };
    for (const Case& c : cases) {
        // Parse expects the program's name in front, as main receives it.
        std::vector<char*> argv{const_cast<char*>("gatebreak")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        CommandLine cl;
        std::string error;
        EXPECT_EQ(cl.Parse(static_cast<int>(argv.size()), argv.data(), &error), c.ok) << c.args[0] << " " << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        }
    }
    CommandLine cl;
    const char* argv[] = {"gatebreak", "--sandbox", "--hero", "Blaster", "--autoplay", "--summary"};
    // A null error pointer must be accepted, at least when the arguments are good.
    ASSERT_TRUE(cl.Parse(6, const_cast<char**>(argv), nullptr));
    EXPECT_TRUE(cl.sandbox && cl.autoplay && cl.summary);
    EXPECT_EQ(HeroTypeFromName(cl.hero), HeroType::Blaster);
}

}  // namespace
}  // namespace gb
