// Every constant file name, settings-store key and collision tag of the game.
#pragma once

#include <glm/gtc/quaternion.hpp>

namespace gb {

class Config {
public:
    // Save files in the private folder.
    static constexpr const char* DATA_COIN = "DataCoin.json";
    static constexpr const char* DATA_ITEM = "DataItem.json";
    static constexpr const char* DATA_MAP = "DataMap.json";
    static constexpr const char* DATA_QUEST = "DataQuest.json";
    // Declared for old builds; no file of these names is read or written.
    static constexpr const char* DATA_SHAPE = "DataShape.json";
    static constexpr const char* DATA_SCORE = "DataScore.json";
    static constexpr const char* DATA_HERO = "DataHero.json";
    static constexpr const char* DATA_UPDATE = "DataUpdateVersion.json";
    static constexpr const char* DATA_SKILL_UPDATE = "DataSkillUpdate.json";

    // Settings-store keys.
    static constexpr const char* DATA_DAY_CLAME = "DataDayGiftClame";  ///< prefix; day index 0–6 follows
    static constexpr const char* DATA_DATE_TIME_GIFT = "DataDateTimeGift";
    static constexpr const char* DATA_DATE_TIME_QUEST = "DataDateTimeQuest";
    static constexpr const char* DATA_DATE_HAND = "DataDateTimeHand";
    static constexpr const char* DATA_DATE_GIFT = "DataDateGift";
    static constexpr const char* DATA_HERO_SELECT = "DataHeroSelect";
    static constexpr const char* KEY_UPDATE_LEVEL = "updatelevel";
    static constexpr const char* KEY_UPDATE_DATA_QUEST = "UpdateDataQuest";
    static constexpr const char* KEY_IS_SELECTED_LANGUAGE = "IsSelectedLanguage";
    static constexpr const char* KEY_SELECTED_LANGUAGE = "SelectedLanguage";
    /// 1 while music / sound effects are muted (the home page's toggles).
    static constexpr const char* KEY_MUTE_MUSIC = "MuteMusic";
    static constexpr const char* KEY_MUTE_SOUND = "MuteSound";
    static constexpr const char* KEY_CHECK_TIME_HAND = "CheckTimeHand";  ///< prefix; offer index 0–2 follows
    static constexpr const char* KEY_FREE_GEM_DAY = "DataDateFreeGem";    ///< local day of the free-gem count
    static constexpr const char* KEY_FREE_GEM_COUNT = "DataCountFreeGem"; ///< free-gem adverts watched that day

    // Collision tags, compared as exact text.
    static constexpr const char* TAG_ENEMY = "Enemy";
    static constexpr const char* TAG_ATK_ENEMY = "AttackEnemy";
    static constexpr const char* TAG_PLAYER = "Player";
    static constexpr const char* TAG_ITEM = "Item";
    static constexpr const char* TAG_CHECKPOINT = "checkMid";
    static constexpr const char* TAG_LAND = "Land";
    static constexpr const char* TAG_PLAYER_ATT = "AttackPlayer";

    /// Experience rate.
    static constexpr int expRate = 2;
    /// Caption of the timed free-coin offer.
    static constexpr const char* NAME_TITLE_USE_GEM = "Buy any of the following package of Gold";

    /// Half a turn about the vertical axis (Euler 0, 180, 0): a hero with it
    /// faces left; an enemy or enemy bullet with it faces right.
    static glm::quat flipCharacter() { return glm::quat(0.0f, 0.0f, 1.0f, 0.0f); }
};

}  // namespace gb
