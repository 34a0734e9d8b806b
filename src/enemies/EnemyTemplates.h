// Builds the object templates of the twenty enemy types, of their bullets
// and of their strike effects from the enemy tuning file
// ("assets/enemies/enemies.json"), and registers them under the enemy type's name ("enemy11" … "enemy62") so that the level
// runner can spawn them by EnemyType.
//
// Tuning file, the one place where an enemy type is described:
//   { "kinds":   { "<Kind>": { <EnemyTuning fields shared by the kind> } },
//     "types":   { "enemy11": { "kind": "Enemy11", "skeleton": "enemies/enemy11",
//                               <every other value of this type> } },
//     "bullets": { "<template name>": { <EnemyBulletTuning fields> } },
//     "effects": { "<template name>": { <an effect, as the bosses' file has them> } } }
// A type's values are its kind's, then its own entry's. They are read whole
// and checked: first each value on its own (CheckRecord), then against the
// kind and the rig (EnemyKindCheck); a value at fault is logged and put back
// on the kind's. The rig index only describes the rigs.
// An enemy instance is: the root (tag "Enemy", layer "Enemy") with a body,
// its solid body collider, a contact hit component and the kind's
// controller; a "skeleton" child with the rig and its material; a "hitBox0"
// child (tag "AttackEnemy", layer "EnemyAttack", a trigger with a hit
// component, off until an attack switches it on); and the anchors.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "enemies/EnemyKindCheck.h"
#include "enemies/EnemyTuning.h"
#include "platform/system/Json.h"
#include "platform/system/RecordCheck.h"

namespace gb {

class EnemyControl;
class EnemyTemplateTable;
class GameObject;
class ObjectTemplate;
class Scene;
class SkeletonAnimation;

class EnemyTemplates {
public:
    /// Packed resource paths of the tuning file and the rig index.
    static constexpr const char* kTuningResource = "enemies/enemies";
    static constexpr const char* kIndexResource = "skeletons/enemies/enemies_index";
    /// Hit boxes and bullets sit on this layer.
    static constexpr const char* kAttackLayer = "EnemyAttack";
    /// Drawing orders of enemy and boss bodies: behind the hero and every
    /// effect (order 0), so a player in a crowd, or under a boss, still sees
    /// the hero; a boss behind the enemies around it.
    static constexpr int kEnemySortingOrder = -10;
    static constexpr int kBossSortingOrder = -20;

    /// Makes the controller of a kind defined outside this file (the bosses)
    /// on an enemy's root.
    using ControllerFactory = std::function<EnemyControl*(GameObject& root)>;
    /// Lets BuildEnemy make controllers of `kind` with `make`; a later call for
    /// the same kind replaces the factory.
    static void RegisterKind(const std::string& kind, ControllerFactory make);

    /// The template name of an enemy type ("enemy11"); "" for a value that
    /// names no type.
    static const char* TypeName(EnemyType type);
    /// The type with that template name, if any.
    static bool ParseType(const std::string& name, EnemyType* out);

    /// The tuning of `type` from the parsed tuning file (may be null),
    /// checked (CheckRecord): the kind's shared values, then `rigNames` (a
    /// boss's names from the rig index, see IndexNames; null for none), then
    /// the type's own entry. Unknown fields are ignored; a wrong field type
    /// or a fault leaves the defaults, with a log line naming `file` and the
    /// field; clamped values are logged.
    /// `usable` (if given) tells whether the record was read, rather than put
    /// back on its defaults.
    static EnemyTuning Resolve(EnemyType type, const Json* tuning, const Json* rigNames = nullptr,
                               const char* file = kTuningResource, bool* usable = nullptr);
    /// The tuning of the bullet template `name`, read the same way.
    static EnemyBulletTuning ResolveBullet(const std::string& name, const Json* tuning,
                                           const char* file = kTuningResource);
    /// The animation, event and anchor names that the rig index gives the
    /// type `name` (the bosses'), as tuning fields.
    static Json IndexNames(const Json* index, const std::string& name);
    /// Checks the resolved `t` of an ordinary type against its kind and rig
    /// (EnemyKindCheck); each fault is logged naming `file`, `name` and the
    /// field, and that field goes back to the kind's shared value in
    /// `tuning` (else the record default). Returns the faults found.
    static std::vector<EnemyFault> CheckKind(const std::string& name, EnemyTuning& t, const Json* tuning,
                                             const char* file = kTuningResource);
    /// The values every registered type is built from: what `gatebreak
    /// --enemy-table` prints. An ordinary type's kind check runs when its rig
    /// is first parsed (a level using it loads, or one is built); until then
    /// its entry is the value as read.
    static std::map<EnemyType, EnemyTuning>& Effective();
    /// Runs the kind check of every registered type that has not had it.
    static void CheckAllKinds();
    /// `entry` read as a T and checked: T's defaults when it fails, with one
    /// log line naming `file`, the record `name` and the first field at
    /// fault; a log line per value clamped.
    template <class T>
    static T ReadTuning(const Json& entry, const std::string& name, const char* file, bool* usable = nullptr) {
        T value;
        std::string error;
        std::vector<std::string> notes;
        const bool read = ReadChecked(entry, value, &error, &notes);
        if (usable) *usable = read;
        if (!read) {
            LogUnusable(file, name, error);
            return T{};
        }
        LogClamped(file, name, notes);
        return value;
    }

    /// Registers the template of every enemy type the tuning file lists, and
    /// every bullet and effect. Unreadable text is logged and counts as empty. Returns the
    /// number of enemy templates registered.
    static int RegisterAll(const std::string& tuningText, const std::string& indexText);
    /// The same, reading the packed tuning file and rig index through the
    /// storage layer. A missing index leaves the rigs unset (logged).
    static int RegisterFromAssets();
    /// What RegisterFromAssets of the enemies and of the bosses share: reads
    /// the packed `tuningResource` (none: logged, 0) and the rig index,
    /// applies the layer rules and hands both texts to `registerAll`. `who`
    /// names the caller in log lines.
    static int RegisterFromPacked(const char* who, const char* tuningResource,
                                  const std::function<int(const std::string&, const std::string&)>& registerAll);
    /// Registers the template `name`, whose rig is parsed while a level
    /// loads rather than when the first of its kind is spawned mid-fight.
    static void RegisterPreloaded(const std::string& name, std::function<GameObject*(Scene&)> build,
                                  const std::string& skeleton);
    /// Fills the scene's enemy table with every registered enemy template.
    static void FillTable(EnemyTemplateTable& table);
    /// Keeps enemy hit boxes and bullets from meeting the hero's own attacks
    /// (otherwise an enemy would be hurt when its blade crosses the hero's)
    /// and from each other.
    static void ApplyLayerRules();

    /// Builds one inactive enemy instance from `tuning` in `scene`.
    static GameObject* BuildEnemy(Scene& scene, const std::string& name, const EnemyTuning& tuning);
    /// Builds one inactive bullet instance.
    static GameObject* BuildBullet(Scene& scene, const std::string& name, const EnemyBulletTuning& tuning);

    /// `j[key]` when `j` is an object holding it, else null (tuning and index readers share it).
    static const Json* JsonMember(const Json* j, const char* key);
    /// The JSON object in `text`; an empty object, with a log line naming `what`, for anything else.
    static Json ParseObjectOrEmpty(const std::string& text, const char* what);
    /// A point `name` under `root` at the anchor's offset, kept on its bone
    /// of `skeleton` when it names one (the points enemies and bosses spawn
    /// things at).
    static GameObject* AddAnchor(Scene& scene, GameObject& root, const char* name, const EnemyAnchor& anchor,
                                 SkeletonAnimation* skeleton);

private:
    /// The kind checks of the registered types (each runs once).
    static std::vector<std::function<void()>>& checks();
    static void LogUnusable(const char* file, const std::string& name, const std::string& error);
    static void LogClamped(const char* file, const std::string& name, const std::vector<std::string>& notes);
};

}  // namespace gb
