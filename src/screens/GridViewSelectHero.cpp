/*
 * Copies the hero catalog into a flat list of entries and feeds them to a recycling list view
 * through a callback. OnStart loads the entries first, then gives the view its callback and last
 * the row count. Rows the view creates are recorded in a shared holder, which RowOf searches.
 */
#include "screens/GridViewSelectHero.h"

#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/HeroInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiListView.h"
#include "screens/HeroSelectInfo.h"

namespace gb {

void GridViewSelectHero::LoadData() {
    // Starts from empty because a second load would otherwise append every hero again.
    data.clear();
    DataControl* control = GameManager::Ins ? GameManager::Ins->dataControl.Get() : nullptr;
    if (!control) return;
    for (HeroInfo& hero : control->dataHero.listHeroes) {
        hero.LoadHeroInfo2();
        Entry e;
        e.type = hero.heroType;
        e.mName = hero.nameHero;
        e.star = hero.star;
        e.mIcon = hero.iconBigDecription;
        e.cost = hero.gem;
        e.unlock = hero.heroInfo2.isUnlock;
        e.isUsingCoin = hero.isBuyCoin;
        data.push_back(std::move(e));
    }
}

// Compares the hero each row shows now, so a view reused for another hero answers for the new one.
HeroSelectInfo* GridViewSelectHero::RowOf(HeroType type) const {
    if (const ListHeroSelect* r = rows.Get())
        for (const auto& row : r->mItemList)
            if (HeroSelectInfo* info = row.Get(); info && info->heroType == type) return info;
    return nullptr;
}

void GridViewSelectHero::OnStart() {
    LoadData();
    UiListView* view = list.Get();
    if (!view) return;
    Handle<GridViewSelectHero> self(this);
    // The callback goes through a handle that it checks on each call, so it does not rely on the
    // grid outliving the view.
    view->onGetItemByIndex = [self](UiListView& l, int index) -> GameObject* {
        GridViewSelectHero* grid = self.Get();
        if (!grid || index < 0 || index >= static_cast<int>(grid->data.size())) return nullptr;
        bool isNew = false;
        GameObject* item = l.NewListViewItem("Item0", &isNew);
        HeroSelectInfo* row = item ? item->GetComponent<HeroSelectInfo>() : nullptr;
        const Entry& e = grid->data[static_cast<size_t>(index)];
        // A reused view keeps its filling only while it shows the same hero.
        if (row && (isNew || row->heroType != e.type)) {
            row->Init(e.mName, e.type, e.mIcon, false, e.star, e.isUsingCoin, e.cost, e.unlock);
            // Only new views are added, since a reused one is already in the list.
            if (ListHeroSelect* r = grid->rows.Get(); r && isNew) r->mItemList.emplace_back(row);
        }
        return item;
    };
    view->SetListItemCount(static_cast<int>(data.size()));
}

}  // namespace gb
