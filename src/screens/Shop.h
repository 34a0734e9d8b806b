// The shop: store packs of coins and of gems in two tabs. It is also where
// the game sends a player who lacks currency.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class UiButton;
class UiImage;

class Shop : public Behaviour {
public:
    struct TabShopInfo {
        /// The tab's rows.
        Handle<GameObject> parentGrid;
        Handle<UiButton> btn;
        Handle<UiImage> img;
        std::string normalIcon, selectIcon;
    };

    Handle<UiButton> btnClose;
    /// Tab 0 sells coins, tab 1 gems.
    std::vector<TabShopInfo> tabShop;
    /// The tab shown.
    int currentTab = 0;

    /// Selects tab `i` with the click sound.
    void OnClickBtnCoin(int i);
    /// Selects the first tab and shows the shop (what other screens do when
    /// the player lacks currency).
    void Open();

protected:
    void OnStart() override;
    void OnEnabled() override;

private:
    void Select(int i);
};

}  // namespace gb
