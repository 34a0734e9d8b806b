/*
 * Runs one row of the hero picker. Init() fills the row, OnStart() wires its button and its
 * SelectHero listener, and OnclickSelectHero() decides what a choice means. An owned hero is
 * stored as the player's choice, announced by SelectHero and passed to the screen; one not owned
 * only fills the purchase confirmation. The rows do not know each other: each started row sets or
 * clears its own tick when the event names a hero.
 */
#include "screens/HeroSelectInfo.h"

#include <any>

#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/Localize.h"
#include "world/TemplateControl.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Settings.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/HomePage.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"
#include "screens/SelectLevel.h"

namespace gb {

namespace {

// The fallback serves both a missing settings store and a store without a saved choice.
int StoredHero(int fallback) {
    return Settings::Exists() ? Settings::Get().GetInt(Config::DATA_HERO_SELECT, fallback) : fallback;
}

// The shared effect templates decide the picture when they exist; the fixed sprite names serve
// when there is no game manager or template object.
std::string CurrencySprite(bool coin) {
    TemplateControl* t = GameManager::Ins ? GameManager::Ins->effectTemplates.Get() : nullptr;
    if (t) return coin ? t->imgCoin : t->imgGem;
    return coin ? "icon_coin" : "icon_gem";
}

std::string StarSprite(bool full) {
    // Index 0 holds the empty star and 1 the full one.
    if (HomePage* home = HomePage::Ins) return home->iconStar[full ? 1 : 0];
    return full ? "icon_star" : "icon_star_empty";
}

}  // namespace

GameObject* HeroSelectInfo::CreateView(Scene& scene, GameObject* parent, glm::vec2 size) {
    UiButton* button = PopupWidgets::Button(scene, "Item0", parent, {0, 0}, size, "row_panel", "", "");
    button->RemoveAllListeners();  // the row's own sound is its feedback
    GameObject* row = &button->gameObject();
    auto* info = row->AddComponent<HeroSelectInfo>();
    info->btn = button;
    const float left = -size.x / 2;
    // Frame and icon are squares cut from the row's height: a row 120 high gets a frame of 104 and
    // an icon of 86.
    GameObject* frame =
        &PopupWidgets::Image(scene, "Frame", row, {left + 80, 0}, {size.y - 16, size.y - 16}, "portrait_frame")
             ->gameObject();
    info->imgIcon = PopupWidgets::Image(scene, "Icon", frame, {0, 0}, {size.y - 34, size.y - 34}, "");
    info->imgIcon->preserveAspect = true;
    info->txtNameHero = PopupWidgets::Label(scene, "Name", row, {left + 330, -26}, {300, 56}, 44, "",
                                            Color::White(), TextAlignH::Left);
    // The step equals the star's width, so the five stand edge to edge, with centres from left +
    // 200 to left + 376.
    for (int i = 0; i < 5; ++i)
        info->imgStar.emplace_back(
            PopupWidgets::Image(scene, "Star", row, {left + 200 + 44.0f * i, 30}, {44, 44}, "icon_star_empty"));
    info->imgCoinGem = PopupWidgets::Image(scene, "Currency", row, {size.x / 2 - 200, 0}, {64, 64}, "icon_gem");
    info->txtCost = PopupWidgets::Label(scene, "Cost", row, {size.x / 2 - 100, 0}, {140, 60}, 44, "",
                                        PopupWidgets::kGold, TextAlignH::Left);
    // The tick shares the right end with the price; Init() hides price and currency for an owned
    // hero, which leaves the place free.
    info->tick = &PopupWidgets::Image(scene, "Tick", row, {size.x / 2 - 70, 0}, {84, 84}, "icon_tick")->gameObject();
    info->tick->SetActive(false);
    return row;
}

void HeroSelectInfo::Init(const std::string& name, HeroType type, const std::string& icon, bool isSelect, int star,
                          bool usingCoin, int price, bool unlock) {
    nameHero = name;
    cost = price;
    isUsingCoin = usingCoin;
    if (UiText* t = txtCost.Get()) {
        t->gameObject().SetActive(!unlock);
        t->SetText(std::to_string(price));
    }
    if (UiImage* c = imgCoinGem.Get()) {
        c->SetSprite(CurrencySprite(usingCoin));
        c->gameObject().SetActive(!unlock);
    }
    // Has to be set before the selection at the end of Init(), which acts on this field.
    heroType = type;
    if (UiImage* i = imgIcon.Get()) i->SetSprite(icon);
    if (UiText* t = txtNameHero.Get()) t->SetText(name);
    if (GameObject* t = tick.Get()) t->SetActive(isSelect);
    // With `star` 3 the indices 0, 1 and 2 are full and 3 and 4 empty. Each star is set either
    // way, so a second Init() leaves nothing over from the first.
    for (size_t i = 0; i < imgStar.size(); ++i)
        if (UiImage* s = imgStar[i].Get()) s->SetSprite(StarSprite(static_cast<int>(i) < star));
    const std::string path = std::string("selectLevel.hero.") + MenuWidgets::HeroKey(type);
    MenuWidgets::Name(&gameObject(), path);
    MenuWidgets::Name(txtCost.Get(), path + ".txtCost");
    MenuWidgets::Name(tick.Get(), path + ".tick");
    // The row of the stored hero, Archer if none was stored, selects itself so that the screen
    // starts out with that hero; the two flags keep this silent and do not ask for the buy tab.
    if (StoredHero(static_cast<int>(HeroType::Archer)) == static_cast<int>(type)) OnclickSelectHero(false, false);
}

void HeroSelectInfo::OnStart() {
    if (UiButton* b = btn.Get()) b->AddListener([this] { OnclickSelectHero(true, true); });
    subscribed_ = true;
    RegisterListener(this, EventID::SelectHero, [this](const std::any& p) {
        // The pointer form of any_cast gives null for a payload of another type instead of
        // throwing; such an event just clears the tick.
        const HeroType* posted = std::any_cast<HeroType>(&p);
        const bool mine = posted && *posted == heroType;
        if (GameObject* t = tick.Get()) t->SetActive(mine);
        // A hero bought after Init() still shows its price; it goes away here once the hero is
        // chosen.
        if (mine) {
            if (UiText* c = txtCost.Get()) c->gameObject().SetActive(false);
            if (UiImage* c = imgCoinGem.Get()) c->gameObject().SetActive(false);
        }
    });
    // The stored choice is the player's: it stays until they choose again.
}

void HeroSelectInfo::OnDestroyed() {
    // A row destroyed before its OnStart() never registered, and at shutdown the dispatcher may
    // already be gone.
    if (subscribed_ && EventDispatcher::HasInstance()) RemoveListener(this, EventID::SelectHero);
}

void HeroSelectInfo::OnclickSelectHero(bool isSound, bool isOpenTabBuy) {
    if (isSound) PopupWidgets::Play(TypeClip::click);
    SelectLevel* screen = SelectLevel::Ins;
    // Recorded before ownership is checked, so the screen also knows the hero when it is still to
    // be bought.
    if (screen) screen->typeHeroSelectTemp = heroType;
    DataControl* data = GameManager::Ins ? GameManager::Ins->dataControl.Get() : nullptr;
    // Without a data control no hero counts as owned, and the call falls through to the
    // confirmation.
    if (data && data->GetHeroUnlock(heroType)) {
        // Stored before the event goes out, so a listener that reads the setting finds the new
        // hero.
        if (Settings::Exists()) Settings::Get().SetInt(Config::DATA_HERO_SELECT, static_cast<int>(heroType));
        if (EventDispatcher::HasInstance() || true) EventDispatcher::Instance().PostEvent(EventID::SelectHero, heroType);
        // Set directly as well, because Init() can get here before OnStart() has registered this
        // row for the event.
        if (GameObject* t = tick.Get()) t->SetActive(true);
        if (screen) screen->SetSelectedHero(heroType);
        return;
    }
    // The stored choice and the ticks stay as they were; only the confirmation changes, with the
    // name, price and currency kept by Init().
    if (screen) screen->FillConfirm(nameHero, cost, isUsingCoin, isOpenTabBuy);
}

}  // namespace gb
