#include "screens/Gift.h"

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
#include "screens/PopupWidgets.h"

namespace gb {

namespace {

std::string ClaimKey(int i) { return std::string(Config::DATA_DAY_CLAME) + std::to_string(i); }

void AddItems(TypeItem type, TypeItemDetail grade, int count) {
    DataItem2 bag;
    try {
        Utils::LoadGameData(Config::DATA_ITEM, bag);
    } catch (const DataLoadError& e) {
        Log::Error("Gift: ", e.what());
        return;
    }
    for (int k = 0; k < count; ++k) bag.listItem.emplace_back(type, grade, bag.GetIdLast() + 1);
    Utils::SaveData(Config::DATA_ITEM, bag);
}

int Amount(const std::vector<int>& count, size_t k) { return k < count.size() ? count[k] : 0; }

}  // namespace

int Gift::UnlockedDays() { return Settings::Get().GetInt(Config::DATA_DATE_GIFT, 1); }

bool Gift::IsClaimed(int i) { return Settings::Get().GetInt(ClaimKey(i), 0) == 1; }

void Gift::OnStart() {
    if (UiButton* back = btnBack.Get()) {
        back->AddListener([this] {
            PopupWidgets::Play(TypeClip::clickBack);
            gameObject().SetActive(false);
        });
    }
    SetData();
}

void Gift::OnEnabled() { PopupWidgets::Play(TypeClip::popup); }

void Gift::SetData() {
    Settings& settings = Settings::Get();
    if (!Utils::HasStoredDate(Config::DATA_DATE_TIME_GIFT)) Utils::StoreNow(Config::DATA_DATE_TIME_GIFT);
    const int d = UnlockedDays();
    if (d <= kDays - 1 && Utils::GetTimeNowToDayData(Config::DATA_DATE_TIME_GIFT) >= Utils::Hours(timeReset)) {
        Log::Info("reset day gift ", d);
        Storage::Group together(Storage::Get());
        settings.SetInt(Config::DATA_DATE_GIFT, d + 1);
        Utils::StoreNow(Config::DATA_DATE_TIME_GIFT);
    }
    for (int i = 0; i < static_cast<int>(giftInfo.size()); ++i) {
        if (GiftInfo* card = giftInfo[static_cast<size_t>(i)].Get()) {
            if (UiButton* btn = card->btnRecieve.Get()) {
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
    const int status = i >= UnlockedDays() ? GiftInfo::locked : IsClaimed(i) ? GiftInfo::claimed : GiftInfo::claimable;
    card->SetData(status, i + 1, card->countReward);
}

void Gift::OnClickBtnRecieve(int i) {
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
