/*
 * Builds and runs a calendar of daily rewards: a row of cards, each locked, claimable or claimed.
 * Create lays out the cards and gives each its amounts; OnStart then sets the day word and calls
 * SetData, which opens the next day if the wait is over, binds the buttons and draws. Progress
 * lives in Settings, as the number of unlocked days plus one claim mark per day, and is read again
 * for every draw and click. A click goes through OnClickBtnRecieve, which checks the day, pays it,
 * marks it and redraws its card. Pay, RewardSprite and RewardTint each switch on the same day
 * index and must agree.
 */
#include "screens/Gift.h"

#include <climits>
#include <string>

#include "core/Config.h"
#include "data/DataControl.h"
#include "data/DataItem2.h"
#include "data/Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/system/Storage.h"
#include "platform/ui/UiButton.h"
#include "data/ItemGradeTint.h"
#include "data/Localize.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"
#include "screens/RewardAmounts.h"
#include "screens/RewardPanel.h"

namespace gb {

namespace {

// The suffix is the zero-based index, so the mark of day 1 is stored under 0. Changing the
// numbering would detach saved claims from their days.
std::string ClaimKey(int i) { return std::string(Config::DATA_DAY_CLAME) + std::to_string(i); }

// Loads the saved bag, appends the items and writes the whole bag back.
void AddItems(TypeItem type, TypeItemDetail grade, int count) {
    DataItem2 bag;
    try {
        Utils::LoadGameData(Config::DATA_ITEM, bag);
    } catch (const DataLoadError& e) {
        // Leaving before SaveData keeps a bag that failed to load from being overwritten by one
        // holding just the new items.
        Log::Error("Gift: ", e.what());
        return;
    }
    // The last id is asked for again on each pass, because the list has grown by one item since.
    for (int k = 0; k < count; ++k) bag.listItem.emplace_back(type, grade, bag.GetIdLast() + 1);
    Utils::SaveData(Config::DATA_ITEM, bag);
}

// An amount that the list does not hold counts as 0 instead of reading past its end.
int Amount(const std::vector<int>& count, size_t k) { return k < count.size() ? count[k] : 0; }

}  // namespace

namespace {

constexpr glm::vec2 kPanelSize{1720.0f, 640.0f};
constexpr glm::vec2 kCardSize{220.0f, 340.0f};
constexpr float kCardGap = 14.0f;
constexpr float kCardsY = 50.0f;

/// The picture of day `i`'s reward `k`, and its tint.
const char* RewardSprite(int i, size_t k) {
    switch (i) {
        case 0:
        case 3: return "icon_coin";
        case 1:
        case 4:
        case 5: return "icon_gem";
        case 6: return k == 0 ? "icon_gem" : "itemArmor";
        default: return "itemWeapon";
    }
}

// Must name the grades that Pay hands out: Orange1 for the weapon of index 2, Violet1 for the
// armor that is the second reward of index 6.
Color RewardTint(int i, size_t k) {
    if (i == 2) return ItemGradeTint::Get().TintOf(TypeItemDetail::Orange1);
    if (i == 6 && k == 1) return ItemGradeTint::Get().TintOf(TypeItemDetail::Violet1);
    return Color::White();
}

}  // namespace

Gift* Gift::Create(Scene& scene, GameObject* parent) {
    RewardPanel frame = RewardPanel::Create(scene, "Gift", parent, kPanelSize, "gift.title", "DAILY GIFT");
    auto* gift = frame.root->AddComponent<Gift>();
    gift->btnBack = frame.close;
    MenuWidgets::Name(frame.close, "gift.btnBack");
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Hint", frame.panel, {0, -kPanelSize.y / 2 + 100}, {1500, 60},
                                                36, "Come back every day: a new gift waits each day",
                                                Color(0.8f, 0.85f, 0.95f, 1.0f)),
                            "gift.hint");

    // Has to hold a list for every one of the kDays days, since it is indexed by day below.
    const std::vector<std::vector<int>> amounts = RewardAmounts::Load().giftDays;
    const float step = kCardSize.x + kCardGap;
    for (int i = 0; i < kDays; ++i) {
        // Centres the row on the panel. With seven cards and a step of 220 + 14 = 234, the first
        // sits at -3 * 234 = -702 and the fourth at 0.
        const glm::vec2 center{(i - (kDays - 1) / 2.0f) * step, kCardsY};
        UiImage* face = PopupWidgets::Image(scene, "Day" + std::to_string(i + 1), frame.panel, center, kCardSize,
                                            "card_day_locked", true);
        GameObject* cardObject = &face->gameObject();
        auto* card = cardObject->AddComponent<GiftInfo>();
        card->imgCard = face;
        // The card keeps the amounts; the same list is drawn and later paid, so the two cannot
        // differ.
        card->countReward = amounts[static_cast<size_t>(i)];
        const std::string name = "gift.day." + std::to_string(i + 1);

        GameObject* ribbon =
            &PopupWidgets::Image(scene, "Ribbon", cardObject, {0, -132}, {196, 56}, "day_ribbon")->gameObject();
        card->txtDay = PopupWidgets::Label(scene, "Day", ribbon, {0, -3}, {180, 50}, 34, "Day " + std::to_string(i + 1));
        MenuWidgets::Name(card->txtDay.Get(), name + ".txtDay");

        const size_t rewards = card->countReward.size();
        for (size_t k = 0; k < rewards; ++k) {
            // Laid out for one or two rewards: one is centred, two 90-wide icons stand at -50 and
            // 50 with a gap of 10 between them. A third would land on the second.
            const float x = rewards == 1 ? 0.0f : (k == 0 ? -50.0f : 50.0f);
            const float icon = rewards == 1 ? 120.0f : 90.0f;
            PopupWidgets::Image(scene, "Reward", cardObject, {x, -22}, {icon, icon}, RewardSprite(i, k))->color =
                RewardTint(i, k);
            UiText* count = PopupWidgets::Label(scene, "Count", cardObject, {x, 54}, {rewards == 1 ? 200.0f : 100.0f, 56},
                                                rewards == 1 ? 48.0f : 40.0f, "", PopupWidgets::kGold);
            MenuWidgets::Name(count, name + ".txtCount." + std::to_string(k));
            card->txtCount.push_back(count);
        }
        UiButton* claim = PopupWidgets::Localized(
            PopupWidgets::Button(scene, "Claim", cardObject, {0, 124}, {184, 74}, "btn_orange", "btn_orange_pressed",
                                 "Claim", 36),
            "gift.claim");
        MenuWidgets::Name(claim, name + ".btnRecieve");
        card->btnRecieve = claim;
        GameObject* tick = &PopupWidgets::Image(scene, "Tick", cardObject, {0, 120}, {92, 92}, "reward_tick")->gameObject();
        MenuWidgets::Name(tick, name + ".imgTick");
        card->imgTick = tick;
        card->imgLock = &PopupWidgets::Image(scene, "Lock", cardObject, {0, 120}, {76, 76}, "icon_lock")->gameObject();
        gift->giftInfo.push_back(card);
    }
    // Holds a handle rather than the bare pointer, so a language change that finds the popup gone
    // does nothing.
    gift->languageListener_ = Localize::AddLanguageListener([handle = Handle<Gift>(gift)] {
        if (Gift* g = handle.Get()) g->Redraw();
    });
    return gift;
}

Gift::~Gift() { Localize::RemoveLanguageListener(languageListener_); }

// Before the start this just stores the day word on the cards; SetData draws them once the popup
// starts.
void Gift::Redraw() {
    const std::string day = Localize::Format("gift.day", "Day");
    for (int i = 0; i < static_cast<int>(giftInfo.size()); ++i) {
        if (GiftInfo* card = giftInfo[static_cast<size_t>(i)].Get()) card->dayWord = day;
        if (started()) Draw(i);
    }
}

namespace {
/// What GetInt gives for a value that is no int at all ("1", 1.5, a list).
constexpr int kNotAnInt = INT_MIN;
}  // namespace

// Gives how many days are open, counted from 1, so index i is open while i < UnlockedDays(). A
// stored number out of range is replaced in Settings: with 99 stored and days 1 and 2 claimed, it
// becomes 2. With nothing claimed it becomes 1.
int Gift::UnlockedDays() {
    Settings& settings = Settings::Get();
    if (!settings.HasKey(Config::DATA_DATE_GIFT)) return 1;
    // The fallback kNotAnInt lies below 1, so an unreadable value fails the range check and is
    // mended like any other bad number.
    const int day = settings.GetInt(Config::DATA_DATE_GIFT, kNotAnInt);
    if (day >= 1 && day <= kDays) return day;
    // No stored number may unlock a day that was not waited for: the
    // calendar goes on from the last day claimed.
    int mended = 1;
    for (int i = 0; i < kDays; ++i)
        if (IsClaimed(i)) mended = i + 1;
    Log::Warning("Gift: ", Config::DATA_DATE_GIFT, " holds no day of the calendar (1 to ", kDays, "); set to ", mended,
                 ", the last day claimed");
    settings.SetInt(Config::DATA_DATE_GIFT, mended);
    return mended;
}

bool Gift::IsClaimed(int i) {
    Settings& settings = Settings::Get();
    const std::string key = ClaimKey(i);
    if (!settings.HasKey(key)) return false;
    const int mark = settings.GetInt(key, kNotAnInt);
    if (mark == 0) return false;
    // Anything but "not claimed" (2, "1", -1) counts as claimed, so no mark
    // a file can hold pays a day twice.
    if (mark != 1) {
        Log::Warning("Gift: ", key, " holds no claim mark (0 or 1); taken as claimed");
        // Writing a proper mark back means the next read finds 1 and does not warn again.
        settings.SetInt(key, 1);
    }
    return true;
}

void Gift::OnStart() {
    Redraw();
    RewardPanel::BindClose(btnBack.Get(), gameObject(), TypeClip::clickBack);
    SetData();
}

void Gift::OnEnabled() { PopupWidgets::Play(TypeClip::popup); }

// Opens at most one day per call, however long the player was away, and stops at the last day
// without starting over.
void Gift::SetData() {
    Settings& settings = Settings::Get();
    // The first visit starts the clock, so day 2 has a full wait ahead of it.
    if (!Utils::HasStoredDate(Config::DATA_DATE_TIME_GIFT)) Utils::StoreNow(Config::DATA_DATE_TIME_GIFT);
    const int d = UnlockedDays();
    if (d <= kDays - 1 && Utils::GetTimeNowToDayData(Config::DATA_DATE_TIME_GIFT) >= Utils::Hours(timeReset)) {
        Log::Info("reset day gift ", d);
        // The new day and the new start of the wait belong together: a raised day with the old
        // time would let the next check open another day at once.
        Storage::Group together(Storage::Get());
        settings.SetInt(Config::DATA_DATE_GIFT, d + 1);
        Utils::StoreNow(Config::DATA_DATE_TIME_GIFT);
    }
    for (int i = 0; i < static_cast<int>(giftInfo.size()); ++i) {
        if (GiftInfo* card = giftInfo[static_cast<size_t>(i)].Get()) {
            if (UiButton* btn = card->btnRecieve.Get()) {
                // Clearing first keeps one listener per button when SetData runs again.
                btn->RemoveAllListeners();
                btn->AddListener([this, i] { OnClickBtnRecieve(i); });
            }
        }
        Draw(i);
    }
}

void Gift::Draw(int i) {
    GiftInfo* card = i >= 0 && i < static_cast<int>(giftInfo.size()) ? giftInfo[static_cast<size_t>(i)].Get() : nullptr;
    if (!card) return;
    // Locked is tested before claimed, so a claim mark on a day not yet open does not show. With 3
    // days unlocked, indexes 0 to 2 are open and 3 is locked.
    const int status = i >= UnlockedDays() ? GiftInfo::locked : IsClaimed(i) ? GiftInfo::claimed : GiftInfo::claimable;
    card->SetData(status, i + 1, card->countReward);
}

void Gift::OnClickBtnRecieve(int i) {
    // Tests the stored state, not the look of the button, so a second press on a paid day pays
    // nothing. Earlier days left unclaimed still pass.
    if (i < 0 || i >= UnlockedDays() || IsClaimed(i)) {
        Log::Warning("Gift: day ", i + 1, " cannot be claimed now; nothing paid");
        return;
    }
    GiftInfo* card = i < static_cast<int>(giftInfo.size()) ? giftInfo[static_cast<size_t>(i)].Get() : nullptr;
    const std::vector<int> count = card ? card->countReward : std::vector<int>{};
    {
        // The reward and the claimed mark land together.
        Storage::Group together(Storage::Get());
        Pay(i, count);
        Settings::Get().SetInt(ClaimKey(i), 1);
    }
    Draw(i);
}

// Checks nothing about the day itself; the caller must have done so and must hold the storage
// group that joins the reward to its mark.
void Gift::Pay(int i, const std::vector<int>& count) {
    switch (i) {
        case 0:
        case 3: DataControl::SaveDataCoin(Amount(count, 0), true); break;
        case 1:
        case 4:
        case 5: DataControl::SaveDataGem(Amount(count, 0), true); break;
        case 6:
            DataControl::SaveDataGem(Amount(count, 0), true);
            AddItems(TypeItem::armor, TypeItemDetail::Violet1, Amount(count, 1));
            break;
        default:  // day 3, and any day beyond the seventh
            AddItems(TypeItem::weapon, TypeItemDetail::Orange1, Amount(count, 0));
            break;
    }
}

}  // namespace gb
