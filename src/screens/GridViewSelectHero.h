// The hero picker's list: one row per hero of the catalog, in catalog order,
// in a recycling list whose rows are filled the first time they are used.
#pragma once

#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class HeroSelectInfo;
class UiListView;

/// Only holds the rows.
class ListHeroSelect : public Component {
public:
    std::vector<Handle<HeroSelectInfo>> mItemList;
};

class GridViewSelectHero : public Behaviour {
public:
    struct Entry {
        HeroType type = HeroType::None;
        std::string mName;
        int star = 0;
        std::string mIcon;
        int cost = 0;
        bool unlock = false;
        bool isUsingCoin = false;
    };
    std::vector<Entry> data;
    Handle<UiListView> list;
    Handle<ListHeroSelect> rows;

    /// Reads the catalog and the heroes' saved states again.
    void LoadData();
    /// The row of a hero, if its view has been made.
    HeroSelectInfo* RowOf(HeroType type) const;

protected:
    void OnStart() override;
};

}  // namespace gb
