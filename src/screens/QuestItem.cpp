/*
 * Builds one row of the quest popup and redraws it for whichever quest the list assigns to it.
 * Create makes the widgets once, OnStart binds the Claim press once, and SetData then runs for
 * each quest the row is given, so it rewrites every part that differs between quests. The link
 * from press to quest is the stored typeQuest: a press posts it as a Reward event, and the row
 * itself neither pays nor saves anything.
 */
#include "screens/QuestItem.h"

#include "core/EventDispatcher.h"
#include "data/Localize.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/Achievement.h"
#include "screens/PopupWidgets.h"

namespace gb {

namespace {
constexpr glm::vec2 kRowSize{1360.0f, 130.0f};
constexpr Color kInfo(0.95f, 0.95f, 1.0f, 1.0f);
constexpr Color kProgress(0.7f, 0.85f, 1.0f, 1.0f);

/// Quests that count up to their target rather than wait for one value.
bool Counts(TypeQuest t) {
    // A type listed here gets "current/target" text in SetData; any other type gets an empty
    // progress line. A new counting quest has to be added here to show its numbers.
    return t == TypeQuest::Win2Play || t == TypeQuest::Sell5ItemDaily || t == TypeQuest::Buy2Coin ||
           t == TypeQuest::CompleteDailyQuest || t == TypeQuest::SellItem;
}
}  // namespace

const char* QuestItem::QuestName(TypeQuest type) {
    switch (type) {
        case TypeQuest::CompleteStage: return "CompleteStage";
        case TypeQuest::GetHero3Star: return "GetHero3Star";
        case TypeQuest::EquipItem: return "EquipItem";
        case TypeQuest::UpgradeItemMax: return "UpgradeItemMax";
        case TypeQuest::UpgradeSkillMax: return "UpgradeSkillMax";
        case TypeQuest::SellItem: return "SellItem";
        case TypeQuest::Win2Play: return "Win2Play";
        case TypeQuest::Sell5ItemDaily: return "Sell5ItemDaily";
        case TypeQuest::Buy2Coin: return "Buy2Coin";
        case TypeQuest::CompleteDailyQuest: return "CompleteDailyQuest";
        case TypeQuest::GetHero4Star: return "GetHero4Star";
        case TypeQuest::GetHero5Star: return "GetHero5Star";
        case TypeQuest::HeroLevelUp: return "HeroLevelUp";
    }
    // Reached only by a value outside the listed types, since the switch has no default.
    return "Unknown";
}

GameObject* QuestItem::Create(Scene& scene, GameObject* parent) {
    UiImage* face = PopupWidgets::Image(scene, "QuestItem", parent, {0, 0}, kRowSize, "row_panel", true);
    GameObject* row = &face->gameObject();
    auto* item = row->AddComponent<QuestItem>();
    row->AddComponent<UiGroup>();  // the list fades rows at its edges
    item->imgGem = PopupWidgets::Image(scene, "Reward", row, {-600, -8}, {84, 84}, "icon_gem");
    item->txtCount = PopupWidgets::Label(scene, "Count", row, {-600, 40}, {150, 44}, 34, "", PopupWidgets::kGold);
    item->txtInfo = PopupWidgets::Label(scene, "Info", row, {-150, -14}, {760, 60}, 40, "", kInfo, TextAlignH::Left);
    item->txtProgress =
        PopupWidgets::Label(scene, "Progress", row, {-150, 36}, {760, 44}, 32, "", kProgress, TextAlignH::Left);
    item->btnClame = PopupWidgets::Localized(
        PopupWidgets::Button(scene, "Claim", row, {520, 0}, {230, 90}, "btn_orange", "btn_orange_pressed", "Claim",
                             40),
        "quest.claim");
    // The tick sits at the same spot as the Claim button, so SetData shows one and hides the
    // other.
    item->tick = &PopupWidgets::Image(scene, "Tick", row, {520, 0}, {92, 92}, "reward_tick")->gameObject();
    return row;
}

void QuestItem::OnStart() {
    // Bound once, before the row's first frame; rows are reused for other quests.
    if (UiButton* claim = btnClame.Get()) claim->AddListener([this] { OnClickBtnClame(); });
}

void QuestItem::SetData(const std::string& iconGem, const Achievement& achievement) {
    // Kept for OnClickBtnClame, which has no other way to know the quest once the row has been
    // reused.
    typeQuest = achievement.typeQuest;
    if (UiImage* icon = imgGem.Get()) icon->SetSprite(iconGem);
    if (UiText* count = txtCount.Get()) count->SetText(std::to_string(achievement.GetReward()));
    // The key is built from the quest's id, so id 3 looks up "quest.3" with the file's own
    // description as the fallback.
    const std::string text = Localize::Format("quest." + std::to_string(achievement.id), achievement.descript);
    if (UiText* info = txtInfo.Get()) info->SetText(achievement.Description(text));
    if (UiText* progress = txtProgress.Get()) {
        // A daily quest takes its target from its first level entry; a permanent quest, or a daily
        // one with no levels, asks GetLevel().
        const bool daily = achievement.achievementType == AchievementType::Daily;
        const int target = daily && !achievement.achievementLevel.empty() ? achievement.achievementLevel.front().level
                                                                          : achievement.GetLevel();
        // The count is capped at the target, so 7 sold items out of 5 read "5/5". Other quests get
        // an empty string, which also clears what the row's previous quest left behind.
        progress->SetText(Counts(typeQuest) ? std::to_string(std::min(achievement.currentValue, target)) + "/" +
                                                  std::to_string(target)
                                            : std::string());
    }
    if (UiButton* claim = btnClame.Get()) {
        // Set both ways on each call, because a reused row may still carry the disabled button of
        // an earlier claim.
        claim->interactable = achievement.isReward;
        claim->gameObject().SetActive(!achievement.isCompleted);
    }
    if (GameObject* done = tick.Get()) done->SetActive(achievement.isCompleted);
}

void QuestItem::OnClickBtnClame() {
    // Disabled before the post, so a second press cannot post the same claim again, and so a
    // listener that redraws the row during the post has the last word on the button.
    if (UiButton* claim = btnClame.Get()) claim->interactable = false;
    EventDispatcher::Instance().PostEvent(EventID::Reward, typeQuest);
}

}  // namespace gb
