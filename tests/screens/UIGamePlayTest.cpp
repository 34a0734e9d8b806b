#include <gtest/gtest.h>

#include <cmath>

#include "heroes/HeroFixture.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gb {
namespace {

using test::HeroWorld;

TEST(UIGamePlay, BarsAndTextsShowTheNumbers) {
    HeroWorld w;
    UIGamePlay& hud = *w.hud;
    hud.UpdateHp(250.5f, 1000);
    EXPECT_FLOAT_EQ(hud.imgHp->fillAmount, 0.2505f);
    EXPECT_EQ(hud.txtHp->text(), "251");  // rounded up: a standing hero never reads 0
    EXPECT_EQ(hud.txtHpMax->text(), "/ 1000 Hp");
    hud.UpdateHp(0.2f, 1542.44f);
    EXPECT_EQ(hud.txtHp->text(), "1");
    EXPECT_EQ(hud.txtHpMax->text(), "/ 1542 Hp");
    // Full health with a fractional maximum reads full, never one above it.
    for (float max : {3084.4f, 1763.49f, 99.5f}) {
        hud.UpdateHp(max, max);
        const std::string whole = UIGamePlay::FormatGeneral(std::round(max));
        EXPECT_EQ(hud.txtHp->text(), whole) << max;
        EXPECT_EQ(hud.txtHpMax->text(), "/ " + whole + " Hp") << max;
    }
    // The two halves of "812 / 1134 Hp" keep a space between them: the
    // language files' texts are trimmed, so the layout holds it.
    const Rect current = hud.txtHp->GetComponent<UiRect>()->CanvasBounds();
    const Rect maximum = hud.txtHpMax->GetComponent<UiRect>()->CanvasBounds();
    EXPECT_GE(maximum.x - current.xMax(), 6.0f);
    hud.UpdateExp(20.7f, 52);
    EXPECT_FLOAT_EQ(hud.imgExp->fillAmount, 20.7f / 52.0f);
    EXPECT_EQ(hud.txtExp->text(), "20 / 52");
    hud.UpdateLevel(7);
    EXPECT_EQ(hud.txtLevel->text(), "Lv. 7");
    hud.UpdateHero("portrait", "Tester");
    EXPECT_EQ(hud.imgHero->spriteName(), "portrait");
    EXPECT_EQ(hud.txtHero->text(), "Tester");
    hud.UpdateHp(5, 0);  // an empty hero shows an empty bar, not a division by zero
    EXPECT_FLOAT_EQ(hud.imgHp->fillAmount, 0.0f);
}

TEST(UIGamePlay, DamageNumbersPickTemplateByAmountRiseAndReturnToThePool) {
    struct Case {
        float value;
        const char* templateName;
        const char* text;
        bool punches;
    };
    const Case cases[] = {
        {300.0f, FloatingText::kLoseHpTemplate, "-300", false},  // exactly 300 is an ordinary number
        {450.25f, FloatingText::kCritTemplate, "-450", true},
        {12.6f, FloatingText::kLoseHpTemplate, "-13", false},
    };
    for (const Case& c : cases) {
        HeroWorld w;
        const ObjectTemplate* source = ObjectTemplate::Find(c.templateName);
        const size_t before = ObjectPool::Get().ActiveCount(source);
        w.hud->EffectLoseHp(c.value, {4.0f, 1.0f, 0.0f});
        ASSERT_EQ(ObjectPool::Get().ActiveCount(source), before + 1) << c.value;

        GameObject* number = w.engine.scene().Find(c.templateName);
        ASSERT_NE(number, nullptr);
        FloatingText* label = number->GetComponent<FloatingText>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, c.text);
        Transform& t = label->gameObject().transform();
        const glm::vec3 start = t.position();
        EXPECT_TRUE(start.x == 4.0f || start.x == 3.0f);
        EXPECT_FLOAT_EQ(start.z, UIGamePlay::kTextDepth);

        w.Seconds(0.2f);
        EXPECT_EQ(t.localScale.x != 1.0f, c.punches) << c.value;
        EXPECT_GT(t.position().y, start.y);
        w.Seconds(1.6f);
        EXPECT_EQ(ObjectPool::Get().ActiveCount(source), before);
        EXPECT_GE(t.position().y, start.y + UIGamePlay::kRiseMin - 1e-4f);
        EXPECT_LE(t.position().y, start.y + UIGamePlay::kRiseMax + 1e-4f);
    }
}

// Several hits on one victim at once used to pile into "-242242"; they now
// add up in one number, a later hit starts a line above, hits the hero takes
// are drawn in another colour, and every number fades before it goes.
TEST(UIGamePlay, DamageNumbersStackSpreadAndShowWhoWasHit) {
    HeroWorld w;
    const ObjectTemplate* normal = ObjectTemplate::Find(FloatingText::kLoseHpTemplate);
    const size_t before = ObjectPool::Get().ActiveCount(normal);
    auto newest = [&] {
        FloatingText* last = nullptr;
        for (Behaviour* b : w.engine.scene().behaviours())
            if (auto* t = dynamic_cast<FloatingText*>(b); t && t->gameObject().activeSelf() && (!last || t->age < last->age))
                last = t;
        return last;
    };
    for (int i = 0; i < 3; ++i) {
        w.hud->EffectLoseHp(121.0f, {4.0f, 1.0f, 0.0f});
        w.Step(2);
    }
    EXPECT_EQ(ObjectPool::Get().ActiveCount(normal), before + 1);
    FloatingText* first = newest();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "-363");
    const float firstStart = first->gameObject().transform().position().y;

    w.Seconds(UIGamePlay::kStackSeconds + 0.05f);
    w.hud->EffectLoseHp(35.0f, {4.0f, 1.0f, 0.0f});
    w.Step(1);
    EXPECT_EQ(ObjectPool::Get().ActiveCount(normal), before + 2);
    FloatingText* second = newest();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->text, "-35");
    EXPECT_GE(second->gameObject().transform().position().y, 1.0f + UIGamePlay::kLineHeight - 1e-4f);
    EXPECT_GT(second->gameObject().transform().position().y, firstStart);

    w.Step(1);
    w.hud->EffectLoseHp(35.0f, {-3.0f, 1.0f, 0.0f}, true);
    FloatingText* taken = newest();
    ASSERT_NE(taken, second);
    EXPECT_NE(taken->style.color, second->style.color);
    EXPECT_NE(FloatingText::ColorFor(true, true), FloatingText::ColorFor(true, false));

    EXPECT_FLOAT_EQ(taken->Opacity(), 1.0f);
    w.Seconds(w.hud->timeMoveText * 0.9f);
    EXPECT_GT(taken->Opacity(), 0.0f);
    EXPECT_LT(taken->Opacity(), 0.5f);
}

TEST(UIGamePlay, HeroHitShowsItsNumberAboveTheSkeleton) {
    HeroWorld w;
    DamageAttack hit;
    hit.canHurt = true;
    hit.damage = 40;
    hit.isCrit = true;
    hit.crit = 10;  // 400 after the critical step: the large template
    w.hero->TakeDamage(hit);
    EXPECT_EQ(ObjectPool::Get().ActiveCount(ObjectTemplate::Find(FloatingText::kCritTemplate)), 1u);
}

}  // namespace
}  // namespace gb
