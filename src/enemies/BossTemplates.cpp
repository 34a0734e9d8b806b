/*
 * Turns the boss tuning file and the enemy rig index into object templates for the bosses, their
 * skill effects and their bullets. RegisterAll registers the controller kinds and the shots, then
 * resolves every listed boss into two records, the general enemy values and the boss's own, and
 * registers a builder that holds copies of both. The builders run later: BuildBoss lets
 * EnemyTemplates build the enemy and adds the bar, anchors and special attack, while BuildEffect
 * makes the things a special attack spawns. What a boss needs from its shots is looked up by name
 * at that point.
 */
#include "enemies/BossTemplates.h"

#include <memory>

#include "combat/DamageController.h"
#include "core/Config.h"
#include "enemies/Boss1.h"
#include "enemies/Boss2.h"
#include "enemies/Boss3.h"
#include "enemies/Boss4.h"
#include "enemies/EnemyTemplates.h"
#include "enemies/SpriteClipping.h"
#include "heroes/EffectSkill.h"
#include "heroes/EffectSkillTrigger.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/render/SpriteShape.h"

namespace gb {

namespace {

// Rig index fields that only bosses have: animation names, and anchors
// whose value names a bone.
constexpr const char* kBossNameFields[] = {"aniSkill1", "aniSkill2"};
constexpr const char* kBossAnchorFields[] = {"posHeal", "posSkill2"};
// What the index says about an effect that the effect's tuning may leave out.
constexpr const char* kEffectIndexFields[] = {"skeleton", "nameAni", "isLoop"};

// The index entry of one boss type or effect: keyed by name in its section,
// or an element of an array that names it under "type" or "name".
const Json* IndexEntry(const Json* index, const char* section, const std::string& name) {
    const Json* s = EnemyTemplates::JsonMember(index, section);
    if (!s) return nullptr;
    if (s->is_object()) return EnemyTemplates::JsonMember(s, name.c_str());
    if (!s->is_array()) return nullptr;
    // The first element that matches under either key wins, so a later duplicate has no effect.
    for (const Json& e : *s)
        for (const char* key : {"type", "name"})
            if (const Json* v = EnemyTemplates::JsonMember(&e, key); v && v->is_string() && v->get<std::string>() == name) return &e;
    return nullptr;
}

template <class T>
T ReadOr(const Json& entry, const std::string& name) {
    return EnemyTemplates::ReadTuning<T>(entry, name, BossTemplates::kTuningResource);
}

// The controller kind of a boss type: its entry's, the rig's over that, and
// the boss of the same number when neither names one.
std::string KindOf(EnemyType type, const Json* tuning, const Json* index) {
    const std::string name = EnemyTemplates::TypeName(type);
    // The number is the distance from boss1 plus one: the type right after boss1 gives 1 + 1 = 2,
    // hence "Boss2". This holds only while the boss types stay consecutive in the enum.
    std::string kind = "Boss" + std::to_string(static_cast<int>(type) - static_cast<int>(EnemyType::boss1) + 1);
    if (const Json* k = EnemyTemplates::JsonMember(EnemyTemplates::JsonMember(EnemyTemplates::JsonMember(tuning, "types"), name.c_str()), "kind"); k && k->is_string())
        kind = k->get<std::string>();
    // The rig's kind wins, as for every enemy.
    if (const Json* k = EnemyTemplates::JsonMember(IndexEntry(index, "types", name), "kind"); k && k->is_string())
        kind = k->get<std::string>();
    return kind;
}

const ObjectTemplate* FindTemplate(const std::string& name) {
    // An empty name means that none was configured and passes without a message. Only a name that
    // cannot be found is logged. Either way the boss is built, and FireAimedShot copes with the
    // null.
    if (name.empty()) return nullptr;
    const ObjectTemplate* found = ObjectTemplate::Find(name);
    if (!found) Log::Warning("BossTemplates: no template \"", name, "\"");
    return found;
}

// A hit area that hurts the hero for whoever the boss binds it to.
void MakeHurting(GameObject& object, const HitBoxTuning& box) {
    object.tag = Config::TAG_ATK_ENEMY;
    // A negative result means that the layer does not exist; the object then keeps the layer it
    // has.
    if (const int layer = Layers::NameToLayer(EnemyTemplates::kAttackLayer); layer >= 0) object.layer = layer;
    BoxColliderDef def;
    def.size = {box.size[0], box.size[1]};
    def.offset = {box.offset[0], box.offset[1]};
    // A trigger reports overlaps without pushing the bodies it meets.
    def.isTrigger = true;
    object.AddComponent<BoxCollider>(def);
    // No owner is set here, because the template serves whichever boss spawns it. BindDamage fills
    // it in after the spawn.
    object.AddComponent<DamageController>()->typeChar = TypeCharacter::Enemy;
}

}  // namespace

// These names have to match the strings KindOf returns, including its "Boss" plus number default.
// RegisterAll calls this before it registers any boss.
void BossTemplates::RegisterKinds() {
    EnemyTemplates::RegisterKind("Boss1", [](GameObject& root) { return root.AddComponent<Boss1>(); });
    EnemyTemplates::RegisterKind("Boss2", [](GameObject& root) { return root.AddComponent<Boss2>(); });
    EnemyTemplates::RegisterKind("Boss3", [](GameObject& root) { return root.AddComponent<Boss3>(); });
    EnemyTemplates::RegisterKind("Boss4", [](GameObject& root) { return root.AddComponent<Boss4>(); });
}

// Takes the kind from KindOf just as ResolveBoss does, so that both records of a boss agree on its
// controller.
EnemyTuning BossTemplates::ResolveEnemy(EnemyType type, const Json* tuning, const Json* index) {
    const Json names = EnemyTemplates::IndexNames(index, EnemyTemplates::TypeName(type));
    EnemyTuning t = EnemyTemplates::Resolve(type, tuning, &names, kTuningResource);
    // A bad value puts the whole record back on its defaults, which are an
    // ordinary enemy's: keep it the boss it is.
    t.kind = KindOf(type, tuning, index);
    t.isBoss = true;
    return t;
}

// Stacks three layers, each winning over the one before: the defaults shared by the kind, the rig
// index, then the boss's own entry. If they name aniSkill1 "a", "b" and "c", the result is "c"; if
// the own entry leaves it out, it is "b".
BossTuning BossTemplates::ResolveBoss(EnemyType type, const Json* tuning, const Json* index) {
    const std::string name = EnemyTemplates::TypeName(type);
    const std::string kind = KindOf(type, tuning, index);
    Json merged = Json::object();
    if (const Json* shared = EnemyTemplates::JsonMember(EnemyTemplates::JsonMember(tuning, "kinds"), kind.c_str()); shared && shared->is_object())
        merged.merge_patch(*shared);
    if (const Json* rig = IndexEntry(index, "types", name)) {
        for (const char* f : kBossNameFields)
            if (const Json* v = EnemyTemplates::JsonMember(rig, f); v && v->is_string()) merged[f] = *v;
        // The index gives a bare bone name, while the tuning holds an object, so only the "bone"
        // member is written. A shared offset of [0, 3] therefore survives next to the bone from
        // the rig.
        for (const char* f : kBossAnchorFields)
            if (const Json* v = EnemyTemplates::JsonMember(rig, f); v && v->is_string()) merged[f]["bone"] = *v;
    }
    // merge_patch goes into nested objects, so an entry that changes only the offset of an anchor
    // keeps its bone. A null in the entry removes the key, which puts that value back on its
    // default.
    if (const Json* own = EnemyTemplates::JsonMember(EnemyTemplates::JsonMember(tuning, "types"), name.c_str()); own && own->is_object())
        merged.merge_patch(*own);
    return ReadOr<BossTuning>(merged, name);
}

GameObject* BossTemplates::BuildBoss(Scene& scene, const std::string& name, const EnemyTuning& enemy,
                                     const BossTuning& b) {
    GameObject* root = EnemyTemplates::BuildEnemy(scene, name, enemy);
    // The other bosses derive from Boss1, so this one lookup serves all four kinds.
    auto* boss = root ? root->GetComponent<Boss1>() : nullptr;
    if (!boss) {
        Log::Error("BossTemplates: ", name, " has the kind \"", enemy.kind, "\", which is no boss");
        // The object is still handed back, as an enemy without the boss parts. It is null when the
        // enemy itself could not be built.
        return root;
    }
    SkeletonAnimation* skeleton = boss->ani.Get();
    boss->aniSkill1 = b.aniSkill1;
    // Emptied first so that the list holds exactly the tuned ratios, each not yet fired, in the
    // order of the tuning file.
    boss->listRatioSkill.clear();
    for (float ratio : b.listRatioSkill) boss->listRatioSkill.push_back(RatioSkill{ratio, false});

    boss->posHeal = EnemyTemplates::AddAnchor(scene, *root, "posHeal", b.posHeal, skeleton);
    GameObject* bar = scene.CreateObject("healthBar", &root->transform());
    // The same offset as the anchor's, which is the place Init records and StowBar later puts the
    // bar back to.
    bar->transform().localPosition = glm::vec3(b.posHeal.offset[0], b.posHeal.offset[1], 0.0f);
    bar->transform().localScale = glm::vec3(b.barScale[0], b.barScale[1], 1.0f);
    GameObject* frameObject = scene.CreateObject("frame", &bar->transform());
    auto* frame = frameObject->AddComponent<SpriteShape>();
    frame->SetSprite(b.barFrame);
    frame->SetSortingOrder(b.barSortingOrder);
    GameObject* fillObject = scene.CreateObject("fill", &bar->transform());
    auto* fill = fillObject->AddComponent<SpriteClipping>();
    fill->SetSprite(b.barFill);
    // One above the frame, so that the fill is drawn over it: with a base order of 10 the frame
    // has 10 and the fill 11.
    fill->SetSortingOrder(b.barSortingOrder + 1);
    // Stays off until Init hangs it out, so a boss that is built but not yet readied shows no bar.
    bar->SetActive(false);
    boss->parentHeal = bar;
    boss->barHeal = fill;

    const glm::vec3 offsetTarget(b.offsetTarget[0], b.offsetTarget[1], b.offsetTarget[2]);
    // Only these two kinds fire bullets. For Boss1 and Boss2 neither branch applies, and a bullet
    // named in their tuning is not looked up.
    if (auto* vanisher = dynamic_cast<Boss3*>(boss)) {
        vanisher->aniSkill2 = b.aniSkill2;
        vanisher->offsetXSkill = b.offsetXSkill;
        vanisher->bullet = FindTemplate(enemy.bullet);
        vanisher->offsetTarget = offsetTarget;
        vanisher->posSkill2 = EnemyTemplates::AddAnchor(scene, *root, "posSkill2", b.posSkill2, skeleton);
    } else if (auto* colossus = dynamic_cast<Boss4*>(boss)) {
        colossus->bullet = FindTemplate(enemy.bullet);
        colossus->offsetTarget = offsetTarget;
    }
    return root;
}

GameObject* BossTemplates::BuildEffect(Scene& scene, const std::string& name, const BossEffectTuning& t,
                                       const EffectSkillTuning& motion) {
    GameObject* root = ObjectTemplate::CreateRoot(scene, name);

    GameObject* look = scene.CreateObject("skeleton", &root->transform());
    std::shared_ptr<const SkeletonData> rig = t.skeleton.empty() ? nullptr : SkeletonData::Get(t.skeleton);
    if (!rig) Log::Warning("BossTemplates: effect ", name, " has no rig \"", t.skeleton, "\"; it is not drawn");
    // Added even without a rig, so the effect still moves and strikes while it cannot be seen.
    look->AddComponent<SkeletonAnimation>(rig);

    // Carried by tweens: a body that neither falls nor is pushed.
    BodyDef bodyDef;
    bodyDef.kinematic = true;
    bodyDef.gravityScale = 0.0f;
    root->AddComponent<Body>(bodyDef);

    if (t.kind == "EffectSkillTrigger") {
        auto* effect = root->AddComponent<EffectSkillTrigger>();
        motion.ApplyTo(*effect);
        // Bounded by both the tuning and the array in the component, so boxes listed beyond
        // kBoxCount are dropped rather than written past its end.
        for (size_t i = 0; i < t.hitBoxes.size() && i < EffectSkillTrigger::kBoxCount; ++i) {
            if (!t.hurts) break;
            GameObject* box = scene.CreateObject("hitBox" + std::to_string(i), &root->transform());
            MakeHurting(*box, t.hitBoxes[i]);
            // Each box starts switched off, so that it cannot strike before the effect opens it.
            box->SetActive(false);
            effect->atkTrigger[i] = box;
            // A box without a start event in the tuning keeps the component's default one.
            if (i < t.eventStart.size()) effect->eventStart[i] = t.eventStart[i];
        }
        effect->eventEnd = t.eventEnd;
        return root;
    }

    if (t.kind != "EffectSkill")
        Log::Warning("BossTemplates: effect ", name, " has the unknown kind \"", t.kind, "\"; a plain effect is built");
    // This kind carries its single hit box on the root, not on children. It has to be added before
    // the collider lookup below; an effect that does not hurt finds none there and leaves col
    // unset.
    if (t.hurts) MakeHurting(*root, motion.hitBox);
    auto* effect = root->AddComponent<EffectSkill>();
    motion.ApplyTo(*effect);
    if (auto* box = root->GetComponent<BoxCollider>()) {
        effect->col = box;
        // Harmless until its animation says it strikes.
        if (!motion.eventCall.empty()) box->SetEnabled(false);
    }
    return root;
}

void BossTemplates::RegisterShots(const Json& tuning, const Json& index, const char* file) {
    if (const Json* effects = EnemyTemplates::JsonMember(&tuning, "effects"); effects && effects->is_object()) {
        for (auto it = effects->begin(); it != effects->end(); ++it) {
            const std::string name = it.key();
            Json entry = Json::object();
            if (const Json* rig = IndexEntry(&index, "effects", name))
                for (const char* f : kEffectIndexFields)
                    if (const Json* v = EnemyTemplates::JsonMember(rig, f)) entry[f] = *v;
            // Applied over the rig's values, so the tuning wins where both name a field, and a
            // null in it drops what the rig said.
            if (it.value().is_object()) entry.merge_patch(it.value());
            // Both records are read from the same merged entry: this one says how the effect is
            // built, the next how it moves and strikes.
            const BossEffectTuning t = EnemyTemplates::ReadTuning<BossEffectTuning>(entry, name, file);
            const EffectSkillTuning motion = EnemyTemplates::ReadTuning<EffectSkillTuning>(entry, name, file);
            // The builder captures by value because it can run long after this loop, when the
            // iterator and the parsed file are gone.
            ObjectTemplate::Register(name, [name, t, motion](Scene& scene) { return BuildEffect(scene, name, t, motion); });
        }
    }
    if (const Json* bullets = EnemyTemplates::JsonMember(&tuning, "bullets"); bullets && bullets->is_object()) {
        for (auto it = bullets->begin(); it != bullets->end(); ++it) {
            const std::string name = it.key();
            // Resolved now rather than in the builder, so each copy of the bullet is built from
            // the same values.
            const EnemyBulletTuning t = EnemyTemplates::ResolveBullet(name, &tuning, file);
            ObjectTemplate::Register(name, [name, t](Scene& scene) { return EnemyTemplates::BuildBullet(scene, name, t); });
        }
    }
}

int BossTemplates::RegisterAll(const std::string& tuningText, const std::string& indexText) {
    RegisterKinds();
    const auto tuning = std::make_shared<const Json>(EnemyTemplates::ParseObjectOrEmpty(tuningText, "the boss tuning file"));
    const auto index = std::make_shared<const Json>(EnemyTemplates::ParseObjectOrEmpty(indexText, "the enemy rig index"));

    // Effects and bullets first: a boss looks its own up when it is built.
    RegisterShots(*tuning, *index, kTuningResource);

    int count = 0;
    const Json* types = EnemyTemplates::JsonMember(tuning.get(), "types");
    if (!types || !types->is_object()) {
        Log::Error("BossTemplates: the boss tuning file lists no bosses");
        // Effects and bullets are already registered by now; the 0 counts bosses only.
        return 0;
    }
    for (auto it = types->begin(); it != types->end(); ++it) {
        EnemyType type;
        // The comparison relies on the boss types coming after the ordinary enemies in the enum.
        // It is reached only when the name was parsed, so type is not read before it has a value.
        if (!EnemyTemplates::ParseType(it.key(), &type) || type < EnemyType::boss1) {
            Log::Warning("BossTemplates: \"", it.key(), "\" is no boss type; skipped");
            continue;
        }
        const std::string name = it.key();
        const EnemyTuning enemy = ResolveEnemy(type, tuning.get(), index.get());
        const BossTuning boss = ResolveBoss(type, tuning.get(), index.get());
        // Keeps the general record reachable by type, with the same values the builder below
        // captures.
        EnemyTemplates::Effective()[type] = enemy;
        EnemyTemplates::RegisterPreloaded(
            name, [name, enemy, boss](Scene& scene) { return BuildBoss(scene, name, enemy, boss); }, enemy.skeleton);
        // Skipped keys are not counted, so the result can be lower than the number of entries in
        // the file.
        ++count;
    }
    return count;
}

int BossTemplates::RegisterFromAssets() {
    // RegisterAll is passed as the function that receives the loaded texts, and its count becomes
    // the result.
    return EnemyTemplates::RegisterFromPacked("BossTemplates", kTuningResource, RegisterAll);
}

}  // namespace gb
