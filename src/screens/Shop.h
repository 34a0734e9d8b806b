// The shop: store packs of coins and of gems in two tabs. It is also where
// the game sends a player who lacks currency.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class Scene;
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

    /// Builds the shop, hidden, under `parent`: a coin tab and a gem tab with
    /// a row for each of the store's eight packs of the kind.
    static Shop* Create(Scene& scene, GameObject* parent);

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
