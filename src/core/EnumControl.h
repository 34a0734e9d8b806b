// The enums shared across the game. Their integer values are what the save
// files, level files and settings store hold, so they never change.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

namespace gb {

/// Empty marker behaviour the scene keeps beside the shared enums.
class EnumControl : public Behaviour {};

/// What the game is doing; `prepair` covers a level's loading cover and entrance.
enum class GameState : int32_t {
    menu = 0,
    playing = 1,
    pause = 2,
    gameover = 3,
    win = 4,
    prepair = 5,
};

/// Keys of the event hub.
enum class EventID : int32_t {
    None = 0,
    SpawnWave = 1,
    LevelUp = 2,
    SelectHero = 3,
    EquipHero = 4,
    ReloadDataItem = 5,
    Quest = 6,
    Reward = 7,
};

enum class HeroType : int32_t {
    None = 0,
    Tempest = 1,
    Titan = 2,
    Archer = 3,
    Blaster = 4,
    Vanguard = 5,
    End = 6,
};

/// The heroes' names as the command line, the files of the hero templates
/// and the UI scripts' element names spell them ("Tempest" … "Vanguard").
inline constexpr const char* kHeroTypeNames[] = {"", "Tempest", "Titan", "Archer", "Blaster", "Vanguard"};

/// The name of `type`; "" for None, End and unknown values.
inline const char* HeroName(HeroType type) {
    const int i = static_cast<int>(type);
    return i > 0 && i < static_cast<int>(HeroType::End) ? kHeroTypeNames[i] : "";
}

/// The hero type named `name` (exactly), or None.
inline HeroType HeroTypeFromName(const std::string& name) {
    for (int i = 1; i < static_cast<int>(HeroType::End); ++i)
        if (name == kHeroTypeNames[i]) return static_cast<HeroType>(i);
    return HeroType::None;
}

/// Which side an attacker is on: `Actor` is the hero's side.
enum class TypeCharacter : int32_t {
    Actor = 0,
    Enemy = 1,
};

enum class TypeItem : int32_t {
    weapon = 0,
    ring = 1,
    armor = 2,
    shield = 3,
    crytal = 4,
};

/// The grade of an item.
enum class TypeItemDetail : int32_t {
    None = 0,
    White1 = 1,
    White2 = 2,
    Green1 = 3,
    Green2 = 4,
    Violet1 = 5,
    Violet2 = 6,
    Red1 = 7,
    Red2 = 8,
    Red3 = 9,
    RedUltra1 = 10,
    RedUltra2 = 11,
    RedUltra3 = 12,
    Ultra1 = 13,
    Ultra2 = 14,
    Ultra3 = 15,
    Orange1 = 16,
    Orange2 = 17,
    Orange3 = 18,
    OrangeUltra1 = 19,
    OrangeUltra2 = 20,
    OrangeUltra3 = 21,
    End = 22,
};

/// Enemy kinds and bosses; there is no value 0.
enum class EnemyType : int32_t {
    enemy11 = 1,
    enemy12 = 2,
    enemy13 = 3,
    enemy14 = 4,
    enemy15 = 5,
    enemy16 = 6,
    enemy21 = 7,
    enemy22 = 8,
    enemy23 = 9,
    enemy31 = 10,
    enemy32 = 11,
    enemy33 = 12,
    enemy41 = 13,
    enemy42 = 14,
    enemy43 = 15,
    enemy51 = 16,
    enemy52 = 17,
    enemy53 = 18,
    enemy61 = 19,
    enemy62 = 20,
    boss1 = 21,
    boss2 = 22,
    boss3 = 23,
    boss4 = 24,
};

/// Spawn side of an enemy: `left` at the left gate, anything else at the right.
enum class PositionType : int32_t {
    left = 0,
    right = 1,
    up = 2,
};

enum class TypeQuest : int32_t {
    CompleteStage = 0,
    GetHero3Star = 1,
    EquipItem = 2,
    UpgradeItemMax = 3,
    UpgradeSkillMax = 4,
    SellItem = 5,
    Win2Play = 6,
    Sell5ItemDaily = 7,
    Buy2Coin = 8,
    CompleteDailyQuest = 9,
    GetHero4Star = 10,
    GetHero5Star = 11,
    HeroLevelUp = 12,
};

enum class LanguageType : int32_t {
    Unknown = 0,
    Vietnamese = 1,
    English = 2,
};

/// The twenty skills, four per hero.
enum class SkillTypeName : int32_t {
    SkillTempest1 = 0,
    SkillTempest2 = 1,
    SkillTempest3 = 2,
    SkillTempest4 = 3,
    SkillTitan1 = 4,
    SkillTitan2 = 5,
    SkillTitan3 = 6,
    SkillTitan4 = 7,
    SkillArcher1 = 8,
    SkillArcher2 = 9,
    SkillArcher3 = 10,
    SkillArcher4 = 11,
    SkillVanguard1 = 12,
    SkillVanguard2 = 13,
    SkillVanguard3 = 14,
    SkillVanguard4 = 15,
    SkillBlaster1 = 16,
    SkillBlaster2 = 17,
    SkillBlaster3 = 18,
    SkillBlaster4 = 19,
};

/// Every sound identifier; `start` and `end` delimit the list.
enum class TypeClip : int32_t {
    start = 0,
    musicGamePlay = 1,
    menu1 = 2,
    tempestAtk1 = 3,
    tempestAtk2 = 4,
    tempestAtk3 = 5,
    tempestSkill1 = 6,
    tempestSkill2 = 7,
    tempestSkill3 = 8,
    tempestSkill4 = 9,
    vanguardAtk1 = 10,
    vanguardAtk2 = 11,
    vanguardAtk3 = 12,
    vanguardSkill1 = 13,
    vanguardSkill2 = 14,
    vanguardSkill3 = 15,
    vanguardSkill4 = 16,
    blasterAtk1 = 17,
    blasterAtk2 = 18,
    blasterAtk3 = 19,
    blasterSkill1 = 20,
    blasterSkill2 = 21,
    blasterSkill3 = 22,
    blasterSkill4 = 23,
    archerAtk1 = 24,
    archerAtk2 = 25,
    archerAtk3 = 26,
    archerSkill1 = 27,
    archerSkill2 = 28,
    archerSkill3 = 29,
    archerSkill4 = 30,
    titanAtk1 = 31,
    titanAtk2 = 32,
    titanAtk3 = 33,
    titanSkill1 = 34,
    titanSkill2 = 35,
    titanSkill3 = 36,
    titanSkill4 = 37,
    heroStart = 38,
    heroHurt = 39,
    heroDie = 40,
    collectCoin = 41,
    collectItem = 42,
    startGame = 43,
    heroLevelUp = 44,
    win = 45,
    gameOver = 46,
    click = 47,
    buyCoin = 48,
    buyGem = 49,
    equip = 50,
    unEquip = 51,
    unlockHero = 52,
    heroRun = 53,
    enemyAtkClose = 54,
    enemyAtkShot = 55,
    enemyAtkLand = 56,
    enemyHurt = 57,
    enemyDie = 58,
    enemyBomb = 59,
    boss1Atk = 60,
    boss1Skill = 61,
    boss2Atk = 62,
    boss2Skill = 63,
    boss3Atk = 64,
    boss3Skill = 65,
    boss4Atk = 66,
    boss4Skill = 67,
    bossDie = 68,
    bossApear = 69,
    clickBack = 70,
    popup = 71,
    trasition = 72,
    denied = 73,
    upgrade = 74,
    bigBoom = 75,
    iceBreak = 76,
    end = 77,
};

/// The argument of `EventID::Quest` posts.
struct QuestInfo {
    TypeQuest typeQuest = TypeQuest::CompleteStage;
    int value = 0;
};

}  // namespace gb
