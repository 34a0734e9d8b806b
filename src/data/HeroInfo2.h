// A hero's save file: ownership, level, experience and the six equipment slots.
#pragma once

#include <array>

#include "data/SlotItem.h"
#include "platform/system/Json.h"
#include "platform/system/RecordCheck.h"

namespace gb {

struct HeroInfo2 {
    static constexpr int kSlotCount = 6;

    bool isUnlock = false;
    int currentLevel = 1;
    float exp = 0.0f;
    std::array<SlotItem, kSlotCount> slotItems{};

    friend void to_json(Json& j, const HeroInfo2& v) {
        j = Json::object();
        j["isUnlock"] = v.isUnlock;
        j["currentLevel"] = v.currentLevel;
        j["exp"] = v.exp;
        j["slotItems"] = v.slotItems;
    }
    // A hand-edited or older file may list fewer or more slots; the first six
    // are kept and the rest stay empty, rather than rejecting the whole file.
    friend void from_json(const Json& j, HeroInfo2& v) {
        if (!j.is_object()) throw nlohmann::detail::type_error::create(302, "expected an object", &j);
        GB_JSON_FROM_FIELD(isUnlock)
        GB_JSON_FROM_FIELD(currentLevel)
        GB_JSON_FROM_FIELD(exp)
        if (auto it = j.find("slotItems"); it != j.end() && !it->is_null()) {
            if (!it->is_array()) throw nlohmann::detail::type_error::create(302, "slotItems is not a list", &*it);
            v.slotItems = {};
            for (size_t i = 0; i < it->size() && i < v.slotItems.size(); ++i) (*it)[i].get_to(v.slotItems[i]);
        }
    }
};

/// The checks every load of the file runs (see RecordCheck).
void CheckRecord(const Json& j, HeroInfo2& v, RecordCheck& check);

}  // namespace gb
