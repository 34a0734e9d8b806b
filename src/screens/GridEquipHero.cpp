/*
 * Keeps one hero current across the tab list and the equipment screen. Show() gathers the owned
 * heroes, settles which one to open on, gives the list its row callback and draws that hero;
 * RowAt() then fills recycled rows from listHeroUnlock. A press posts EquipHero, on which the
 * listening tabs collapse, and then expands the pressed tab. Expanding records the hero in the
 * grid's `selected`, so that rows asked for later, while scrolling, come out in the same state.
 */
#include "screens/GridEquipHero.h"

#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/HeroInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Settings.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiListView.h"
#include "platform/ui/UiRect.h"
#include "screens/Equip.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"

namespace gb {

GameObject* EquipHeroInfo::CreateView(Scene& scene, GameObject* parent, glm::vec2 size) {
    GameObject* row = PopupWidgets::Element(scene, "HeroTab", parent, {0, 0}, size);
    auto* info = row->AddComponent<EquipHeroInfo>();
    info->imgHero = PopupWidgets::Image(scene, "Portrait", row, {0, 0}, kCollapsed, "", true);
    info->imgHero->preserveAspect = true;
    info->btnHero = info->imgHero->gameObject().AddComponent<UiButton>();
    return row;
}

// Wired here and not in SetItemData(), which runs again for each hero a recycled row is given and
// would add a further listener each time.
void EquipHeroInfo::OnStart() {
    if (UiButton* b = btnHero.Get()) b->AddListener([this] { OnExpandBtnClicked(); });
}

void EquipHeroInfo::OnEnabled() {
    // The flag keeps register and remove in pairs, so one event never collapses the row twice.
    if (listening_) return;
    listening_ = true;
    RegisterListener(this, EventID::EquipHero, [this](const std::any&) { Collapse(); });
}

void EquipHeroInfo::OnDisabled() {
    if (!listening_) return;
    listening_ = false;
    if (EventDispatcher::HasInstance()) RemoveListener(this, EventID::EquipHero);
}

// The two sprites must be set before Collapse() and Expand(), which read them. Collapsing first
// resets a recycled row that was expanded for another hero. A null hero leaves the old picture in
// place.
void EquipHeroInfo::SetItemData(HeroInfo* hero, bool select, bool show) {
    heroInfo = hero;
    if (!hero) return;
    imgNormal = hero->iconUnSelect;
    imgSelect = hero->iconSelect;
    Collapse();
    if (select) Expand(show);
}

void EquipHeroInfo::Expand(bool show) {
    expanded_ = true;
    if (UiImage* i = imgHero.Get()) {
        i->SetSprite(imgSelect);
        i->gameObject().GetComponent<UiRect>()->SetSize(kExpanded);
    }
    // Without `show` only the tab's look changes; RowAt() uses this so that scrolling does not
    // redraw the whole screen.
    if (!show) return;
    if (Equip* screen = equip.Get(); screen && heroInfo) {
        if (GridEquipHero* grid = screen->gridEquipHero.Get()) grid->selected = heroInfo;
        screen->SetData(*heroInfo);
    }
}

void EquipHeroInfo::Collapse() {
    expanded_ = false;
    if (UiImage* i = imgHero.Get()) {
        i->SetSprite(imgNormal);
        i->gameObject().GetComponent<UiRect>()->SetSize(kCollapsed);
    }
}

void EquipHeroInfo::OnExpandBtnClicked() {
    PopupWidgets::Play(TypeClip::popup);
    // The event collapses this tab along with the others, so the expansion has to follow it; the
    // other way round the pressed tab would end up small.
    EventDispatcher::Instance().PostEvent(EventID::EquipHero);
    Expand();
}

void GridEquipHero::OnStart() {
    // Until this is set OnEnabled() does nothing, so the first drawing happens here and later ones
    // on each enable.
    canRefresh = true;
    Show();
}

void GridEquipHero::OnEnabled() {
    if (canRefresh) Show();
}

void GridEquipHero::Show() {
    if (DataControl* data = GameManager::Ins ? GameManager::Ins->dataControl.Get() : nullptr)
        listHeroUnlock = data->FindAllHeroUnlock();
    // The screen opens on the hero asked for (the hero screen's card), else
    // on the one chosen to play, else on the first owned one.
    Equip* screen = equip.Get();
    HeroType wanted = screen ? screen->openOn : HeroType::None;
    // The request counts for one opening only; the next one falls back to the stored hero unless a
    // new request is made.
    if (screen) screen->openOn = HeroType::None;
    if (wanted == HeroType::None && Settings::Exists())
        wanted = static_cast<HeroType>(Settings::Get().GetInt(Config::DATA_HERO_SELECT, static_cast<int>(HeroType::Archer)));
    // The first owned hero stands in when the wanted one is not owned. With no owned heroes
    // `selected` is null and the screen is not drawn.
    selected = listHeroUnlock.empty() ? nullptr : listHeroUnlock.front();
    for (HeroInfo* hero : listHeroUnlock)
        if (hero->heroType == wanted) selected = hero;
    if (UiListView* list = listView.Get()) {
        list->onGetItemByIndex = [this](UiListView& l, int at) { return RowAt(l, at); };
        list->SetListItemCount(static_cast<int>(listHeroUnlock.size()));
        list->SetScrollPosition(0.0f);
        // Rows already showing this hero expanded are not redrawn by the list.
        list->RefreshAllShownItem();
    }
    // The hero's numbers may have grown in a level since the screen was
    // last open, and its row may be scrolled out of sight: draw it here.
    if (screen && selected) screen->SetData(*selected);
}

// The pointers are borrowed from the data control and dropped while hidden; RowAt() answers
// nullptr for every index until Show() fills the list again.
void GridEquipHero::OnDisabled() { listHeroUnlock.clear(); }

GameObject* GridEquipHero::RowAt(UiListView& list, int index) {
    if (index < 0 || index >= static_cast<int>(listHeroUnlock.size())) return nullptr;
    GameObject* view = list.NewListViewItem("HeroTab");
    EquipHeroInfo* row = view ? view->GetComponent<EquipHeroInfo>() : nullptr;
    if (!row) return view;
    row->equip = equip;
    HeroInfo* hero = listHeroUnlock[static_cast<size_t>(index)];
    MenuWidgets::Name(row->btnHero.Get(), std::string("equip.hero.") + MenuWidgets::HeroKey(hero->heroType));
    const bool select = hero == selected;
    // Redrawn as it scrolls, or right after Show() drew the hero: the row's
    // look is all that may need redoing.
    if (row->heroInfo == hero && row->expanded() == select) return view;
    row->SetItemData(hero, select, false);
    return view;
}

}  // namespace gb
