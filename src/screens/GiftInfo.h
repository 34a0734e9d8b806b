// One day card of the gift calendar: the day, the reward amounts, and the
// claim button or the claimed tick.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class UiButton;
class UiImage;
class UiText;

class GiftInfo : public Behaviour {
public:
    /// How a card is drawn.
    enum Status { claimable = 0, claimed = 1, locked = 2 };

    /// One text per reward shown on the card.
    std::vector<Handle<UiText>> txtCount;
    Handle<UiButton> btnRecieve;
    Handle<UiText> txtDay;
    /// The amounts of the card's rewards.
    std::vector<int> countReward;
    Handle<GameObject> imgTick;
    /// Shown over a card that is not unlocked yet (the screen's own addition).
    Handle<GameObject> imgLock;
    /// The card's face and its picture per status (claimable, claimed, locked).
    Handle<UiImage> imgCard;
    std::string cardSprites[3] = {"card_day_ready", "card_day", "card_day_locked"};
    /// "Day" in the player's language (the screen sets it).
    std::string dayWord = "Day";

    /// Draws the card for `statusClame` (0 claimable, 1 claimed, 2 locked),
    /// as day `index` (from 1), with the amounts `count`.
    void SetData(int statusClame, int index, const std::vector<int>& count);
    int status() const { return status_; }

private:
    int status_ = locked;
};

}  // namespace gb
