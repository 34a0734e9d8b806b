/*
 * Checks how attributes turn a base value and attached bonuses into a stored final value. Bonuses
 * are attached by pointer and stay owned by the test, so changing one afterwards does not by
 * itself refresh the stored result. Plain attributes, percent attributes and stacking bonuses each
 * follow their own sum, and the expected numbers are worked from those sums.
 */
#include <gtest/gtest.h>

#include "combat/Attribute.h"
#include "combat/CountDownStackRawBonus.h"
#include "combat/CriticalRate.h"
#include "combat/PercentDependantAttribute.h"

namespace gb {
namespace {

TEST(AttributeTest, RawThenFinalBonusesInTheWorkedExample) {
    Attribute attack(100.0f, 0.0f);
    EXPECT_FLOAT_EQ(attack.FinalValue(), 100.0f);

    RawBonus flat(10.0f, 0.1f);
    RawBonus percent(0.0f, 0.2f);
    FinalBonus last(5.0f, 0.5f);
    attack.AddRawBonus(&flat);
    attack.AddRawBonus(&percent);
    // Flat parts are added before the summed percentages apply: (100 + 10 + 0) * (1 + 0.1 + 0.2) =
    // 143.
    EXPECT_FLOAT_EQ(attack.FinalValue(), 143.0f);
    attack.AddFinalBonus(&last);
    // A final bonus scales first and adds its flat part last: 143 * 1.5 + 5 = 219.5. Adding before
    // scaling would give 222.
    EXPECT_FLOAT_EQ(attack.FinalValue(), 219.5f);

    attack.RemoveFinalBonus(&last);
    attack.RemoveRawBonus(&percent);
    EXPECT_FLOAT_EQ(attack.FinalValue(), 1.1f * 110.0f);
    attack.SetBaseValue(200.0f);
    EXPECT_FLOAT_EQ(attack.FinalValue(), 1.1f * 210.0f);
}

TEST(AttributeTest, TheSameBonusCountsOncePerAddAndRemovesOneAtATime) {
    Attribute attr(10.0f, 0.0f);
    RawBonus bonus(5.0f, 0.0f);
    attr.AddRawBonus(&bonus);
    attr.AddRawBonus(&bonus);
    EXPECT_FLOAT_EQ(attr.FinalValue(), 20.0f);
    attr.RemoveRawBonus(&bonus);
    EXPECT_FLOAT_EQ(attr.FinalValue(), 15.0f);
    EXPECT_TRUE(attr.IsContain(&bonus));
    attr.RemoveRawBonus(&bonus);
    EXPECT_FALSE(attr.IsContain(&bonus));
}

TEST(AttributeTest, ValueIsOnlyRecomputedByCalculation) {
    Attribute attr(10.0f, 0.0f);
    RawBonus member(5.0f, 0.0f);
    RawBonus stranger(1.0f, 0.0f);
    attr.AddRawBonus(&member);
    ASSERT_FLOAT_EQ(attr.FinalValue(), 15.0f);

    // A bonus changed behind the attribute's back shows only after a recalculation.
    member.SetBaseValue(50.0f);
    // Neither a new multiplier nor removing a bonus that was never attached, null included,
    // triggers a recalculation, so the 15 stands.
    attr.SetMultiplier(3.0f);
    attr.RemoveRawBonus(&stranger);
    attr.RemoveFinalBonus(nullptr);
    EXPECT_FLOAT_EQ(attr.FinalValue(), 15.0f);
    attr.CalculateValue();
    // 10 + 50 = 60: the changed bonus now counts, while the attribute's own multiplier of 3 has no
    // part in the result.
    EXPECT_FLOAT_EQ(attr.FinalValue(), 60.0f);

    // A timed bonus only remembers its timer; nothing takes it off.
    member.StartTimer(&attr, 0.5f);
    EXPECT_TRUE(attr.IsContain(&member));
    EXPECT_EQ(member.parent(), &attr);
}

TEST(AttributeTest, PercentAttributeSumsRawBonusesAndIgnoresFinalOnes) {
    PercentDependantAttribute rate(0.1f, 0.0f);
    // Nothing has been calculated yet, so this reads 0 and not the base of 0.1. Adding a final
    // bonus brings the first calculation, even though the bonus itself is ignored.
    EXPECT_FLOAT_EQ(rate.FinalValue(), 0.0f);

    RawBonus raw(0.05f, 0.02f);
    FinalBonus ignored(100.0f, 1.0f);
    rate.AddFinalBonus(&ignored);
    EXPECT_FLOAT_EQ(rate.FinalValue(), 0.1f);
    rate.AddRawBonus(&raw);
    EXPECT_FLOAT_EQ(rate.BaseValue(), 0.15f);
    EXPECT_FLOAT_EQ(rate.Multiplier(), 0.02f);
    // The multiplier is added here, not applied as a factor: (0.1 + 0.05) + 0.02 = 0.17.
    EXPECT_FLOAT_EQ(rate.FinalValue(), 0.17f);

    rate.SetMultiplier(0.5f);
    EXPECT_FLOAT_EQ(rate.FinalValue(), 0.17f);
    rate.CalculateValue();
    // The new multiplier joins the raw bonus's share, 0.5 + 0.02 = 0.52. Calculating once more
    // further down gives 0.67 again, so bonuses do not pile up between calculations.
    EXPECT_FLOAT_EQ(rate.FinalValue(), 0.15f + 0.52f);

    // The related attributes are bookkeeping only.
    Attribute other(1000.0f, 0.0f);
    rate.AddAttribute(&other);
    rate.AddAttribute(&other);
    rate.RemoveAttribute(&other);
    rate.CalculateValue();
    EXPECT_EQ(rate.otherAttributes().size(), 1u);
    EXPECT_FLOAT_EQ(rate.FinalValue(), 0.67f);
}

TEST(AttributeTest, CountDownStackGrowsToItsLimitAndResets) {
    CriticalRate crit(0.1f, 0.0f);
    EXPECT_FLOAT_EQ(crit.FinalValue(), 0.0f);
    EXPECT_FALSE(crit.EnableCountDownStack());

    CountDownStackRawBonus stack(3, 0.05f, 0.0f);
    crit.SetCountDownStack(&stack);
    EXPECT_TRUE(crit.EnableCountDownStack());
    EXPECT_EQ(crit.countDownStack(), &stack);

    crit.AddRawBonus(&stack);
    stack.Run(&crit);
    EXPECT_FLOAT_EQ(crit.FinalValue(), 0.1f);
    // Each level is worth 0.05 and reaches crit without a CalculateValue call here: 0.1 + 3 * 0.05
    // = 0.25. A fourth increase meets the limit of 3 and changes nothing.
    for (int i = 0; i < 3; ++i) stack.IncreaseStack();
    EXPECT_EQ(stack.CurrentStack(), 3);
    EXPECT_FLOAT_EQ(crit.FinalValue(), 0.25f);

    stack.IncreaseStack();
    EXPECT_EQ(stack.CurrentStack(), 3);
    EXPECT_FLOAT_EQ(crit.FinalValue(), 0.25f);

    stack.ResetStack();
    EXPECT_EQ(stack.CurrentStack(), 0);
    EXPECT_FLOAT_EQ(crit.FinalValue(), 0.1f);
}

TEST(AttributeTest, PlainStackBonusNeverStacksAndScalesOnRead) {
    StackRawBonus stack(5, 2.0f, 0.5f);
    // The level stays at 0 and both bonus parts are scaled by it, so this stack adds nothing to an
    // attribute.
    stack.IncreaseStack();
    EXPECT_EQ(stack.CurrentStack(), 0);
    EXPECT_FLOAT_EQ(stack.BaseValue(), 0.0f);
    EXPECT_FLOAT_EQ(stack.Multiplier(), 0.0f);

    Attribute attr(10.0f, 0.0f);
    attr.AddRawBonus(&stack);
    EXPECT_FLOAT_EQ(attr.FinalValue(), 10.0f);
}

}  // namespace
}  // namespace gb
