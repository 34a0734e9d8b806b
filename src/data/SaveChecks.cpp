// The checks run on every load of a save file: what a hand-edited, truncated
// or absurd file may not get past. Values the game can live with once mended
// are clamped; values that leave nothing sensible to mend to (a missing list,
// an unknown kind) make the file unusable, so the loader falls back to the
// backup.
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "core/EnumControl.h"
#include "data/DataAllStage.h"
#include "data/DataCoin.h"
#include "data/DataItem2.h"
#include "data/DataSkillInGame2.h"
#include "data/HeroInfo2.h"

namespace gb {

namespace {

constexpr int kStageCount = 4;
/// Seven levels and the step-over slot that opens the next stage.
constexpr int kLevelSlotsPerStage = 8;
constexpr int kLevelCount = 28;
/// Far above any upgrade the game sells, low enough that no sum overflows.
constexpr int kMaxUpgradeLevel = 100000;
/// Every skill of the game; a hero has four of them.
constexpr size_t kMaxSkills = 20;

std::string At(const char* list, size_t i, const char* field) { return RecordCheck::At(list, i, field); }

}  // namespace

void CheckRecord(const Json& j, DataCoin& v, RecordCheck& check) {
    // A file may leave the gems out (they default to none), never the coins.
    check.Require(j, "coin");
    check.Clamp("coin", v.coin, 0, INT_MAX);
    check.Clamp("gem", v.gem, 0, INT_MAX);
}

void CheckRecord(const Json& j, HeroInfo2& v, RecordCheck& check) {
    // Older and hand-made files may leave keys out; one with none is no hero file.
    check.RequireAny(j, {"isUnlock", "currentLevel", "exp", "slotItems"});
    // The top level comes from the hero catalog, which clamps it once more.
    check.Clamp("currentLevel", v.currentLevel, 1, INT_MAX);
    check.Finite("exp", v.exp);
    check.Clamp("exp", v.exp, 0.0f, std::numeric_limits<float>::max());
    for (size_t i = 0; i < v.slotItems.size(); ++i) {
        SlotItem& slot = v.slotItems[i];
        if (slot.isSet) check.InRange(At("slotItems", i, "id"), slot.id, 1, INT_MAX);
        else slot.id = 0;
    }
}

void CheckRecord(const Json& j, DataSkillInGame2& v, RecordCheck& check) {
    check.Require(j, "listDataSkill");
    if (v.listDataSkill.empty() || v.listDataSkill.size() > kMaxSkills)
        check.Fault("listDataSkill", "has " + std::to_string(v.listDataSkill.size()) + " skills, expected 1 to " +
                                         std::to_string(kMaxSkills));
    for (size_t i = 0; i < v.listDataSkill.size(); ++i) {
        SkillInfo2& skill = v.listDataSkill[i];
        check.InRange(At("listDataSkill", i, "typeName"), static_cast<int>(skill.typeName),
                      static_cast<int>(SkillTypeName::SkillTempest1), static_cast<int>(SkillTypeName::SkillBlaster4));
        check.Clamp(At("listDataSkill", i, "maxLevel"), skill.maxLevel, 1, kMaxUpgradeLevel);
        check.Clamp(At("listDataSkill", i, "level"), skill.level, 1, skill.maxLevel);
    }
}

void CheckRecord(const Json& j, DataItem2& v, RecordCheck& check) {
    check.Require(j, "listItem");
    int lastId = 0;
    for (size_t i = 0; i < v.listItem.size(); ++i) {
        ItemInfo& item = v.listItem[i];
        check.InRange(At("listItem", i, "typeItem"), static_cast<int>(item.typeItem), static_cast<int>(TypeItem::weapon),
                      static_cast<int>(TypeItem::crytal));
        check.InRange(At("listItem", i, "typeItemDetail"), static_cast<int>(item.typeItemDetail),
                      static_cast<int>(TypeItemDetail::None), static_cast<int>(TypeItemDetail::End) - 1);
        // New items take the last id + 1: ids must grow, or two items would share one.
        if (item.id <= lastId)
            check.Fault(At("listItem", i, "id"), std::to_string(item.id) + " does not follow " + std::to_string(lastId));
        lastId = item.id;
        check.Clamp(At("listItem", i, "level"), item.level, 1, kMaxUpgradeLevel);
    }
}

void CheckRecord(const Json& j, DataAllStage& v, RecordCheck& check) {
    check.Require(j, "listDataStage");
    // A save from a version with fewer stages is good: the level screen
    // brings the new stages in (the stage merge).
    if (v.listDataStage.empty() || v.listDataStage.size() > kStageCount) {
        check.Fault("listDataStage", "has " + std::to_string(v.listDataStage.size()) + " stages, expected 1 to " +
                                         std::to_string(kStageCount));
        return;
    }
    check.Clamp("currentMapPlaying", v.currentMapPlaying, 0, kLevelCount - 1);
    check.Clamp("currentStage", v.currentStage, 0, kStageCount - 1);
    for (size_t s = 0; s < v.listDataStage.size(); ++s) {
        DataStage& stage = v.listDataStage[s];
        check.Clamp(At("listDataStage", s, "status"), stage.status, 0, 1);
        if (stage.dataLevel.size() != kLevelSlotsPerStage) {
            check.Fault(At("listDataStage", s, "dataLevel"), "has " + std::to_string(stage.dataLevel.size()) +
                                                               " levels, expected " +
                                                               std::to_string(kLevelSlotsPerStage));
            continue;
        }
        for (size_t l = 0; l < stage.dataLevel.size(); ++l) {
            const std::string where = At("listDataStage", s, "dataLevel") + "[" + std::to_string(l) + "]";
            check.InRange(where + ".id", stage.dataLevel[l].id, static_cast<int>(l), static_cast<int>(l));
            check.Clamp(where + ".status", stage.dataLevel[l].status, 0, 1);
        }
    }
}

}  // namespace gb
