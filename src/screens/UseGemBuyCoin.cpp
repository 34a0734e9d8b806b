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
#include "platform/ui/UiText.h"
#include "screens/GetCoinInfo.h"
#include "screens/PopupWidgets.h"

namespace gb {

namespace {
std::string TakenKey(int i) { return std::string(Config::KEY_CHECK_TIME_HAND) + std::to_string(i); }
}  // namespace

bool UseGemBuyCoin::IsTaken(int i) { return Settings::Get().GetInt(TakenKey(i), 0) != 0; }

void UseGemBuyCoin::FormatCountdown(float seconds, char (&out)[16]) {
    const long total = std::max(0L, static_cast<long>(std::floor(seconds)));
    std::snprintf(out, sizeof out, "%02ld:%02ld:%02ld", std::min(total / 3600, 99L), total / 60 % 60, total % 60);
}

void UseGemBuyCoin::OnStart() {
    if (UiButton* close = btnClose.Get()) {
        close->AddListener([this] {
            PopupWidgets::Play(TypeClip::click);
            gameObject().SetActive(false);
        });
    }
    SetDataItem();
    if (!Utils::HasStoredDate(Config::DATA_DATE_HAND)) Utils::StoreNow(Config::DATA_DATE_HAND);
    const double elapsed =
        std::chrono::duration<double>(Utils::GetTimeNowToDayData(Config::DATA_DATE_HAND)).count();
    const bool allTakeable = !IsTaken(0) && !IsTaken(1) && !IsTaken(2);
    if (!allTakeable && elapsed >= timeReset * 3600.0) {
        Storage::Group together(Storage::Get());
        for (int i = 0; i < kPackages; ++i) Settings::Get().SetInt(TakenKey(i), 0);
        isClamed = false;
        timer = 0.0f;
    } else {
        timer = static_cast<float>(timeReset * 3600.0 - elapsed);
        cycleStart_ = Clock::ParseDate(Settings::Get().GetString(Config::DATA_DATE_HAND));
    }
    SetDataItem();
}

void UseGemBuyCoin::OnEnabled() { PopupWidgets::Play(TypeClip::popup); }

void UseGemBuyCoin::SetDataItem() {
    for (int i = 0; i < kPackages; ++i) {
        if (GetCoinInfo* package = getCoinInfo[static_cast<size_t>(i)].Get()) package->SetData(i);
        if (IsTaken(i)) isClamed = true;
    }
    shownSeconds_ = -1;
    if (UiText* t = txtTime.Get()) t->SetText(title.empty() ? Config::NAME_TITLE_USE_GEM : title);
}

void UseGemBuyCoin::ResetTimeCount() {
    cycleStart_ = Clock::ParseDate(Settings::Get().GetString(Config::DATA_DATE_HAND));
    const double elapsed =
        std::chrono::duration<double>(Utils::GetTimeNowToDayData(Config::DATA_DATE_HAND)).count();
    timer = static_cast<float>(timeReset * 3600.0 - elapsed);
    isClamed = true;
}

std::optional<float> UseGemBuyCoin::ClockSecondsLeft() const {
    if (!cycleStart_) return std::nullopt;
    const double elapsed = std::chrono::duration<double>(Clock::Get().Now() - *cycleStart_).count();
    return static_cast<float>(timeReset * 3600.0 - elapsed);
}

void UseGemBuyCoin::UpdateMe() {
    if (isClamed) TimerCountDown();
}

void UseGemBuyCoin::TimerCountDown() {
    timer = std::max(0.0f, timer - Time::UnscaledDeltaTime());
    // The frames count the time while the game runs; the clock also knows
    // the time it was asleep or moved on.
    if (std::optional<float> left = ClockSecondsLeft()) timer = std::max(0.0f, std::min(timer, *left));
    if (timer <= 0.0f) {
        EndCycle();
        return;
    }
    const int seconds = static_cast<int>(timer);
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    char text[16];
    FormatCountdown(timer, text);
    if (UiText* t = txtTime.Get()) t->SetText(text);
}

void UseGemBuyCoin::EndCycle() {
    {
        Storage::Group together(Storage::Get());
        for (int i = 0; i < kPackages; ++i) Settings::Get().SetInt(TakenKey(i), 0);
    }
    isClamed = false;
    SetDataItem();
}

}  // namespace gb
