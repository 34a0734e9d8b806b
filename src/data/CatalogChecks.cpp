// The checks run on the packed catalogs (items, heroes) when they load. They
// come with the game, so a fault here is a broken install: the loader drops
// the file (or the one hero) with a log line naming the field, and the game
// carries on with what is left. Values the game can live with are clamped.
#include <cfloat>
#include <climits>
#include <string>

#include "core/EnumControl.h"
#include "data/DataItem.h"
#include "data/HeroInfo.h"

namespace gb {

namespace {

/// Item and hero levels: the hit-point curve (x1.15 a level) stays finite in
/// a float well past this.
constexpr int kMaxCatalogLevel = 500;
/// The combo has three hits, and a hero up to four skills (one a button).
constexpr size_t kComboSteps = 3;
constexpr size_t kSkillsPerHero = 4;
constexpr int kMaxStars = 5;

/// A save file's name: a plain name inside the save folder, nothing that
/// reaches outside it.
void CheckFileName(RecordCheck& check, const std::string& field, const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
        name.find('\0') != std::string::npos)
        check.Fault(field, "\"" + name + "\" is not a file name");
}

void CheckItems(RecordCheck& check, const char* list, std::vector<BaseItemInfo>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        BaseItemInfo& item = items[i];
        auto at = [&](const char* field) { return RecordCheck::At(list, i, field); };
        check.InRange(at("typeItemDetail"), static_cast<int>(item.typeItemDetail), static_cast<int>(TypeItemDetail::None) + 1,
                      static_cast<int>(TypeItemDetail::End) - 1);
        check.NotNegative(at("atkStart"), item.atkStart);
        check.NotNegative(at("hpStart"), item.hpStart);
        if (check.Finite(at("critStart"), item.critStart)) check.Clamp(at("critStart"), item.critStart, 0.0f, 1.0f);
        check.NotNegative(at("atkPer"), item.atkPer);
        check.NotNegative(at("hpPer"), item.hpPer);
        check.NotNegative(at("critPer"), item.critPer);
        check.Clamp(at("levelMax"), item.levelMax, 1, kMaxCatalogLevel);
        check.Clamp(at("coinStart"), item.coinStart, 0, INT_MAX);
        for (size_t b = 0; b < item.coinUpdate.size(); ++b) {
            CoinUpdateItem& band = item.coinUpdate[b];
            const std::string where = at("coinUpdate") + "[" + std::to_string(b) + "]";
            // A price is the base plus the band's extra: their sum must fit.
            check.Clamp(where + ".coinUpdate", band.coinUpdate, 0, INT_MAX - item.coinStart);
            if (band.levelMin > band.levelMax)
                check.Fault(where, "levelMin " + std::to_string(band.levelMin) + " is above levelMax " +
                                       std::to_string(band.levelMax));
        }
    }
}

}  // namespace

void CheckRecord(const Json&, DataItem& v, RecordCheck& check) {
    CheckItems(check, "listWeapon", v.listWeapon);
    CheckItems(check, "listRing", v.listRing);
    CheckItems(check, "listShield", v.listShield);
    CheckItems(check, "listArmor", v.listArmor);
    CheckItems(check, "listCrytal", v.listCrytal);
}

void CheckRecord(const Json& j, HeroInfo& v, RecordCheck& check) {
    const int firstHero = static_cast<int>(HeroType::None) + 1;
    const int lastHero = static_cast<int>(HeroType::End) - 1;
    check.InRange("heroType", static_cast<int>(v.heroType), firstHero, lastHero);
    check.Clamp("maxLevel", v.maxLevel, 1, kMaxCatalogLevel);
    check.NotNegative("moveSpeed", v.moveSpeed);
    check.Clamp("gem", v.gem, 0, INT_MAX);
    check.Clamp("star", v.star, 0, kMaxStars);
    check.NotNegative("hpStart", v.hpStart);
    check.NotNegative("attackStart", v.attackStart);
    // The progress of a hero lives in these two files.
    if (check.Require(j, "fileDataHero")) CheckFileName(check, "fileDataHero", v.fileDataHero);
    if (check.Require(j, "fileDataSkill")) CheckFileName(check, "fileDataSkill", v.fileDataSkill);

    // A hero without a combo plays on with its plain attack; one with part
    // of it is a broken file. Fewer skills leave buttons empty; more have
    // none to go to.
    if (!v.normalAttacks.empty() && v.normalAttacks.size() != kComboSteps)
        check.Fault("normalAttacks", "has " + std::to_string(v.normalAttacks.size()) + " steps, expected " +
                                         std::to_string(kComboSteps));
    for (size_t i = 0; i < v.normalAttacks.size(); ++i) {
        DataNormalAttack& step = v.normalAttacks[i];
        check.NotNegative(RecordCheck::At("normalAttacks", i, "attPerMin"), step.attPerMin);
        check.NotNegative(RecordCheck::At("normalAttacks", i, "attPerMax"), step.attPerMax);
        check.Clamp(RecordCheck::At("normalAttacks", i, "attPerMax"), step.attPerMax, step.attPerMin, FLT_MAX);
    }
    std::vector<Skill>& skills = v.dataSkill.listSkill;
    if (skills.size() > kSkillsPerHero)
        check.Fault("dataSkill.listSkill", "has " + std::to_string(skills.size()) + " skills, at most " +
                                               std::to_string(kSkillsPerHero) + " have a button");
    if (!skills.empty()) check.InRange("dataSkill.heroType", static_cast<int>(v.dataSkill.heroType), firstHero, lastHero);
    for (size_t i = 0; i < skills.size(); ++i) {
        Skill& skill = skills[i];
        auto at = [&](const char* field) { return RecordCheck::At("dataSkill.listSkill", i, field); };
        check.InRange(at("typeName"), static_cast<int>(skill.typeName), static_cast<int>(SkillTypeName::SkillTempest1),
                      static_cast<int>(SkillTypeName::SkillBlaster4));
        check.NotNegative(at("timeShock"), skill.timeShock);
        check.NotNegative(at("time"), skill.time);
        check.NotNegative(at("speed"), skill.speed);
        DataSkillLevel& level = skill.dataLevel;
        check.NotNegative(at("dataLevel.attack"), level.attack);
        check.NotNegative(at("dataLevel.attackPer"), level.attackPer);
        check.Clamp(at("dataLevel.coin"), level.coin, 0, INT_MAX);
        check.NotNegative(at("dataLevel.timeCoolDown"), level.timeCoolDown);
        check.Clamp(at("dataLevel.duration"), level.duration, 0, INT_MAX);
    }
}

}  // namespace gb
