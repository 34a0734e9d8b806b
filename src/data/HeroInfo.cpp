/*
 * Connects a hero's authored record with its two save files and converts that record to and from
 * JSON. Loading fills heroInfo2 and dataSkill2, and changes made to them in memory last only once
 * a save method writes the record. A hero that names no file for one of them can neither load nor
 * save that part, and a warning is logged instead. The JSON functions cover the catalog fields
 * alone, so progress has to be loaded separately after the catalog.
 */
#include "data/HeroInfo.h"

#include <algorithm>

#include "platform/scene/ObjectTemplate.h"

#include "data/Utils.h"
#include "platform/system/Log.h"

namespace gb {

namespace {

// Shared by both loads; `what` serves only the warning text. An empty file name and a missing
// default both give false, so the caller sees one kind of failure.
template <class T>
bool LoadSave(const std::string& nameFile, T& into, const char* what, HeroType heroType) {
    if (nameFile.empty()) {
        Log::Warning("Hero ", static_cast<int>(heroType), " names no ", what, " file");
        return false;
    }
    try {
        Utils::LoadGameData(nameFile, into);
        return true;
    } catch (const DataLoadError&) {
        // Already logged by the loader; the hero keeps what it had.
        return false;
    }
}

}  // namespace

const ObjectTemplate* HeroInfo::GetTemplate() const {
    // Contains is asked first, so an unknown name leads to the warning below and a null result.
    const ObjectTemplate* found = ObjectTemplate::Contains(templateName) ? ObjectTemplate::Find(templateName) : nullptr;
    if (!found) Log::Warning("No object template \"", templateName, "\" for hero ", nameHero);
    return found;
}

bool HeroInfo::LoadHeroInfo2() {
    if (!LoadSave(fileDataHero, heroInfo2, "hero", heroType)) return false;
    // The file alone cannot know the hero's top level; a level past it would
    // make every level-up formula run away.
    const int top = std::max(1, maxLevel);
    // With maxLevel 100, a saved level of 250 becomes 100 with exp 0. Saving at once puts the
    // corrected level in the file, so the next load need not clamp it again.
    if (heroInfo2.currentLevel > top) {
        Log::Warning("Save file ", fileDataHero, ": currentLevel ", heroInfo2.currentLevel, " clamped to ", top);
        heroInfo2.currentLevel = top;
        heroInfo2.exp = 0.0f;
        SaveHeroInfo2();
    }
    return true;
}

bool HeroInfo::LoadDataSkill2() { return LoadSave(fileDataSkill, dataSkill2, "skill", heroType); }

void HeroInfo::SaveDataHero(int currentLevel, float exp) {
    heroInfo2.currentLevel = currentLevel;
    heroInfo2.exp = exp;
    SaveHeroInfo2();
}

bool HeroInfo::SaveHeroInfo2() const {
    if (fileDataHero.empty()) {
        Log::Warning("Hero ", nameHero, " names no hero file; progress not saved");
        return false;
    }
    return Utils::SaveData(fileDataHero, heroInfo2);
}

bool HeroInfo::SaveDataSkill2() const {
    if (fileDataSkill.empty()) {
        Log::Warning("Hero ", nameHero, " names no skill file; skill levels not saved");
        return false;
    }
    return Utils::SaveData(fileDataSkill, dataSkill2);
}

void to_json(Json& j, const HeroInfo& v) {
    j = Json::object();
    // Written out because the key is "template" while the member is templateName.
    j["template"] = v.templateName;
    GB_JSON_TO_FIELD(heroType)
    GB_JSON_TO_FIELD(iconHero)
    GB_JSON_TO_FIELD(nameHero)
    GB_JSON_TO_FIELD(maxLevel)
    GB_JSON_TO_FIELD(moveSpeed)
    GB_JSON_TO_FIELD(isBuyCoin)
    GB_JSON_TO_FIELD(gem)
    GB_JSON_TO_FIELD(star)
    GB_JSON_TO_FIELD(hpStart)
    GB_JSON_TO_FIELD(attackStart)
    GB_JSON_TO_FIELD(hpLevelUp)
    GB_JSON_TO_FIELD(hpMax)
    GB_JSON_TO_FIELD(attackLevelUp)
    GB_JSON_TO_FIELD(attackMax)
    GB_JSON_TO_FIELD(fileDataHero)
    GB_JSON_TO_FIELD(fileDataSkill)
    GB_JSON_TO_FIELD(dataSkill)
    GB_JSON_TO_FIELD(normalAttacks)
    GB_JSON_TO_FIELD(description)
    GB_JSON_TO_FIELD(iconSelect)
    GB_JSON_TO_FIELD(iconUnSelect)
    GB_JSON_TO_FIELD(iconBigDecription)
}

// The progress members are left alone: they come from the save files.
void from_json(const Json& j, HeroInfo& v) {
    // 302 is the JSON library's own type error, so a non-object fails in the same way as a field
    // of the wrong type.
    if (!j.is_object()) throw nlohmann::detail::type_error::create(302, "expected an object", &j);
    // A missing or null key leaves templateName as it was.
    if (auto it = j.find("template"); it != j.end() && !it->is_null()) it->get_to(v.templateName);
    GB_JSON_FROM_FIELD(heroType)
    GB_JSON_FROM_FIELD(iconHero)
    GB_JSON_FROM_FIELD(nameHero)
    GB_JSON_FROM_FIELD(maxLevel)
    GB_JSON_FROM_FIELD(moveSpeed)
    GB_JSON_FROM_FIELD(isBuyCoin)
    GB_JSON_FROM_FIELD(gem)
    GB_JSON_FROM_FIELD(star)
    GB_JSON_FROM_FIELD(hpStart)
    GB_JSON_FROM_FIELD(attackStart)
    GB_JSON_FROM_FIELD(hpLevelUp)
    GB_JSON_FROM_FIELD(hpMax)
    GB_JSON_FROM_FIELD(attackLevelUp)
    GB_JSON_FROM_FIELD(attackMax)
    GB_JSON_FROM_FIELD(fileDataHero)
    GB_JSON_FROM_FIELD(fileDataSkill)
    GB_JSON_FROM_FIELD(dataSkill)
    GB_JSON_FROM_FIELD(normalAttacks)
    GB_JSON_FROM_FIELD(description)
    GB_JSON_FROM_FIELD(iconSelect)
    GB_JSON_FROM_FIELD(iconUnSelect)
    GB_JSON_FROM_FIELD(iconBigDecription)
}

}  // namespace gb
