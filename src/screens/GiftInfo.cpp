/*
 * Turns a day's status into what the card shows: the tick, the lock or a pressable claim button,
 * with the matching face, the day text and the reward amounts.
 */
#include "screens/GiftInfo.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace gb {

void GiftInfo::SetData(int statusClame, int index, const std::vector<int>& count) {
    status_ = statusClame;
    if (GameObject* tick = imgTick.Get()) tick->SetActive(statusClame == claimed);
    if (GameObject* lock = imgLock.Get()) lock->SetActive(statusClame == locked);
    if (UiButton* btn = btnRecieve.Get()) {
        btn->gameObject().SetActive(statusClame == claimable);
        btn->interactable = statusClame == claimable;
    }
    // A status other than claimed or locked falls back to picture 0, which keeps the index inside
    // the array.
    if (UiImage* card = imgCard.Get()) card->SetSprite(cardSprites[statusClame == claimed ? 1 : statusClame == locked ? 2 : 0]);
    if (UiText* day = txtDay.Get()) day->SetText(dayWord + " " + std::to_string(index));
    for (size_t k = 0; k < txtCount.size(); ++k) {
        UiText* text = txtCount[k].Get();
        if (!text) continue;
        // A text without an amount reads 0 and stays visible, since only an amount of exactly 1
        // hides it.
        const int amount = k < count.size() ? count[k] : 0;
        text->SetText(std::to_string(amount));
        // A single reward shows its picture only.
        text->gameObject().SetActive(amount != 1);
    }
}

}  // namespace gb
