// The daily gift: a seven-day login calendar. One more day unlocks the
// first time the popup is opened in a run at least `timeReset` hours after
// the previous unlock (never more than one, however long the player was
// away, and none after day 7); each unlocked day can be claimed once for
// coins, gems or items. The calendar lives in the settings store.
#pragma once

#include <vector>

#include "core/EnumControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "screens/GiftInfo.h"

namespace gb {

class GameObject;
class Scene;
class UiButton;

class Gift : public Behaviour {
public:
    /// Days a calendar has.
    static constexpr int kDays = 7;

    Handle<UiButton> btnBack;
    /// The day cards in day order.
    std::vector<Handle<GiftInfo>> giftInfo;
    /// Hours between unlocks.
    float timeReset = 24.0f;

    /// The unlock check and the drawing of every card; runs before the
    /// popup's first frame, and again whenever the home page looks at the
    /// clock (HomePage::CheckDays).
    void SetData();
    /// Claims day `i` (from 0). A day that is locked or already claimed pays nothing.
    void OnClickBtnRecieve(int i);

    /// Builds the popup, hidden, under `parent`: the seven cards with their
    /// amounts from the packed file.
    static Gift* Create(Scene& scene, GameObject* parent);

    /// Unlocked days (1 to 7), from the settings store.
    static int UnlockedDays();
    /// Whether day `i` (from 0) was claimed.
    static bool IsClaimed(int i);

    ~Gift() override;
    /// Draws every card again (after a change of language).
    void Redraw();

protected:
    void OnStart() override;
    void OnEnabled() override;

private:
    /// Pays day `i`'s reward of `count` (the card's amounts).
    void Pay(int i, const std::vector<int>& count);
    /// Draws card `i` from the settings store.
    void Draw(int i);
    int languageListener_ = 0;
};

}  // namespace gb
