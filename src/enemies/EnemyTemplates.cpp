/*
 * Turns the enemy tuning text into registered object templates and builds enemy and bullet
 * instances from them on demand. RegisterAll is the centre: it registers shots and effects,
 * resolves each known type into a shared record, and registers closures that build from that
 * record. The kind check waits until a rig is first needed, then repairs the shared record in
 * place, so later builds use the repaired values. Kind factories, effective values and pending
 * checks live in function-local statics. Factories and effects must be registered before the first
 * instance that uses them is built.
 */
#include "enemies/EnemyTemplates.h"

#include <map>
#include <memory>
#include <optional>

#include "combat/DamageController.h"
#include "core/Config.h"
#include "enemies/BoneAnchor.h"
#include "enemies/BossTemplates.h"
#include "enemies/BulletEnemy.h"
#include "enemies/Enemy11.h"
#include "enemies/Enemy61.h"
#include "enemies/EnemyBoom.h"
#include "enemies/EnemyCloseFight.h"
#include "enemies/EnemyKindCheck.h"
#include "enemies/EnemyShoot.h"
#include "enemies/SkeletonMaterial.h"
#include "enemies/EnemyTemplateTable.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/system/Storage.h"

namespace gb {

namespace {

// The ordinary enemy types, in EnemyType order (bosses have their own controllers).
constexpr const char* kTypeNames[] = {
    "enemy11", "enemy12", "enemy13", "enemy14", "enemy15", "enemy16", "enemy21", "enemy22",
    "enemy23", "enemy31", "enemy32", "enemy33", "enemy41", "enemy42", "enemy43", "enemy51",
    "enemy52", "enemy53", "enemy61", "enemy62", "boss1",   "boss2",   "boss3",   "boss4",
};
// Enum values start at 1 and array indexes at 0, so every conversion shifts by this: value 7 is
// index 6, "enemy21". The array order must therefore follow EnemyType exactly, or types take each
// other's names.
constexpr int kFirstType = 1;
constexpr int kTypeCount = static_cast<int>(sizeof(kTypeNames) / sizeof(kTypeNames[0]));

// Name fields the rig index may set, and the anchors it may name a bone for.
constexpr const char* kIndexNameFields[] = {
    "aniRun",    "aniWalk",      "aniNormal",  "aniAtt",     "aniDie",     "aniAttack2", "eventAtt1", "eventAtt2",
    "eventJump", "eventEndJump", "eventAtt11", "eventAtt12", "eventFly",   "eventFly2",
};
// An anchor is a record of its own, so the index's text goes into its "bone" member and not into
// the field itself.
constexpr const char* kIndexAnchorFields[] = {"posShowLostHp", "posGun", "posCallSkill"};
constexpr const char* kIndexRigFields[] = {"file", "skeleton", "rig"};

glm::vec2 V(const Vec2Value& v) { return glm::vec2(v[0], v[1]); }

// "assets/skeletons/enemies/enemy11.json", "enemies/enemy11.json" and
// "enemy11" all name the skeleton "enemies/enemy11".
std::string SkeletonName(std::string file) {
    const std::string ext = ".json";
    // The strict comparison leaves a name that is nothing but the extension as it is, rather than
    // cutting it to nothing.
    if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
        file.resize(file.size() - ext.size());
    const std::string root = "skeletons/";
    // The root is cut off before the slash test, so "skeletons/enemy11" becomes "enemy11" and then
    // gains the "enemies/" folder, while a name that still has a folder keeps it.
    if (size_t at = file.rfind(root); at != std::string::npos) file = file.substr(at + root.size());
    if (file.find('/') == std::string::npos) file = "enemies/" + file;
    return file;
}

// Null and non-object input both give null, so lookups can be nested without a test at each level.
// The result points into the document `j` belongs to and is good only while that document lives
// unchanged.
const Json* Member(const Json* j, const char* key) {
    if (!j || !j->is_object()) return nullptr;
    auto it = j->find(key);
    return it == j->end() ? nullptr : &*it;
}

// The index's list of entries of one section ("types" or "bullets"); the
// whole index when it lists the types at its top level.
const Json* IndexSection(const Json* index, const char* section, bool orTop) {
    // The named section wins; "types" may also be spelled "enemies"; only then, and only with
    // `orTop`, does the whole index stand in for the section.
    if (!index) return nullptr;
    if (const Json* s = Member(index, section)) return s;
    if (std::string(section) == "types")
        if (const Json* s = Member(index, "enemies")) return s;
    return orTop ? index : nullptr;
}

// An object section is keyed by name. An array section is searched in order, and an entry matches
// by name or by type number under "type", "enemyType" or "name". A `typeValue` of 0 turns number
// matching off.
const Json* IndexEntry(const Json* section, const std::string& name, int typeValue) {
    if (!section) return nullptr;
    if (section->is_object()) return Member(section, name.c_str());
    if (!section->is_array()) return nullptr;
    for (const Json& e : *section) {
        if (!e.is_object()) continue;
        for (const char* key : {"type", "enemyType", "name"}) {
            const Json* v = Member(&e, key);
            if (!v) continue;
            if (v->is_string() && v->get<std::string>() == name) return &e;
            // For "enemy21" the number is 7, so an entry with "type": 7 matches as well as one
            // with "type": "enemy21".
            if (typeValue > 0 && v->is_number_integer() && v->get<int>() == typeValue) return &e;
        }
    }
    return nullptr;
}

// Gathers what the index says about one entry into a patch of tuning fields,
// whether it lists the names flat or grouped ("animations": {…}, "bones": {…}).
void CollectIndexNames(const Json& entry, Json& patch) {
    // The names of groups are dropped on the way down: "bones": {"posGun": "hand"} fills
    // patch["posGun"]["bone"] with "hand", just as a flat "posGun": "hand" would. When a field
    // turns up twice, the one visited last stays.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        if (value.is_object()) {
            CollectIndexNames(value, patch);
            continue;
        }
        // Numbers, arrays and nulls are passed over, so the patch holds only names.
        if (!value.is_string()) continue;
        const std::string text = value.get<std::string>();
        for (const char* f : kIndexRigFields)
            if (key == f) patch["skeleton"] = SkeletonName(text);
        for (const char* f : kIndexNameFields)
            if (key == f) patch[f] = text;
        for (const char* f : kIndexAnchorFields)
            if (key == f) patch[f]["bone"] = text;
    }
}

// Empty text returns without a log line because RegisterFromPacked passes it for a missing rig
// index, which it has already logged. The result is an object in every case, so callers can look
// up members straight away.
Json ParseOrEmpty(const std::string& text, const char* what) {
    if (text.empty()) return Json::object();
    try {
        Json j = Json::parse(text);
        if (j.is_object()) return j;
        Log::Error("EnemyTemplates: ", what, " is not a JSON object");
    } catch (const std::exception& e) {
        Log::Error("EnemyTemplates: ", what, " cannot be read: ", e.what());
    }
    return Json::object();
}

// A function-local static is built on first use, so a kind can be registered even while other
// static objects are still being set up.
std::map<std::string, EnemyTemplates::ControllerFactory>& ExtraKinds() {
    static std::map<std::string, EnemyTemplates::ControllerFactory> kinds;
    return kinds;
}

// Registered factories are asked before the built-in kinds, so one registered under a built-in
// name replaces it. A factory that returns null falls through to the built-in names, and a name
// unknown there ends in melee with a warning.
EnemyControl* AddController(GameObject& root, const std::string& kind, const std::string& name) {
    if (auto it = ExtraKinds().find(kind); it != ExtraKinds().end() && it->second)
        if (EnemyControl* made = it->second(root)) return made;
    if (kind == "EnemyShoot") return root.AddComponent<EnemyShoot>();
    if (kind == "EnemyBoom") return root.AddComponent<EnemyBoom>();
    if (kind == "Enemy11") return root.AddComponent<Enemy11>();
    if (kind == "Enemy61") return root.AddComponent<Enemy61>();
    if (kind != "EnemyCloseFight")
        Log::Warning("EnemyTemplates: ", name, " has the unknown kind \"", kind, "\"; it fights in melee");
    return root.AddComponent<EnemyCloseFight>();
}

const ObjectTemplate* FindTemplate(const std::string& name) {
    return name.empty() ? nullptr : ObjectTemplate::Find(name);
}

}  // namespace

const Json* EnemyTemplates::JsonMember(const Json* j, const char* key) { return Member(j, key); }

Json EnemyTemplates::ParseObjectOrEmpty(const std::string& text, const char* what) { return ParseOrEmpty(text, what); }

GameObject* EnemyTemplates::AddAnchor(Scene& scene, GameObject& root, const char* name, const EnemyAnchor& anchor,
                                      SkeletonAnimation* skeleton) {
    GameObject* point = scene.CreateObject(name, &root.transform());
    point->transform().localPosition = glm::vec3(anchor.offset[0], anchor.offset[1], 0.0f);
    // Without a bone the point stays at its fixed offset from the root; only a named bone needs
    // the component that follows the rig.
    if (!anchor.bone.empty()) {
        auto* follow = point->AddComponent<BoneAnchor>();
        follow->skeleton = skeleton;
        follow->bone = anchor.bone;
    }
    return point;
}

void EnemyTemplates::LogUnusable(const char* file, const std::string& name, const std::string& error) {
    Log::Error("EnemyTemplates: ", file, ": ", name, " is unusable (", error, "); defaults used");
}

void EnemyTemplates::LogClamped(const char* file, const std::string& name, const std::vector<std::string>& notes) {
    for (const std::string& note : notes) Log::Warning("EnemyTemplates: ", file, ": ", name, ".", note);
}

// The factory is looked up when an instance is built, not when its template is registered. It has
// to be in place before the first enemy of the kind is built, or that enemy gets a melee
// controller.
void EnemyTemplates::RegisterKind(const std::string& kind, ControllerFactory make) {
    ExtraKinds()[kind] = std::move(make);
}

const char* EnemyTemplates::TypeName(EnemyType type) {
    const int i = static_cast<int>(type) - kFirstType;
    return i >= 0 && i < kTypeCount ? kTypeNames[i] : "";
}

// The inverse of TypeName, over the same array, so boss names parse too. On failure `out` is not
// written, and callers must test the result before reading it.
bool EnemyTemplates::ParseType(const std::string& name, EnemyType* out) {
    for (int i = 0; i < kTypeCount; ++i)
        if (name == kTypeNames[i]) {
            *out = static_cast<EnemyType>(i + kFirstType);
            return true;
        }
    return false;
}

Json EnemyTemplates::IndexNames(const Json* index, const std::string& name) {
    Json names = Json::object();
    EnemyType type;
    // `type` is read only after a successful parse. An unknown name gives 0, which leaves the
    // entry to be found by name alone.
    const int value = ParseType(name, &type) ? static_cast<int>(type) : 0;
    if (const Json* rig = IndexEntry(IndexSection(index, "types", true), name, value); rig && rig->is_object())
        CollectIndexNames(*rig, names);
    return names;
}

EnemyTuning EnemyTemplates::Resolve(EnemyType type, const Json* tuning, const Json* rigNames, const char* file,
                                    bool* usable) {
    const std::string name = TypeName(type);
    const Json* own = Member(Member(tuning, "types"), name.c_str());

    // The type's entry names its kind, and the kind gives the shared values.
    std::string kind = "EnemyCloseFight";
    if (const Json* k = Member(own, "kind"); k && k->is_string()) kind = k->get<std::string>();

    // The layers go in from weakest to strongest. A merge patch joins nested objects member by
    // member, so a type that sets only an anchor's offset keeps the bone its kind gave. A null in
    // a later layer removes the earlier value, and the field then takes the record's default.
    Json merged = Json::object();
    if (const Json* shared = Member(Member(tuning, "kinds"), kind.c_str()); shared && shared->is_object())
        merged.merge_patch(*shared);
    if (rigNames && rigNames->is_object()) merged.merge_patch(*rigNames);
    if (own && own->is_object()) merged.merge_patch(*own);
    // Written after the merges so that no layer can leave a different kind from the one whose
    // shared values were used. It also replaces an own "kind" that is not text with the melee kind
    // chosen above.
    merged["kind"] = kind;
    // With no rig named in any layer, the type name supplies it: "enemy11" gives
    // "enemies/enemy11".
    if (!merged.contains("skeleton")) merged["skeleton"] = SkeletonName(name);

    EnemyTuning out = ReadTuning<EnemyTuning>(merged, name, file, usable);
    // A record put back on its defaults still wears its own rig.
    if (out.skeleton.empty()) out.skeleton = SkeletonName(name);
    return out;
}

// A bullet the file does not list is read from an empty object and so comes out with the record's
// defaults.
EnemyBulletTuning EnemyTemplates::ResolveBullet(const std::string& name, const Json* tuning, const char* file) {
    const Json* own = Member(Member(tuning, "bullets"), name.c_str());
    return ReadTuning<EnemyBulletTuning>(own && own->is_object() ? *own : Json::object(), name, file);
}

std::vector<EnemyFault> EnemyTemplates::CheckKind(const std::string& name, EnemyTuning& t, const Json* tuning,
                                                 const char* file) {
    const std::shared_ptr<const SkeletonData> rig = t.skeleton.empty() ? nullptr : SkeletonData::Get(t.skeleton);
    // The bullet as it was registered (on its defaults if it was unusable,
    // which has had its own log line).
    std::optional<EnemyBulletTuning> bullet;
    // A name missing from "bullets" leaves `bullet` empty, and the null passed to Find below then
    // counts as a bullet that does not exist.
    if (const Json* b = Member(Member(tuning, "bullets"), t.bullet.c_str()); b && b->is_object()) {
        bullet.emplace();
        if (!ReadChecked(*b, *bullet)) *bullet = EnemyBulletTuning{};
    }
    std::vector<EnemyFault> faults = EnemyKindCheck::Find(t, rig.get(), bullet ? &*bullet : nullptr);
    // Effects are registered before the types, so a name that finds none is a fault now.
    if (t.kind == "EnemyCloseFight" && t.isUseEffect && !t.effectSkill.empty() && !ObjectTemplate::Contains(t.effectSkill))
        faults.push_back({"effectSkill", "no effect \"" + t.effectSkill + "\""});
    if (faults.empty()) return faults;

    // Each value at fault goes back to what the kind shares, which is made
    // to work with the kind's controller.
    Json kindOnly = Json::object();
    if (const Json* shared = Member(Member(tuning, "kinds"), t.kind.c_str()); shared && shared->is_object())
        kindOnly = *shared;
    // The repair works on the record's JSON form because a fault names its field as text. Values
    // without a fault keep what the type's own entry gave them.
    Json fixed = t;
    const Json defaults = EnemyTuning{};
    for (const EnemyFault& f : faults) {
        Log::Error("EnemyTemplates: ", file, ": ", name, ".", f.field, ": ", f.problem, "; the kind's value used");
        // The field must be spelled as an EnemyTuning key: `defaults` is const, and indexing a
        // const object with a key it lacks is undefined. For example, a faulty "eventAtt1" takes
        // the kind's event if the kind sets one, else the default.
        fixed[f.field] = kindOnly.contains(f.field) ? kindOnly[f.field] : defaults[f.field];
    }
    // Reading the record back puts the repaired values through the same range checks as the first
    // read. `t` is the caller's record, so the repair reaches everything that shares it.
    if (!ReadChecked(fixed, t)) Log::Error("EnemyTemplates: ", file, ": ", name, " cannot take its defaults back");
    return faults;
}

std::map<EnemyType, EnemyTuning>& EnemyTemplates::Effective() {
    static std::map<EnemyType, EnemyTuning> table;
    return table;
}

std::vector<std::function<void()>>& EnemyTemplates::checks() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

// Checks that have already run return at once on their own flag, so calling this repeatedly, or
// after some levels have loaded, is harmless.
void EnemyTemplates::CheckAllKinds() {
    for (const auto& check : checks()) check();
}

// The body, collider and skeleton come first because the controller is handed pointers to them,
// and the controller comes before the hit components and anchors that refer to it or are stored in
// it.
GameObject* EnemyTemplates::BuildEnemy(Scene& scene, const std::string& name, const EnemyTuning& t) {
    GameObject* root = ObjectTemplate::CreateRoot(scene, name);
    root->tag = Config::TAG_ENEMY;
    const int bossLayer = Layers::NameToLayer("Boss");
    // A negative result means the project defines no such layer; a boss then shares the ordinary
    // enemies' layer.
    root->layer = t.isBoss && bossLayer >= 0 ? bossLayer : EnemyControl::kLayerAlive;

    BodyDef bodyDef;
    bodyDef.fixedRotation = true;
    // A mass of zero or below is replaced by 1, so the body always gets a positive one.
    bodyDef.mass = t.mass > 0.0f ? t.mass : 1.0f;
    bodyDef.gravityScale = t.isFly ? 0.0f : 1.0f;
    root->AddComponent<Body>(bodyDef);
    BoxColliderDef bodyBox;
    bodyBox.size = V(t.bodySize);
    bodyBox.offset = V(t.bodyOffset);
    auto* bodyCollider = root->AddComponent<BoxCollider>(bodyBox);

    GameObject* skeletonObject = scene.CreateObject("skeleton", &root->transform());
    // A missing rig does not stop the build. The animation component is still added, with a null
    // rig, so the controller and the anchors have something to point at.
    std::shared_ptr<const SkeletonData> rig = t.skeleton.empty() ? nullptr : SkeletonData::Get(t.skeleton);
    if (!rig) Log::Warning("EnemyTemplates: ", name, " has no rig \"", t.skeleton, "\"; it is not drawn");
    auto* skeleton = skeletonObject->AddComponent<SkeletonAnimation>(rig);
    skeleton->SetSortingOrder(t.isBoss ? kBossSortingOrder : kEnemySortingOrder);
    auto* material = skeletonObject->AddComponent<SkeletonMaterial>();

    // The values set from here on belong to EnemyControl and suit every kind. Those that only one
    // kind has wait for the casts further down.
    EnemyControl* enemy = AddController(*root, t.kind, name);
    enemy->typeCharacter = TypeCharacter::Enemy;
    enemy->critRate = t.critRate;
    enemy->moveSpeed = t.moveSpeed;
    enemy->atkStart = t.atkStart;
    enemy->hpStart = t.hpStart;
    enemy->scaleBoss = t.scaleBoss;
    enemy->isFly = t.isFly;
    enemy->isBoss = t.isBoss;
    enemy->isSpecial = t.isSpecial;
    enemy->isCanFall = t.isCanFall;
    enemy->canMoveBack = t.canMoveBack;
    enemy->offsetXAtt = t.offsetXAtt;
    enemy->offsetXMoveBack = t.offsetXMoveBack;
    enemy->ofssetY = t.ofssetY;
    enemy->speedBonus = t.speedBonus;
    enemy->bonusAttack = t.bonusAttack;
    enemy->timeAttack = t.timeAttack;
    enemy->throwOut = V(t.throwOut);
    enemy->shader = {t.hitFlash, t.normal};
    enemy->mesh = material;
    enemy->boxCollider2D = bodyCollider;
    enemy->aniRun = t.aniRun;
    enemy->aniWalk = t.aniWalk;
    enemy->aniNormal = t.aniNormal;
    enemy->aniAtt = t.aniAtt;
    enemy->aniDie = t.aniDie;
    enemy->isMoveUpToDown = t.isMoveUpToDown;
    enemy->distance = t.distance;
    enemy->moveSpeed2 = t.moveSpeed2;
    enemy->ani = skeleton;

    // Touching the enemy's body hurts the hero like its blade does.
    auto* contact = root->AddComponent<DamageController>();
    contact->typeChar = TypeCharacter::Enemy;
    contact->characterController = enemy;

    GameObject* hitBox = scene.CreateObject("hitBox0", &root->transform());
    hitBox->tag = Config::TAG_ATK_ENEMY;
    if (const int layer = Layers::NameToLayer(kAttackLayer); layer >= 0) hitBox->layer = layer;
    BoxColliderDef hitDef;
    hitDef.size = V(t.hitBoxSize);
    hitDef.offset = V(t.hitBoxOffset);
    hitDef.isTrigger = true;
    hitBox->AddComponent<BoxCollider>(hitDef);
    auto* strike = hitBox->AddComponent<DamageController>();
    strike->typeChar = TypeCharacter::Enemy;
    // Both hit components name the same controller, so a body contact and a blade blow are traced
    // to the same enemy.
    strike->characterController = enemy;
    // Switched off only once it is complete, and listed in `triggerAtt` so that the controller can
    // switch it on for a blow.
    hitBox->SetActive(false);
    enemy->triggerAtt = {hitBox};

    enemy->posShowLostHp = AddAnchor(scene, *root, "posShowLostHp", t.posShowLostHp, skeleton);

    // The controller's real class decides here, not `t.kind`, so an unknown kind that fell back to
    // melee still gets its melee values. The first match wins: a class derived from one of these
    // is filled by its base's branch, and a factory-made controller that matches none keeps the
    // shared values only.
    if (auto* fighter = dynamic_cast<EnemyCloseFight*>(enemy)) {
        fighter->eventAtt1 = t.eventAtt1;
        fighter->eventAtt2 = t.eventAtt2;
        fighter->isUseEffect = t.isUseEffect;
        // The name is resolved at build time, which is why effects and bullets may not be
        // registered later than the first enemy that uses them. An empty name gives null.
        fighter->effectSkill = FindTemplate(t.effectSkill);
        fighter->posCallSkill = AddAnchor(scene, *root, "posCallSkill", t.posCallSkill, skeleton);
    } else if (auto* shooter = dynamic_cast<EnemyShoot*>(enemy)) {
        shooter->eventAtt1 = t.eventAtt1;
        shooter->eventAtt2 = t.eventAtt2;
        shooter->bullet = FindTemplate(t.bullet);
        shooter->posGun = AddAnchor(scene, *root, "posGun", t.posGun, skeleton);
        shooter->distanceTarget = t.distanceTarget;
        // The bullet's record has a `moveBullet` of its own, and the two must agree: a bullet
        // built as straight has no gravity, so one thrown by a shooter set to 0 would never come
        // down in an arc.
        shooter->moveBullet = static_cast<TypeMoveBullet>(t.moveBullet);
    } else if (auto* bomber = dynamic_cast<EnemyBoom*>(enemy)) {
        bomber->radius = t.radius;
        bomber->canJump = t.canJump;
        bomber->velocityRight = V(t.velocityRight);
        bomber->velocityLeft = V(t.velocityLeft);
        bomber->timeJump = t.timeJump;
        bomber->eventJump = t.eventJump;
    } else if (auto* leaper = dynamic_cast<Enemy11*>(enemy)) {
        leaper->distanceBack = t.distanceBack;
        leaper->eventJump = t.eventJump;
        leaper->eventEndJump = t.eventEndJump;
        leaper->forceJump1 = V(t.forceJump1);
        leaper->forceJump2 = V(t.forceJump2);
    } else if (auto* jumper = dynamic_cast<Enemy61*>(enemy)) {
        jumper->aniAttack2 = t.aniAttack2;
        jumper->eventAtt11 = t.eventAtt11;
        jumper->eventAtt12 = t.eventAtt12;
        jumper->eventFly = t.eventFly;
        jumper->eventFly2 = t.eventFly2;
        jumper->offsetX2 = t.offsetX2;
    }
    return root;
}

GameObject* EnemyTemplates::BuildBullet(Scene& scene, const std::string& name, const EnemyBulletTuning& t) {
    GameObject* root = ObjectTemplate::CreateRoot(scene, name);
    root->tag = Config::TAG_ATK_ENEMY;
    if (const int layer = Layers::NameToLayer(kAttackLayer); layer >= 0) root->layer = layer;
    const bool arcing = t.moveBullet == static_cast<int>(TypeMoveBullet::Ballistic);
    BodyDef bodyDef;
    // A straight bullet is carried by tweens and must not sag.
    bodyDef.gravityScale = arcing ? 1.0f : 0.0f;
    // A mass of zero or below becomes 0.2, a lighter fallback than an enemy's 1.
    bodyDef.mass = t.mass > 0.0f ? t.mass : 0.2f;
    root->AddComponent<Body>(bodyDef);
    CircleColliderDef shape;
    shape.radius = t.radius;
    shape.isTrigger = true;
    root->AddComponent<CircleCollider>(shape);
    auto* damage = root->AddComponent<DamageController>();
    damage->typeChar = TypeCharacter::Enemy;
    auto* bullet = root->AddComponent<BulletEnemy>();
    bullet->distance = t.distance;
    bullet->timeMove = t.timeMove;
    bullet->typeClip = static_cast<TypeClip>(t.typeClip);
    bullet->effect = FindTemplate(t.effect);
    // Derived from the lookup rather than tuned, so a bullet whose effect name is empty or finds
    // nothing does not try to use one.
    bullet->usingEffect = bullet->effect != nullptr;
    if (!t.skeleton.empty()) {
        std::shared_ptr<const SkeletonData> rig = SkeletonData::Get(t.skeleton);
        if (!rig) Log::Warning("EnemyTemplates: bullet ", name, " has no rig \"", t.skeleton, "\"");
        GameObject* look = scene.CreateObject("skeleton", &root->transform());
        auto* skeleton = look->AddComponent<SkeletonAnimation>(rig);
        // Bullets have no animation field, so the rig's first animation loops for the whole
        // flight. A rig without animations is simply left in its pose.
        if (rig && !rig->animations.empty()) skeleton->SetAnimation(0, rig->animations.front()->name, true);
        if (!t.skin.empty() && !skeleton->SetSkin(t.skin))
            Log::Warning("EnemyTemplates: bullet ", name, " has no skin \"", t.skin, "\"");
    }
    return root;
}

int EnemyTemplates::RegisterAll(const std::string& tuningText, const std::string& indexText) {
    // Held by shared pointer because the kind checks read the tuning long after this call has
    // returned. The index is needed only during the call.
    const auto tuning = std::make_shared<const Json>(ParseOrEmpty(tuningText, "the enemy tuning file"));
    const auto index = std::make_shared<const Json>(ParseOrEmpty(indexText, "the enemy rig index"));

    // Bullets and effects first: shooters and fighters look theirs up when
    // they are built.
    BossTemplates::RegisterShots(*tuning, *index, kTuningResource);

    // Checks from an earlier registration hold that registration's records, so they are dropped
    // before the new ones are added.
    checks().clear();
    int count = 0;
    const Json* types = Member(tuning.get(), "types");
    if (!types || !types->is_object()) {
        Log::Error("EnemyTemplates: the enemy tuning file lists no types");
        return 0;
    }
    for (auto it = types->begin(); it != types->end(); ++it) {
        EnemyType type;
        if (!ParseType(it.key(), &type)) {
            Log::Warning("EnemyTemplates: unknown enemy type \"", it.key(), "\" skipped");
            continue;
        }
        const std::string name = it.key();
        bool usable = false;
        // One record per type, shared by the check, the build and the preload closures. Since the
        // check repairs it in place, every instance built afterwards gets the repaired values.
        auto t = std::make_shared<EnemyTuning>(Resolve(type, tuning.get(), nullptr, kTuningResource, &usable));
        Effective()[type] = *t;
        // The check reads the rig, so it runs when the rig is parsed anyway:
        // as a level that uses the type loads (or as one is first built),
        // not for all twenty at start-up. A record already on its defaults
        // has had its log line.
        auto pending = std::make_shared<bool>(usable);
        // This closure is copied into the check list, the build function and the preload function.
        // The flag sits behind a shared pointer so that whichever copy runs first turns off the
        // others; a plain captured bool would run the check once per copy. An unusable record
        // starts with the flag down and is never checked.
        auto check = [name, type, t, pending, tuning] {
            if (!*pending) return;
            *pending = false;
            CheckKind(name, *t, tuning.get());
            Effective()[type] = *t;
        };
        checks().push_back(check);
        // Checking before building matters for an enemy spawned without a preload: even the first
        // instance is then made from repaired values.
        ObjectTemplateDef def{name, [name, t, check](Scene& scene) {
                                  check();
                                  return BuildEnemy(scene, name, *t);
                              },
                              [skeleton = t->skeleton, check] {
                                  // The rig is fetched here explicitly because the check does
                                  // nothing when its flag is already down, and the level load
                                  // would then leave the parsing to the first spawn.
                                  SkeletonData::Get(skeleton);
                                  check();
                              }};
        ObjectTemplate::Register(std::move(def));
        ++count;
    }
    return count;
}

int EnemyTemplates::RegisterFromAssets() { return RegisterFromPacked("EnemyTemplates", kTuningResource, RegisterAll); }

int EnemyTemplates::RegisterFromPacked(
    const char* who, const char* tuningResource,
    const std::function<int(const std::string&, const std::string&)>& registerAll) {
    const Storage& storage = Storage::Get();
    std::optional<std::string> tuning = storage.ReadPacked(tuningResource);
    // Without tuning there is nothing to build, so this ends the registration before any layer
    // rule is set. A missing index is only a warning: it goes on as empty text, which parses to an
    // empty object.
    if (!tuning) {
        Log::Error(who, ": missing packed file ", tuningResource, ".json; no templates");
        return 0;
    }
    std::optional<std::string> index = storage.ReadPacked(kIndexResource);
    if (!index) Log::Warning(who, ": missing rig index ", kIndexResource, ".json; default rig names used");
    ApplyLayerRules();
    return registerAll(*tuning, index.value_or(std::string()));
}

void EnemyTemplates::RegisterPreloaded(const std::string& name, std::function<GameObject*(Scene&)> build,
                                       const std::string& skeleton) {
    ObjectTemplateDef def{name, std::move(build), {}};
    // The name is captured by value because the definition outlives this call. With no skeleton
    // the preload function stays empty.
    if (!skeleton.empty()) def.preload = [skeleton] { SkeletonData::Get(skeleton); };
    ObjectTemplate::Register(std::move(def));
}

// Rows already in the table are kept and win over the registered templates, so a scene can set its
// own template for a type. Calling this twice adds nothing the second time.
void EnemyTemplates::FillTable(EnemyTemplateTable& table) {
    for (int i = 0; i < kTypeCount; ++i) {
        const EnemyType type = static_cast<EnemyType>(i + kFirstType);
        if (!ObjectTemplate::Contains(kTypeNames[i])) continue;
        bool present = false;
        for (const DictionaryEnemy& row : table.listEnemy) present = present || row.typeEnemy == type;
        if (!present) table.listEnemy.push_back({ObjectTemplate::Find(kTypeNames[i]), type});
    }
}

void EnemyTemplates::ApplyLayerRules() {
    const int attack = Layers::NameToLayer(kAttackLayer);
    const int heroAttack = Layers::NameToLayer("PlayerAttack");
    // With no enemy attack layer there is nothing to keep apart. If only the hero's attack layer
    // is missing, enemy attacks are still kept from meeting each other.
    if (attack < 0) return;
    if (heroAttack >= 0) PhysicsWorld::IgnoreLayerCollision(attack, heroAttack);
    PhysicsWorld::IgnoreLayerCollision(attack, attack);
}

}  // namespace gb
