/*
 * Draws upgrade panels at and below the maximum level and checks two results together: whether the
 * badge object is active, and which quest events were sent. The fixture's listener appends each
 * event's quest type to one list, so the number of reports can be compared after several draws.
 * The item test sets levels directly on a slot, while the skill test reads them from a JSON file
 * in a temporary asset folder, which must be written before the first draw.
 */
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "core/EventDispatcher.h"
#include "data/HeroInfo.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Storage.h"
#include "screens/GridUpgradeSkill.h"
#include "screens/SlotItemInfo.h"
#include "screens/UpgradeItemInfo.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

using testing_support::TempFolder;

// The badge of an item or skill at its maximum level replaces the button and
// reports to the quests every time it is drawn; below the maximum it does not.
class UpgradeBadgeTest : public ::testing::Test {
protected:
    UpgradeBadgeTest() {
        // The cast throws if a Quest event carries anything but a QuestInfo.
        EventDispatcher::Instance().RegisterListener(EventID::Quest, {this, 0}, [this](const std::any& a) {
            quests.push_back(std::any_cast<QuestInfo>(a).typeQuest);
        });
        button = engine.scene().CreateObject("button");
        badge = engine.scene().CreateObject("badge");
    }
    TempFolder root;
    // Uses the folder declared above it, so the two members must keep this order.
    Storage storage{root / "private", root / "assets"};
    Engine engine;
    GameObject* button = nullptr;
    GameObject* badge = nullptr;
    std::vector<TypeQuest> quests;
};

TEST_F(UpgradeBadgeTest, AnItemAtItsMaximumShowsTheBadgeAndReportsEachDraw) {
    auto* panel = engine.scene().CreateObject("panel")->AddComponent<UpgradeItemInfo>();
    panel->upgradeMax = badge;
    SlotItemInfo slot;
    slot.upgradeItemInfo = panel;
    slot.levelMax = 10;
    // Level 9 of 10 reports nothing; the two draws at 10 report once each, although nothing
    // changed between them.
    for (int level : {9, 10, 10}) {
        slot.level = level;
        panel->SetData(slot);
        EXPECT_EQ(badge->activeSelf(), level == 10) << level;
    }
    EXPECT_EQ(quests, (std::vector<TypeQuest>{TypeQuest::UpgradeItemMax, TypeQuest::UpgradeItemMax}));
}

TEST_F(UpgradeBadgeTest, ASkillAtItsMaximumShowsTheBadgeAndReportsEachDraw) {
    // Type 4 stands at 5 of 5 and type 5 at 2 of 5; the skills added below carry only their types.
    root.Put("assets/Data/DataSkillT.json", R"({"listDataSkill":[{"typeName":4,"maxLevel":5,"level":5},{"typeName":5,"maxLevel":5,"level":2}]})");
    HeroInfo hero;
    hero.fileDataSkill = "DataSkillT.json";
    for (int t : {4, 5}) {
        Skill s;
        s.typeName = static_cast<SkillTypeName>(t);
        hero.dataSkill.listSkill.push_back(s);
    }
    UpgradeSkillInfo row;
    row.max = badge;
    row.SetData(hero, 0);
    EXPECT_TRUE(badge->activeSelf());
    row.SetData(hero, 0);
    // The same row now shows the second skill, so the badge left on by the first must go off, and
    // the list stays at two reports.
    row.SetData(hero, 1);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(quests, (std::vector<TypeQuest>{TypeQuest::UpgradeSkillMax, TypeQuest::UpgradeSkillMax}));
}

}  // namespace
}  // namespace gb
