// One row of the win popup's list: an item kind and grade picked up during
// the level, and how many of them.
#pragma once

namespace gb {

struct ItemCollectInfo {
    int typeItem = 0;        ///< a TypeItem
    int typeItemDetail = 0;  ///< a TypeItemDetail
    int count = 0;

    ItemCollectInfo() = default;
    ItemCollectInfo(int typeItem, int typeItemDetail, int count)
        : typeItem(typeItem), typeItemDetail(typeItemDetail), count(count) {}
};

}  // namespace gb
