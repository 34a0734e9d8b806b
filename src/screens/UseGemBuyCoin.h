// The gems-for-coins popup: three packages that give coins, free or for
// gems, each takeable once per cycle. A cycle of `timeReset` hours starts
// with the first package taken; when it ends all three are takeable again.
// The countdown runs every frame from the popup's creation, hidden or not,
// and survives restarts through the settings store.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/OverridableBehaviour.h"
#include "platform/scene/Object.h"
#include "platform/system/Clock.h"

namespace gb {

class GameObject;
class GetCoinInfo;
class Scene;
class Shop;
class UiButton;
class UiText;

class UseGemBuyCoin : public OverridableBehaviour {
public:
    UseGemBuyCoin() : OverridableBehaviour(HooksOf<UseGemBuyCoin>()) {}

    static constexpr int kPackages = 3;

    std::array<Handle<GetCoinInfo>, kPackages> getCoinInfo;
    /// The title, or the countdown while a cycle runs.
    Handle<UiText> txtTime;
    /// Seconds left in the cycle.
    float timer = 0.0f;
    /// A cycle is running.
    bool isClamed = false;
    Handle<UiButton> btnClose;
    /// Beside the countdown while a cycle runs.
    Handle<GameObject> imgClock;
    /// Hours of a cycle.
    float timeReset = 7.0f;
    /// Where a package without enough gems sends the player.
    Handle<Shop> shop;
    /// The title in the player's language (the screen sets it).
    std::string title;

    /// Builds the popup, hidden, under `parent`, with the packages' amounts
    /// from the packed file. `shop` is where missing gems send the player.
    static UseGemBuyCoin* Create(Scene& scene, GameObject* parent, Shop* shop);

    /// Draws the three packages; a cycle runs while any was taken.
    void SetDataItem();
    /// Restarts the countdown from the cycle's stored start.
    void ResetTimeCount();
    /// One frame of the countdown.
    void TimerCountDown();
    void UpdateMe() override;
    ~UseGemBuyCoin() override;

    /// Whether package `i` was taken in this cycle.
    static bool IsTaken(int i);
    /// "HH:MM:SS" of `seconds` (rounded down), into `out`.
    static void FormatCountdown(float seconds, char (&out)[16]);

protected:
    void OnStart() override;
    void OnEnabled() override;

private:
    /// Makes every package takeable again.
    void EndCycle();
    /// Seconds the clock says are left, from the stored start.
    std::optional<float> ClockSecondsLeft() const;

    std::optional<Clock::TimePoint> cycleStart_;
    int languageListener_ = 0;
    int shownSeconds_ = -1;
};

}  // namespace gb
