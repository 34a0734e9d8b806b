/*
 * Builds a popup of three coin packages and runs the countdown that makes them takeable again.
 * Taken flags and the cycle's start date live in the settings store, so OnStart can either resume
 * a running cycle or clear one that ran out while the game was closed. SetDataItem turns the flags
 * into isClamed, which lets UpdateMe count down each frame. When the time is up, EndCycle clears
 * the flags and redraws the cards. After a new start date is stored, ResetTimeCount must run so
 * that the countdown follows it.
 */
#include "screens/UseGemBuyCoin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Config.h"
#include "data/Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/system/Settings.h"
#include "platform/system/Storage.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/Shop.h"
#include "screens/GetCoinInfo.h"
#include "data/Localize.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"
#include "screens/RewardAmounts.h"
#include "screens/RewardPanel.h"

namespace gb {

namespace {
// One settings entry per package: the shared key with the package's index appended.
std::string TakenKey(int i) { return std::string(Config::KEY_CHECK_TIME_HAND) + std::to_string(i); }
}  // namespace

namespace {
constexpr glm::vec2 kPanelSize{1380.0f, 720.0f};
constexpr glm::vec2 kCardSize{380.0f, 450.0f};
constexpr float kCardStep = 420.0f;
}  // namespace

// The amounts list needs an entry for each of the kPackages cards, as it is indexed without a
// check. A package's first amount is its coins; a second one, if there, is its price in gems, and
// without it the card reads FREE.
UseGemBuyCoin* UseGemBuyCoin::Create(Scene& scene, GameObject* parent, Shop* shop) {
    RewardPanel frame = RewardPanel::Create(scene, "UseGemBuyCoin", parent, kPanelSize, "useGem.header", "GET COINS");
    auto* popup = frame.root->AddComponent<UseGemBuyCoin>();
    popup->btnClose = frame.close;
    popup->shop = shop;
    MenuWidgets::Name(frame.close, "useGemBuyCoin.btnClose");
    popup->imgClock =
        &PopupWidgets::Image(scene, "Clock", frame.panel, {-120, -kPanelSize.y / 2 + 110}, {64, 64}, "icon_clock")
             ->gameObject();
    popup->txtTime = PopupWidgets::Label(scene, "Time", frame.panel, {0, -kPanelSize.y / 2 + 110}, {1100, 70}, 42,
                                         Config::NAME_TITLE_USE_GEM);
    MenuWidgets::Name(popup->txtTime.Get(), "useGemBuyCoin.txtTime");

    const std::vector<std::vector<int>> amounts = RewardAmounts::Load().gemsForCoins;
    for (int i = 0; i < kPackages; ++i) {
        // Cards sit around the centre, at x = -420, 0 and 420.
        GameObject* card = &PopupWidgets::Image(scene, "Package" + std::to_string(i), frame.panel,
                                                {(i - 1) * kCardStep, 50}, kCardSize, "pack_card", true)
                                ->gameObject();
        auto* package = card->AddComponent<GetCoinInfo>();
        package->value = amounts[static_cast<size_t>(i)];
        package->owner = popup;
        const std::string name = "useGemBuyCoin.getCoinInfo." + std::to_string(i);
        // The chest grows with the package: 200, 220, then 240 wide.
        PopupWidgets::Image(scene, "Chest", card, {0, -110}, {200.0f + 20.0f * i, 160.0f + 16.0f * i}, "chest_coins");
        PopupWidgets::Image(scene, "Coin", card, {-95, 12}, {60, 60}, "icon_coin");
        UiText* coins = PopupWidgets::Label(scene, "Coins", card, {45, 10}, {210, 64}, 54, "", PopupWidgets::kGold,
                                            TextAlignH::Left);
        package->txtValue.push_back(coins);
        MenuWidgets::Name(coins, name + ".txtValue.0");
        if (package->value.size() > 1) {
            PopupWidgets::Image(scene, "Gem", card, {-60, 86}, {52, 52}, "icon_gem");
            UiText* gems = PopupWidgets::Label(scene, "Gems", card, {50, 84}, {150, 56}, 44, "", Color::White(),
                                               TextAlignH::Left);
            package->txtValue.push_back(gems);
            MenuWidgets::Name(gems, name + ".txtValue.1");
        } else {
            PopupWidgets::Localized(PopupWidgets::Label(scene, "Free", card, {0, 84}, {300, 56}, 44, "FREE",
                                                        Color(0.55f, 0.95f, 0.55f, 1.0f)),
                                    "useGem.free");
        }
        UiButton* take = PopupWidgets::Localized(
            PopupWidgets::Button(scene, "Take", card, {0, 170}, {240, 86}, "btn_orange", "btn_orange_pressed", "Take",
                                 42),
            "useGem.take");
        package->btnClame = take;
        MenuWidgets::Name(take, name + ".btnClame");
        popup->getCoinInfo[static_cast<size_t>(i)] = package;
    }
    // The listener holds a handle, not the raw pointer, and checks it before use. While a cycle
    // runs only the stored title changes, so a language switch does not overwrite the countdown.
    popup->languageListener_ = Localize::AddLanguageListener([handle = Handle<UseGemBuyCoin>(popup)] {
        if (UseGemBuyCoin* p = handle.Get()) {
            p->title = Localize::Format("useGem.title", Config::NAME_TITLE_USE_GEM);
            if (!p->isClamed)
                if (UiText* t = p->txtTime.Get()) t->SetText(p->title);
        }
    });
    popup->title = Localize::Format("useGem.title", Config::NAME_TITLE_USE_GEM);
    return popup;
}

UseGemBuyCoin::~UseGemBuyCoin() { Localize::RemoveLanguageListener(languageListener_); }

bool UseGemBuyCoin::IsTaken(int i) { return Settings::Get().GetInt(TakenKey(i), 0) != 0; }

// Negative time shows as zero and hours stop at 99, which keeps the text well within 16
// characters. 3725.9 seconds is floored to 3725 and gives "01:02:05".
void UseGemBuyCoin::FormatCountdown(float seconds, char (&out)[16]) {
    const long total = std::max(0L, static_cast<long>(std::floor(seconds)));
    std::snprintf(out, sizeof out, "%02ld:%02ld:%02ld", std::min(total / 3600, 99L), total / 60 % 60, total % 60);
}

void UseGemBuyCoin::OnStart() {
    RewardPanel::BindClose(btnClose.Get(), gameObject(), TypeClip::click);
    // This first pass raises isClamed if a stored flag says a package was taken.
    SetDataItem();
    // With no date stored yet, now becomes the start, so the elapsed time below begins near zero.
    if (!Utils::HasStoredDate(Config::DATA_DATE_HAND)) Utils::StoreNow(Config::DATA_DATE_HAND);
    const double elapsed =
        std::chrono::duration<double>(Utils::GetTimeNowToDayData(Config::DATA_DATE_HAND)).count();
    const bool allTakeable = !IsTaken(0) && !IsTaken(1) && !IsTaken(2);
    // With timeReset at 7 a cycle lasts 25200 seconds: after 26000 the flags are cleared, after
    // 3600 the timer resumes at 21600.
    if (!allTakeable && elapsed >= timeReset * 3600.0) {
        Storage::Group together(Storage::Get());
        for (int i = 0; i < kPackages; ++i) Settings::Get().SetInt(TakenKey(i), 0);
        isClamed = false;
        timer = 0.0f;
    } else {
        // Also reached when nothing is taken; the timer, which may then be negative, has no effect
        // while isClamed is false.
        timer = static_cast<float>(timeReset * 3600.0 - elapsed);
        cycleStart_ = Clock::ParseDate(Settings::Get().GetString(Config::DATA_DATE_HAND));
    }
    SetDataItem();
}

void UseGemBuyCoin::OnEnabled() { PopupWidgets::Play(TypeClip::popup); }

// isClamed is only ever raised here, so whoever ends a cycle must clear the flags and isClamed
// first.
void UseGemBuyCoin::SetDataItem() {
    for (int i = 0; i < kPackages; ++i) {
        if (GetCoinInfo* package = getCoinInfo[static_cast<size_t>(i)].Get()) package->SetData(i);
        if (IsTaken(i)) isClamed = true;
    }
    // No countdown second equals -1, so the next counted frame replaces the title with the time
    // and shows the clock icon again.
    shownSeconds_ = -1;
    if (UiText* t = txtTime.Get()) t->SetText(title.empty() ? Config::NAME_TITLE_USE_GEM : title);
    if (GameObject* clock = imgClock.Get()) clock->SetActive(false);
}

void UseGemBuyCoin::ResetTimeCount() {
    const double elapsed =
        std::chrono::duration<double>(Utils::GetTimeNowToDayData(Config::DATA_DATE_HAND)).count();
    // The start is read again because the countdown also follows it: with the previous cycle's
    // start, the new cycle could end on its first frame.
    cycleStart_ = Clock::ParseDate(Settings::Get().GetString(Config::DATA_DATE_HAND));
    timer = static_cast<float>(timeReset * 3600.0 - elapsed);
    isClamed = true;
}

std::optional<float> UseGemBuyCoin::ClockSecondsLeft() const {
    // Without a known start there is no clock reading, and the countdown goes by frame time alone.
    if (!cycleStart_) return std::nullopt;
    const double elapsed = std::chrono::duration<double>(Clock::Get().Now() - *cycleStart_).count();
    return static_cast<float>(timeReset * 3600.0 - elapsed);
}

void UseGemBuyCoin::UpdateMe() {
    if (isClamed) TimerCountDown();
}

void UseGemBuyCoin::TimerCountDown() {
    // Unscaled time keeps the countdown going while the game's time scale is 0. The lower of timer
    // and clock wins: with 100 seconds on the timer and 40 by the clock it drops to 40, while a
    // clock set back cannot lengthen the wait.
    timer = std::max(0.0f, timer - Time::UnscaledDeltaTime());
    // The frames count the time while the game runs; the clock also knows
    // the time it was asleep or moved on.
    if (std::optional<float> left = ClockSecondsLeft()) timer = std::max(0.0f, std::min(timer, *left));
    if (timer <= 0.0f) {
        EndCycle();
        return;
    }
    const int seconds = static_cast<int>(timer);
    // The text is formatted only when the whole second changes, not every frame.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    char text[16];
    FormatCountdown(timer, text);
    if (UiText* t = txtTime.Get()) t->SetText(text);
    if (GameObject* clock = imgClock.Get()) clock->SetActive(true);
}

void UseGemBuyCoin::EndCycle() {
    {
        Storage::Group together(Storage::Get());
        for (int i = 0; i < kPackages; ++i) Settings::Get().SetInt(TakenKey(i), 0);
    }
    // Lowered before the redraw, since SetDataItem does not lower it itself.
    isClamed = false;
    SetDataItem();
}

}  // namespace gb
