// One hero of the catalog: how it looks, what it costs, its base numbers,
// combo and skills (authored, read-only in play), plus its progress and skill
// levels loaded from its two save files.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "data/DataNormalAttack.h"
#include "data/DataSkillInGame.h"
#include "data/DataSkillInGame2.h"
#include "data/HeroInfo2.h"
#include "platform/system/Json.h"
#include "platform/system/RecordCheck.h"

namespace gb {

class ObjectTemplate;

struct HeroInfo {
    /// Name of the hero's object template (the catalog's "template" key).
    std::string templateName;
    HeroType heroType = HeroType::None;
    /// Sprite names: HUD and list portrait; selection card states; the
    /// large portrait of the pause, game-over and win popups.
    std::string iconHero;
    std::string nameHero;
    int maxLevel = 100;
    float moveSpeed = 1.0f;
    /// The price `gem` is in coins if true, in gems if false.
    bool isBuyCoin = false;
    int gem = 0;
    int star = 0;
    /// Base values; the combat totals scale them with GetDamage by level.
    float hpStart = 0.0f;
    float attackStart = 0.0f;
    // Authored for the designers; the game's numbers never read them.
    float hpLevelUp = 0.0f;
    float hpMax = 0.0f;
    float attackLevelUp = 0.0f;
    float attackMax = 0.0f;
    /// Save-file names of the hero's progress and of its skill levels.
    std::string fileDataHero;
    std::string fileDataSkill;
    DataSkillInGame dataSkill;
    std::vector<DataNormalAttack> normalAttacks;
    std::string description;
    std::string iconSelect;
    std::string iconUnSelect;
    std::string iconBigDecription;

    /// Loaded from `fileDataSkill` (not part of the catalog file).
    DataSkillInGame2 dataSkill2;
    /// Loaded from `fileDataHero` (not part of the catalog file).
    HeroInfo2 heroInfo2;

    HeroInfo() = default;
    HeroInfo(HeroType heroType, std::vector<DataNormalAttack> normalAttacks)
        : heroType(heroType), normalAttacks(std::move(normalAttacks)) {}

    /// The hero's object template from the registry; null (with a
    /// warning) when no template of that name is registered.
    const ObjectTemplate* GetTemplate() const;

    /// Replaces `heroInfo2` with the hero file (created from its packed
    /// default when missing). False, with a log line and `heroInfo2`
    /// untouched, when there is neither file nor default.
    bool LoadHeroInfo2();
    /// The same for `dataSkill2` and the skill file.
    bool LoadDataSkill2();

    /// Sets the saved level and experience and saves `heroInfo2` to the hero file.
    void SaveDataHero(int currentLevel, float exp);
    /// Saves `heroInfo2` as it stands.
    bool SaveHeroInfo2() const;
    /// Saves `dataSkill2` as it stands.
    bool SaveDataSkill2() const;

    friend void to_json(Json& j, const HeroInfo& v);
    friend void from_json(const Json& j, HeroInfo& v);
};

/// The catalog's side of a hero: its kind, levels, numbers, save-file names,
/// a three-step combo when it has one, at most four skills
/// (src/data/CatalogChecks.cpp).
void CheckRecord(const Json& j, HeroInfo& v, RecordCheck& check);

}  // namespace gb
