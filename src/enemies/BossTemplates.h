// Builds the object templates of the four bosses, of their special-attack
// effects and of their aimed bullets from the boss tuning file
// ("assets/enemies/bosses.json") and the enemy rig index, and registers them
// under the boss type's name ("boss1" … "boss4") beside the ordinary enemies,
// so that EnemyTemplates::FillTable puts them in the level runner's table.
//
// Tuning file:
//   { "kinds":   { "Boss1": { <EnemyTuning and BossTuning fields shared by the kind> } },
//     "types":   { "boss1": { <fields of this boss> } },
//     "effects": { "<template name>": { <BossEffectTuning and EffectSkillTuning fields> } },
//     "bullets": { "<template name>": { <EnemyBulletTuning fields> } } }
// A boss's values are resolved as an enemy's (kind, then rig index, then its
// own entry); the rig index also names its special animations ("aniSkill1",
// "aniSkill2") and the bones its bar and vanishing effect follow ("posHeal",
// "posSkill2").
//
// A boss instance is an enemy instance (EnemyTemplates) whose controller is
// the boss's, plus a "posHeal" anchor, a "posSkill2" anchor for a vanishing
// boss, and an inactive "healthBar" child holding the bar's frame and fill.
#pragma once

#include <string>

#include "core/EnumControl.h"
#include "enemies/BossTuning.h"
#include "enemies/EnemyTuning.h"
#include "platform/system/Json.h"

namespace gb {

class GameObject;
class Scene;

class BossTemplates {
public:
    /// Packed resource path of the boss tuning file.
    static constexpr const char* kTuningResource = "enemies/bosses";

    /// Teaches EnemyTemplates the controller kinds "Boss1" … "Boss4".
    static void RegisterKinds();

    /// The enemy and boss tuning of `type` from the parsed tuning file and
    /// rig index (either may be null), checked as they load; wrong field
    /// types and faults are logged and leave the defaults.
    static EnemyTuning ResolveEnemy(EnemyType type, const Json* tuning, const Json* index);
    static BossTuning ResolveBoss(EnemyType type, const Json* tuning, const Json* index);

    /// Registers every effect, bullet and boss the tuning file lists, each
    /// read and checked here rather than when the first is spawned.
    /// Unreadable text is logged and counts as empty; names that are not
    /// boss types are skipped with a warning. Returns the number of bosses.
    static int RegisterAll(const std::string& tuningText, const std::string& indexText);
    /// Registers the "effects" (special attacks and strikes) and "bullets"
    /// that a parsed tuning file lists, read and checked as the bosses' are;
    /// the enemies' file uses it too. `file` names it in log lines.
    static void RegisterShots(const Json& tuning, const Json& index, const char* file);
    /// The same, reading the packed tuning file and the rig index.
    static int RegisterFromAssets();

    /// Builds one inactive boss instance.
    static GameObject* BuildBoss(Scene& scene, const std::string& name, const EnemyTuning& enemy,
                                 const BossTuning& boss);
    /// Builds one inactive special-attack effect from its checked tuning.
    static GameObject* BuildEffect(Scene& scene, const std::string& name, const BossEffectTuning& effect,
                                   const EffectSkillTuning& motion);
};

}  // namespace gb
