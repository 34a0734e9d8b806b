/*
 * Draws one coin package and carries out its exchange. SetData fills the texts and hands the index
 * to InitBtn, which binds the press to OnClickClame and disables the button when UseGemBuyCoin
 * reports the package as taken. A press tests the taken mark again, pays and sets the mark inside
 * one storage group, and then has the owning popup reset its time count.
 */
#include "screens/GetCoinInfo.h"

#include <string>

#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "data/DataControl.h"
#include "data/Utils.h"
#include "platform/system/Settings.h"
#include "platform/system/Storage.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "screens/Shop.h"
#include "screens/UseGemBuyCoin.h"

namespace gb {

void GetCoinInfo::SetData(int temp) {
    // A text without a value is blanked: with {500}, text 0 reads 500 and text 1 is empty.
    for (size_t k = 0; k < txtValue.size(); ++k)
        if (UiText* t = txtValue[k].Get()) t->SetText(k < value.size() ? std::to_string(value[k]) : std::string());
    InitBtn(temp);
}

void GetCoinInfo::InitBtn(int i) {
    UiButton* btn = btnClame.Get();
    if (btn && !isRegisterBtn) {
        // The listener keeps the index of the first call, so a component must stay with one
        // package.
        btn->AddListener([this, i] { OnClickClame(i); });
        isRegisterBtn = true;
    }
    isCanClame = !UseGemBuyCoin::IsTaken(i);
    if (btn) btn->interactable = isCanClame;
}

void GetCoinInfo::OnClickClame(int i) {
    if (UseGemBuyCoin::IsTaken(i) || value.empty()) return;
    Settings& settings = Settings::Get();
    {
        // The coins, the gems, the taken mark, the cycle's start and the
        // daily count land together.
        Storage::Group together(Storage::Get());
        if (value.size() == 1) {
            DataControl::SaveDataCoin(value[0], true);
        } else {
            // Counted before the gem check: pressing is what the quest asks.
            if (EventDispatcher::HasInstance())
                EventDispatcher::Instance().PostEvent(EventID::Quest, QuestInfo{TypeQuest::Buy2Coin, 1});
            if (DataControl::GetDataCoin(false) < value[1] || !DataControl::SaveDataGem(-value[1], true)) {
                if (UseGemBuyCoin* popup = owner.Get())
                    if (Shop* shop = popup->shop.Get()) shop->Open();
                return;
            }
            DataControl::SaveDataCoin(value[0], true);
        }
        // The scan has to run before this package's own mark is set below; afterwards anyTaken
        // would be true each time and the start of the cycle would not be stored.
        bool anyTaken = false;
        for (int k = 0; k < UseGemBuyCoin::kPackages; ++k) anyTaken = anyTaken || UseGemBuyCoin::IsTaken(k);
        // The cycle starts with its first package.
        if (!anyTaken) Utils::StoreNow(Config::DATA_DATE_HAND);
        settings.SetInt(std::string(Config::KEY_CHECK_TIME_HAND) + std::to_string(i), 1);
    }
    isCanClame = false;
    if (UiButton* btn = btnClame.Get()) btn->interactable = false;
    if (UseGemBuyCoin* popup = owner.Get()) popup->ResetTimeCount();
}

}  // namespace gb
