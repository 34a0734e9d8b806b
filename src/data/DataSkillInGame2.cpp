/*
 * Looks up a skill's entry by scanning the list in order; the const lookup delegates to the
 * mutable one, which modifies nothing.
 */
#include "data/DataSkillInGame2.h"

namespace gb {

SkillInfo2* DataSkillInGame2::GetSkill(SkillTypeName skillType) {
    for (SkillInfo2& info : listDataSkill)
        if (info.typeName == skillType) return &info;
    return nullptr;
}

const SkillInfo2* DataSkillInGame2::GetSkill(SkillTypeName skillType) const {
    return const_cast<DataSkillInGame2*>(this)->GetSkill(skillType);
}

}  // namespace gb
