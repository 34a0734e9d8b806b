// A hero's skill file: the upgrade level of each of its skills.
#pragma once

#include <vector>

#include "data/SkillInfo2.h"
#include "platform/system/Json.h"
#include "platform/system/RecordCheck.h"

namespace gb {

struct DataSkillInGame2 {
    /// A record made without a list (or a file without the key) has four
    /// default entries.
    std::vector<SkillInfo2> listDataSkill = std::vector<SkillInfo2>(4);

    /// The first entry for `skillType`, or null.
    SkillInfo2* GetSkill(SkillTypeName skillType);
    const SkillInfo2* GetSkill(SkillTypeName skillType) const;

    GB_JSON_RECORD(DataSkillInGame2, listDataSkill)
};

/// The checks every load of the file runs (see RecordCheck).
void CheckRecord(const Json& j, DataSkillInGame2& v, RecordCheck& check);

}  // namespace gb
