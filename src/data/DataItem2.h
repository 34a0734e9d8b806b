// "DataItem.json": every owned item in the order it was obtained.
#pragma once

#include <vector>

#include "data/ItemInfo.h"
#include "platform/system/Json.h"
#include "platform/system/RecordCheck.h"

namespace gb {

struct DataItem2 {
    std::vector<ItemInfo> listItem;

    /// Appends a new level-1, unequipped item whose id follows the last
    /// record's (1 for an empty list).
    void Add(TypeItem typeItem, TypeItemDetail typeItemDetail);
    /// `id` of the last record, or 1 when the list is empty.
    int GetIdLast() const;
    /// The first record with `id`, or null.
    ItemInfo* FindItemById(int id);
    const ItemInfo* FindItemById(int id) const;
    /// Removes `count` unequipped records of that kind and grade, the lowest
    /// levels first (list order among equal levels); returns how many it
    /// removed.
    int RemoveUnequipped(TypeItem typeItem, TypeItemDetail typeItemDetail, int count);

    GB_JSON_RECORD(DataItem2, listItem)
};

/// The checks every load of the file runs (see RecordCheck).
void CheckRecord(const Json& j, DataItem2& v, RecordCheck& check);

}  // namespace gb
