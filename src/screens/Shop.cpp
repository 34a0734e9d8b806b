#include "screens/Shop.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "screens/PopupWidgets.h"

namespace gb {

void Shop::OnStart() {
    if (UiButton* close = btnClose.Get()) {
        close->AddListener([this] {
            PopupWidgets::Play(TypeClip::clickBack);
            gameObject().SetActive(false);
        });
    }
    for (int k = 0; k < static_cast<int>(tabShop.size()); ++k)
        if (UiButton* b = tabShop[static_cast<size_t>(k)].btn.Get()) b->AddListener([this, k] { OnClickBtnCoin(k); });
    Select(currentTab);
}

void Shop::OnEnabled() { PopupWidgets::Play(TypeClip::popup); }

void Shop::OnClickBtnCoin(int i) {
    PopupWidgets::Play(TypeClip::click);
    Select(i);
}

void Shop::Open() {
    OnClickBtnCoin(0);
    gameObject().SetActive(true);
}

void Shop::Select(int i) {
    currentTab = i;
    for (int k = 0; k < static_cast<int>(tabShop.size()); ++k) {
        TabShopInfo& tab = tabShop[static_cast<size_t>(k)];
        if (GameObject* grid = tab.parentGrid.Get()) grid->SetActive(k == i);
        if (UiImage* img = tab.img.Get()) {
            img->SetSprite(k == i ? tab.selectIcon : tab.normalIcon);
            img->SetNativeSize();
        }
    }
}

}  // namespace gb
