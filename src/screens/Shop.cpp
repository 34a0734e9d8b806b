/*
 * Builds the shop popup from a reward panel and switches between its tabs. Create lays out a
 * button and a card grid per tab and collects them in tabShop, whose index is the number that
 * Select, the click listeners and currentTab share. The cards are components of their own: they
 * get their kind and index here, and fill in their texts and talk to the store by themselves. The
 * listeners are added only in OnStart, which also brings the tabs in line with currentTab.
 */
#include "screens/Shop.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/PopupLayer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"
#include "screens/RewardPanel.h"
#include "screens/ShopCoinItem.h"

namespace gb {

namespace {

constexpr glm::vec2 kPanelSize{1640.0f, 860.0f};
constexpr glm::vec2 kTabSize{300.0f, 100.0f};
constexpr glm::vec2 kCardSize{340.0f, 300.0f};
constexpr glm::vec2 kCardGap{40.0f, 36.0f};
constexpr int kColumns = 4;

// Lays out one card per entry of the kind's pack list, so the grid follows the list's length. The
// amount and price labels start empty; ShopCoinItem::UpdateUI writes them when the card starts.
void AddRows(Scene& scene, GameObject* grid, ShopItemType type) {
    const bool gems = type == ShopItemType::Gem;
    const int count = static_cast<int>((gems ? IapKey::Gems() : IapKey::Coins()).size());
    // Rounds up, so a part-filled last row still counts: 8 packs give (8 + 3) / 4 = 2 rows, 9 give
    // 3.
    const int rows = (count + kColumns - 1) / kColumns;
    for (int i = 0; i < count; ++i) {
        const int col = i % kColumns, row = i / kColumns;
        // Offsets from the grid's middle keep the block centred. With 8 packs, column 0 sits at (0
        // - 1.5) * 380 = -570 and column 3 at 570, and the two rows at -168 and 168.
        const glm::vec2 center{(col - (kColumns - 1) / 2.0f) * (kCardSize.x + kCardGap.x),
                               (row - (rows - 1) / 2.0f) * (kCardSize.y + kCardGap.y)};
        GameObject* card =
            &PopupWidgets::Image(scene, "Pack" + std::to_string(i), grid, center, kCardSize, "pack_card", true)
                 ->gameObject();
        auto* item = card->AddComponent<ShopCoinItem>();
        // The type and index pick the pack in Entry(), so both must be set before the card's
        // OnStart reads it.
        item->ItemType = type;
        item->id = i;
        const std::string name = std::string("shop.") + (gems ? "gem." : "coin.") + std::to_string(i);
        // Bigger packs show a bigger pile.
        const float icon = 100.0f + 8.0f * static_cast<float>(i);
        PopupWidgets::Image(scene, "Icon", card, {0, -48}, {icon, icon}, gems ? "pack_gems" : "pack_coins");
        item->txtValue = PopupWidgets::Label(scene, "Value", card, {0, 38}, {300, 60}, 50, "", PopupWidgets::kGold);
        MenuWidgets::Name(item->txtValue.Get(), name + ".txtValue");
        UiButton* buy = PopupWidgets::Button(scene, "Buy", card, {0, 106}, {250, 84}, "price_tag", "price_tag_pressed",
                                             "", 40);
        item->txtMoney = PopupWidgets::Label(scene, "Price", &buy->gameObject(), {0, -4}, {230, 70}, 40, "");
        item->btnBuy = buy;
        MenuWidgets::Name(buy, name + ".btnBuy");
    }
}

}  // namespace

Shop* Shop::Create(Scene& scene, GameObject* parent) {
    RewardPanel frame = RewardPanel::Create(scene, "Shop", parent, kPanelSize, "shop.title", "SHOP");
    auto* shop = frame.root->AddComponent<Shop>();
    shop->btnClose = frame.close;
    MenuWidgets::Name(frame.close, "shop.btnClose");
    const struct {
        const char* key;
        const char* english;
        const char* icon;
        ShopItemType type;
    } tabs[] = {{"shop.coins", "Coins", "icon_coin", ShopItemType::Coin}, {"shop.gems", "Gems", "icon_gem", ShopItemType::Gem}};
    for (int k = 0; k < 2; ++k) {
        TabShopInfo tab;
        UiButton* btn = frame.AddTab(scene, k, 2, kTabSize, std::string("Tab") + tabs[k].english);
        PopupWidgets::Image(scene, "Icon", &btn->gameObject(), {-90, -4}, {70, 70}, tabs[k].icon);
        UiText* caption = PopupWidgets::Label(scene, "Caption", &btn->gameObject(), {40, -6}, {190, 70}, 42,
                                              tabs[k].english);
        caption->bestFit = true;  // "Kim cương" is longer than "Gems"
        caption->minSize = 26.0f;
        PopupWidgets::Localized(caption, tabs[k].key);
        MenuWidgets::Name(btn, "shop.tabShop." + std::to_string(k));
        tab.btn = btn;
        tab.img = btn->targetImage();
        tab.normalIcon = "tab_normal";
        tab.selectIcon = "tab_selected";
        GameObject* grid = PopupWidgets::Element(scene, std::string("Grid") + tabs[k].english, frame.panel, {0, 70},
                                                 {kPanelSize.x - 80, 660});
        // The grid's cards need the kind that the tab's caption names; the table above keeps the
        // two together.
        AddRows(scene, grid, tabs[k].type);
        tab.parentGrid = grid;
        shop->tabShop.push_back(tab);
    }
    return shop;
}

void Shop::OnStart() {
    RewardPanel::BindClose(btnClose.Get(), gameObject(), TypeClip::clickBack);
    // The listener captures k by value, so each button keeps its own tab index after the loop
    // ends.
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
    // Going through the click handler plays the click sound and puts tab 0 in place before the
    // popup appears, whichever tab was left open.
    OnClickBtnCoin(0);
    PopupLayer::ShowOnItsLayer(&gameObject());
}

// Shows grid i, hides the others and gives each tab button the matching sprite. An index outside
// the list matches no tab, so it would hide every grid.
void Shop::Select(int i) {
    currentTab = i;
    for (int k = 0; k < static_cast<int>(tabShop.size()); ++k) {
        TabShopInfo& tab = tabShop[static_cast<size_t>(k)];
        if (GameObject* grid = tab.parentGrid.Get()) grid->SetActive(k == i);
        RewardPanel::ShowTab(tab.btn.Get(), tab.img.Get(), k == i ? tab.selectIcon : tab.normalIcon);
    }
}

}  // namespace gb
