/*
 * Turns tuning data into the object templates that heroes and their skill objects are built from.
 * RegisterAll loads the tuning, lets the rig index overwrite the names that come from the art,
 * then registers one builder per skill object and per hero in the catalog. A registered builder
 * holds its own copies of the data; given a scene, it runs BuildObject or BuildHero, which create
 * the game object and fill its components. Templates refer to one another by name, so skill
 * objects are registered before the heroes that use them. Bad or missing data is logged, and the
 * rest is still registered where possible.
 */
#include "heroes/HeroTemplates.h"

#include <utility>

#include "combat/DamageController.h"
#include "core/Config.h"
#include "data/HeroInfo.h"
#include "data/HeroesData.h"
#include "heroes/ArcherControl.h"
#include "heroes/BlasterControl.h"
#include "heroes/BulletArcher.h"
#include "heroes/BulletFollow.h"
#include "heroes/BulletPlayer.h"
#include "heroes/CollisionWithItem.h"
#include "heroes/EffectSkill.h"
#include "heroes/HeroActions.h"
#include "heroes/PlayerInput.h"
#include "heroes/TempestControl.h"
#include "heroes/TitanControl.h"
#include "heroes/VanguardControl.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonGhost.h"
#include "platform/system/Storage.h"
#include "world/EffectRecycle.h"

namespace gb {

namespace {

// Index keys that name effect skeletons per slot rather than hero fields.
constexpr const char* kIndexSlotKeys[] = {"listObjectSkill", "bulletAtk", "bulletSkill3", "extraEffects"};

// Cuts a trailing ".json", so that file names from the rig index match the skeleton names used
// elsewhere: "slash.json" (10 characters) is resized to 5 and gives "slash". A name that is only
// ".json", or has no such ending, comes back unchanged.
std::string Stem(std::string name) {
    const std::string ext = ".json";
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
        name.resize(name.size() - ext.size());
    return name;
}

// Looks a layer up by name. An unknown name gives layer 0 with a warning, so the result can be
// assigned to an object without a check for a negative index.
int Layer(const char* name) {
    const int layer = Layers::NameToLayer(name);
    if (layer < 0) Log::Warning("Hero templates: no layer \"", name, "\"; using the default layer");
    return layer < 0 ? 0 : layer;
}

glm::vec2 Vec(const std::array<float, 2>& v) { return {v[0], v[1]}; }

// Adds one box collider from the tuned size and offset. A trigger box reports overlaps without
// blocking movement; a non-trigger one is solid.
BoxCollider* AddBox(GameObject& object, const HitBoxTuning& box, bool trigger) {
    return object.AddComponent<BoxCollider>(
        BoxColliderDef{.size = Vec(box.size), .offset = Vec(box.offset), .isTrigger = trigger});
}

// Makes an object a source of hero damage: attack tag and layer, a trigger box and a
// DamageController. The attacker is not set here. BuildHero sets it for the hero's own boxes; for
// spawned skill objects HeroActions::SetDamageSource does it.
void Hurting(GameObject& object, const HitBoxTuning& box, bool perTime = false) {
    object.tag = Config::TAG_PLAYER_ATT;
    object.layer = Layer("PlayerAttack");
    AddBox(object, box, true);
    auto* damage = object.AddComponent<DamageController>();
    damage->typeChar = TypeCharacter::Actor;
    damage->isDamagePerTime = perTime;
}

// Null for an empty skeleton name, so an object may have no visible rig; callers must check the
// result before using it.
SkeletonAnimation* AddSkeleton(GameObject& object, const std::string& skeleton) {
    if (skeleton.empty()) return nullptr;
    return object.AddComponent<SkeletonAnimation>(skeleton);
}

// An empty name means that the slot is meant to be empty and gives null without a lookup.
const ObjectTemplate* FindOptional(const std::string& name) {
    return name.empty() ? nullptr : ObjectTemplate::Find(name);
}

// The names a hero's values are looked up by in the skill tuning.
glm::vec2 Vector(const HeroSkillTuning* t, const char* key, glm::vec2 fallback) {
    // Callers pass the component's present value as the fallback, so a missing tuning entry or a
    // missing key leaves the default set in the hero class.
    if (!t) return fallback;
    auto it = t->vectors.find(key);
    return it == t->vectors.end() ? fallback : Vec(it->second);
}

// Same lookup as Vector(), for single numbers.
float Number(const HeroSkillTuning* t, const char* key, float fallback) {
    if (!t) return fallback;
    auto it = t->numbers.find(key);
    return it == t->numbers.end() ? fallback : it->second;
}

// Adds the hero class that belongs to the type and fills the fields only that class has; BuildHero
// fills the shared ones. Returns null for a type without a class, and the caller must handle that.
PlayerControl* AddHeroClass(GameObject& root, HeroType type, const HeroTemplateTuning& h, const SkillTuning& skills) {
    // Tempest has no numbers of her own in the skill tuning.
    const HeroSkillTuning* t = type == HeroType::Tempest ? nullptr : skills.Hero(HeroTemplates::HeroKey(type));
    switch (type) {
        case HeroType::Tempest: {
            auto* c = root.AddComponent<TempestControl>();
            c->eventCallSkill4 = h.eventCallSkill4;
            return c;
        }
        case HeroType::Titan: {
            auto* c = root.AddComponent<TitanControl>();
            c->velocitySkill2 = Vector(t, "velocitySkill2", c->velocitySkill2);
            c->velocitySkill3 = Vector(t, "velocitySkill3", c->velocitySkill3);
            c->velocityUp1 = Vector(t, "velocityUp1", c->velocityUp1);
            c->velocityBack1 = Vector(t, "velocityBack1", c->velocityBack1);
            c->timeSkill4 = Number(t, "timeSkill4", c->timeSkill4);
            c->bonusAtkSkill4 = Number(t, "bonusAtkSkill4", c->bonusAtkSkill4);
            c->eventMoveUp = h.eventMoveUp;
            c->eventMoveBack = h.eventMoveBack;
            return c;
        }
        // The kick velocities come from the skill tuning, while the bullet is a template name from
        // the hero's own tuning, looked up when the hero is built.
        case HeroType::Archer: {
            auto* c = root.AddComponent<ArcherControl>();
            c->velocityAtk3 = Vector(t, "velocityAtk3", c->velocityAtk3);
            c->velocityAtk4 = Vector(t, "velocityAtk4", c->velocityAtk4);
            c->velocitySkill4 = Vector(t, "velocitySkill4", c->velocitySkill4);
            if (t) {
                if (auto it = t->lists.find("angleBullet"); it != t->lists.end()) {
                    // The angles are taken all together or not at all. If the class holds 3 angles
                    // and the tuning lists 2, none is copied and the class keeps its defaults, so
                    // old and new angles never mix.
                    if (it->second.size() == c->angleBullet.size())
                        for (size_t i = 0; i < it->second.size(); ++i) c->angleBullet[i] = it->second[i];
                    else
                        Log::Warning("Hero templates: Archer's angleBullet needs ", c->angleBullet.size(),
                                     " angles, has ", it->second.size());
                }
            }
            c->bulletAtk = FindOptional(h.bulletAtk);
            return c;
        }
        case HeroType::Blaster: {
            auto* c = root.AddComponent<BlasterControl>();
            c->velocitySkill4 = Vector(t, "velocitySkill4", c->velocitySkill4);
            c->timeRotate = Number(t, "timeRotate", c->timeRotate);
            c->eventStartRotate = h.eventStartRotate;
            c->eventEndRotate = h.eventEndRotate;
            c->bulletAtk = FindOptional(h.bulletAtk);
            c->bulletSkill3 = FindOptional(h.bulletSkill3);
            return c;
        }
        case HeroType::Vanguard: {
            auto* c = root.AddComponent<VanguardControl>();
            c->velocitySkill1 = Vector(t, "velocitySkill1", c->velocitySkill1);
            c->velocityAtk2 = Vector(t, "velocityAtk2", c->velocityAtk2);
            c->velocityAtk3 = Vector(t, "velocityAtk3", c->velocityAtk3);
            return c;
        }
        default:
            return nullptr;
    }
}

// Builds the whole hero: physics on the root, the rig on a child, then the hero class and the
// child objects it refers to. The order matters, because the hero component must exist before the
// spawn points, hit boxes and skill list can be handed to it.
GameObject* BuildHero(Scene& scene, const std::string& name, HeroType type, const HeroTemplateTuning& h,
                      float moveSpeed, const SkillTuning& skills) {
    GameObject* root = ObjectTemplate::CreateRoot(scene, name);
    root->tag = Config::TAG_PLAYER;
    root->layer = Layer("Player");
    // Rotation is fixed so that collisions cannot tip the hero over.
    root->AddComponent<Body>(BodyDef{.gravityScale = h.body.gravityScale,
                                     .linearDamping = h.body.linearDamping,
                                     .fixedRotation = true,
                                     .mass = h.body.mass});
    // The solid box is kept in a variable because the hero class needs that one as boxCollision;
    // the second box is a trigger and is not passed on.
    BoxCollider* bodyBox = AddBox(*root, h.body.box, false);
    AddBox(*root, h.trigger, true);

    // The rig sits on its own child object, apart from the root that carries the body and the
    // colliders. The child takes the root's layer explicitly.
    GameObject* art = scene.CreateObject("skeleton", &root->transform());
    art->layer = root->layer;
    SkeletonAnimation* skeleton = AddSkeleton(*art, h.skeleton);
    auto* ghost = art->AddComponent<SkeletonGhost>();
    ghost->SetTarget(skeleton);

    PlayerControl* hero = AddHeroClass(*root, type, h, skills);
    // Without a hero class the root is still returned, with body, boxes and rig but without input,
    // spawn points or hit boxes.
    if (!hero) {
        Log::Error("Hero templates: no hero class for hero type ", static_cast<int>(type));
        return root;
    }
    root->AddComponent<PlayerInput>();

    // Move speed comes from the hero catalog by way of the moveSpeed parameter; the other values
    // here come from the template tuning.
    hero->heroType = type;
    hero->typeCharacter = TypeCharacter::Actor;
    hero->moveSpeed = moveSpeed;
    hero->moveSpeed2 = h.moveSpeed2;
    hero->speedBonus = h.speedBonus;
    hero->aniNormal = h.aniNormal;
    hero->aniMove = h.aniMove;
    hero->atk1 = h.atk1;
    hero->atk2 = h.atk2;
    hero->atk3 = h.atk3;
    hero->aniDie = h.aniDie;
    hero->aniStart = h.aniStart;
    hero->aniSkill = h.aniSkill;
    hero->eventStart = h.eventStart;
    hero->eventEnd = h.eventEnd;
    hero->eventCall = h.eventCall;
    hero->eventSlow = h.eventSlow;
    hero->boxCollision = bodyBox;
    hero->ani = skeleton;
    hero->mesh = skeleton;
    hero->skeletonGhost = ghost;

    // Spawn points sit where their bones are in the rig's setup pose.
    if (skeleton) skeleton->Refresh();
    // One point is added per listed bone, even without a skeleton, so that index i in the tuning
    // stays index i in posCallEffectSkill, which HeroActions uses to pick a spawn point.
    for (const std::string& bone : h.posCallEffectSkill) {
        GameObject* point = scene.CreateObject("point_" + bone, &root->transform());
        if (skeleton) {
            if (skeleton->skeleton() && skeleton->data()->FindBoneIndex(bone) < 0)
                Log::Warning("Hero templates: rig ", h.skeleton, " has no bone \"", bone, "\"");
            // The bone position is in world space and the point is a child of the root, so it is
            // converted first. With an unrotated, unscaled root at (2, 0) and the bone at (3, 1),
            // the local position is (1, 1). The point then follows the hero, not the bone's
            // animation.
            point->transform().localPosition = root->transform().InverseTransformPoint(skeleton->BoneWorldPosition(bone));
        }
        hero->posCallEffectSkill.push_back(&point->transform());
    }

    // Melee hit boxes, in tuning order. Being children of the hero they move and turn with him.
    for (size_t i = 0; i < h.triggerAtt.size(); ++i) {
        const HeroHitBoxTuning& t = h.triggerAtt[i];
        GameObject* box = scene.CreateObject("triggerAtt" + std::to_string(i), &root->transform(), false);
        box->transform().localPosition = glm::vec3(Vec(t.position), 0.0f);
        Hurting(*box, HitBoxTuning{t.size, t.offset});
        // These boxes belong to this one hero for good, so the attacker can be set once here
        // instead of at each use.
        box->GetComponent<DamageController>()->characterController = Handle<BaseCharacterController>(hero);
        hero->triggerAtt.push_back(box);
    }

    // The sensor is a separate child so that its box can be centred away from the hero's origin:
    // CollisionWithItem always centres the box on its own object.
    GameObject* sensorObject = scene.CreateObject("pickupSensor", &root->transform());
    sensorObject->transform().localPosition = glm::vec3(Vec(h.pickupSensor.position), 0.0f);
    auto* sensor = sensorObject->AddComponent<CollisionWithItem>();
    sensor->sizeBox = Vec(h.pickupSensor.size);
    // This is a mask of layers, not a layer index as Layer() returns. While it is 0 the sensor
    // collects nothing.
    sensor->layerItem = Layers::GetMask({"Item"});

    // Empty names are pushed as null rather than skipped, because the skill code addresses this
    // list by index.
    for (const std::string& object : h.listObjectSkill) hero->listObjectSkill.push_back(FindOptional(object));

    // Titan's aura is the template in slot 0, so this has to come after the loop that fills
    // listObjectSkill. An empty slot leaves auraSkill4 as it was.
    if (auto* titan = dynamic_cast<TitanControl*>(hero)) {
        // The aura rides on the hero for the whole buff, so it is his own child.
        if (const ObjectTemplate* aura = HeroActions::SkillObject(*hero, 0)) {
            if (GameObject* a = aura->Build(scene)) {
                a->transform().SetParent(&root->transform(), false);
                titan->auraSkill4 = a;
            }
        }
    }
    // Archer gets a child with no position of its own set, which moves along with the root.
    if (auto* archer = dynamic_cast<ArcherControl*>(hero)) {
        GameObject* ground = scene.CreateObject("posHero", &root->transform());
        archer->posHero = &ground->transform();
    }
    return root;
}

// Builds one skill object according to its kind: "blast", "effect", "arrow", "bullet" or
// "missile". Blasts and effects return early; the three projectile kinds share the code at the
// end.
GameObject* BuildObject(Scene& scene, const std::string& name, const SkillObjectTuning& o, const SkillTuning& skills) {
    GameObject* root = ObjectTemplate::CreateRoot(scene, name);
    root->layer = Layer("PlayerAttack");
    SkeletonAnimation* skeleton = AddSkeleton(*root, o.skeleton);
    // Several objects can share one tuning entry by naming it; an object that names none is looked
    // up under its own name.
    const std::string& key = o.tuning.empty() ? name : o.tuning;

    // A blast has no skill tuning: its box, animation and lifetime all come from the object entry,
    // and EffectRecycle receives the last two. It is the one kind that can damage over time.
    if (o.kind == "blast") {
        if (o.hurts) Hurting(*root, o.hitBox, o.isDamagePerTime);
        // Kinematic and without gravity, so forces and falling do not move it; the same holds for
        // the other skill objects below.
        root->AddComponent<Body>(BodyDef{.kinematic = true, .gravityScale = 0.0f});
        auto* recycle = root->AddComponent<EffectRecycle>();
        recycle->animationName = o.nameAni;
        recycle->timeTemp = o.lifetime;
        return root;
    }

    if (o.kind == "effect") {
        const EffectSkillTuning* t = skills.Effect(key);
        auto* effect = root->AddComponent<EffectSkill>();
        // Shared tuning goes first and the object's own names second, so a non-empty nameAni or
        // eventCall of the object wins. Swapping the steps would let the tuning overwrite them.
        if (t) t->ApplyTo(*effect);
        if (!o.nameAni.empty()) effect->nameAni = o.nameAni;
        if (!o.eventCall.empty()) effect->eventCall = o.eventCall;
        // The object's own box is used if it has one or if there is no tuning entry; otherwise the
        // tuning's box is. With hasHitBox false and an entry found, the size comes from t->hitBox.
        // Projectiles follow the same rule.
        if (o.hurts) Hurting(*root, o.hasHitBox || !t ? o.hitBox : t->hitBox);
        root->AddComponent<Body>(BodyDef{.kinematic = true, .gravityScale = 0.0f});
        return root;
    }

    // An arrow is a BulletPlayer too, so the shared setup below works through this pointer for
    // each projectile kind.
    BulletPlayer* bullet = nullptr;
    if (o.kind == "arrow") {
        auto* arrow = root->AddComponent<BulletArcher>();
        arrow->effectArea = FindOptional(o.effectArea);
        bullet = arrow;
    } else if (o.kind == "bullet" || o.kind == "missile") {
        bullet = root->AddComponent<BulletPlayer>();
    } else {
        // An unknown kind still yields an object, with its layer and perhaps a rig, but with no
        // behaviour and no hit box.
        Log::Warning("Hero templates: skill object ", name, " has unknown kind \"", o.kind, "\"");
        return root;
    }
    const BulletTuning* t = skills.Bullet(key);
    if (t) t->ApplyTo(*bullet);
    bullet->boomb = FindOptional(o.boomb);
    Hurting(*root, o.hasHitBox || !t ? o.hitBox : t->hitBox);
    root->AddComponent<Body>(BodyDef{.kinematic = true, .gravityScale = 0.0f});
    // A missile is an ordinary bullet with a homing component added. Enemies and bosses are on
    // different layers, so each gets its own mask.
    if (o.kind == "missile") {
        auto* follow = root->AddComponent<BulletFollow>();
        if (const HomingTuning* homing = skills.Homing(key)) homing->ApplyTo(*follow);
        follow->LayerEnemy = Layers::GetMask({"Enemy"});
        follow->LayerBoss = Layers::GetMask({"Boss"});
    }
    // Projectiles only ever play their flight loop; it keeps running between uses.
    if (skeleton && !o.nameAni.empty()) skeleton->SetAnimation(0, o.nameAni, true);
    return root;
}

}  // namespace

// The same key finds a hero in the template tuning, the rig index and the skill tuning, so the
// three must use the same names.
const char* HeroTemplates::HeroKey(HeroType type) { return HeroName(type); }

// Returns an empty set of tuning when there is no storage, no resource or no readable JSON.
// Callers need no special case: with nothing in it, no object or hero gets registered.
HeroTemplateFile HeroTemplates::LoadTuning() {
    HeroTemplateFile file;
    if (!Storage::Exists()) return file;
    const auto text = Storage::Get().ReadPacked(kResource);
    if (!text) {
        Log::Error("Hero templates: no resource ", kResource, "; no hero can be spawned");
        return file;
    }
    std::string error;
    if (!ParseJson(*text, file, &error)) {
        Log::Error("Hero templates: ", kResource, " is not readable (", error, "); no hero can be spawned");
        // A fresh value is returned instead of `file`, which a failed parse may have left half
        // filled.
        return {};
    }
    // The index is optional; without it the names written in the tuning stay in force.
    if (const auto index = Storage::Get().ReadPacked(kIndexResource)) ApplyIndex(file, *index);
    return file;
}

// Lays the rig index over the tuning in two passes. The first updates the heroes and gives skill
// objects their skeletons; the second uses those skeletons to find animation and event names, so
// the order cannot be reversed.
void HeroTemplates::ApplyIndex(HeroTemplateFile& file, const std::string& indexText) {
    try {
        const Json index = Json::parse(indexText);
        if (auto heroes = index.find("heroes"); heroes != index.end() && heroes->is_object()) {
            for (const auto& [key, entry] : heroes->items()) {
                auto it = file.heroes.find(key);
                // The index can only change heroes that the tuning already has; it does not add
                // new ones.
                if (it == file.heroes.end() || !entry.is_object()) continue;
                HeroTemplateTuning& hero = it->second;
                Json names = entry;
                // In the index these keys hold skeleton names, while the hero fields of the same
                // name hold template names. Left in, they would replace the template names with
                // skeletons.
                for (const char* slotKey : kIndexSlotKeys) names.erase(slotKey);
                // The work is done on a copy, so that a value of the wrong type, which throws,
                // leaves this hero as it was. Heroes merged earlier keep their changes.
                HeroTemplateTuning merged = hero;
                names.get_to(merged);
                merged.skeleton = Stem(merged.skeleton);
                // The art says which effect skeleton each slot shows.
                if (auto slots = entry.find("listObjectSkill"); slots != entry.end() && slots->is_array()) {
                    // Slots pair up by index and the shorter list sets the end. With slots
                    // ["a.json", "b.json"] and the single object "slash", "slash" gets skeleton
                    // "a" and "b.json" is ignored.
                    for (size_t i = 0; i < slots->size() && i < merged.listObjectSkill.size(); ++i) {
                        auto object = file.objects.find(merged.listObjectSkill[i]);
                        if (object != file.objects.end() && (*slots)[i].is_string())
                            object->second.skeleton = Stem((*slots)[i].get<std::string>());
                    }
                }
                for (auto [field, name] : {std::pair{"bulletAtk", merged.bulletAtk},
                                           std::pair{"bulletSkill3", merged.bulletSkill3}}) {
                    // Same idea for the single bullet slots: the index gives the skeleton, the
                    // merged hero names the object that receives it.
                    auto stem = entry.find(field);
                    auto object = file.objects.find(name);
                    if (stem != entry.end() && stem->is_string() && object != file.objects.end())
                        object->second.skeleton = Stem(stem->get<std::string>());
                }
                hero = std::move(merged);
            }
        }
        // What each effect skeleton plays and the event that opens its hit area.
        if (auto effects = index.find("effects"); effects != index.end() && effects->is_object()) {
            for (auto& [name, object] : file.objects) {
                auto art = effects->find(object.skeleton);
                // The end check has to come before is_object(), since the end iterator must not be
                // dereferenced.
                if (object.skeleton.empty() || art == effects->end() || !art->is_object()) continue;
                if (auto ani = art->find("nameAni"); ani != art->end() && ani->is_string())
                    object.nameAni = ani->get<std::string>();
                if (auto call = art->find("eventCall"); call != art->end() && call->is_string())
                    object.eventCall = call->get<std::string>();
            }
        }
    } catch (const std::exception& e) {
        Log::Warning("Hero templates: the rig index is not readable (", e.what(), "); using the tuning's names");
    }
}

const ObjectTemplate* HeroTemplates::RegisterObject(const std::string& name, const HeroTemplateFile& file,
                                                    const SkillTuning& skills) {
    auto it = file.objects.find(name);
    if (it == file.objects.end()) {
        Log::Warning("Hero templates: no skill object \"", name, "\"");
        return nullptr;
    }
    // The entry is copied and the lambda captures by value, because `file` and `skills` are locals
    // of RegisterAll and may be gone when the builder runs.
    SkillObjectTuning object = it->second;
    return ObjectTemplate::Register(name, [name, object, skills](Scene& scene) {
        return BuildObject(scene, name, object, skills);
    });
}

// Joins the two sources for a hero: the catalog gives the type, template name and move speed, the
// tuning file everything else. Without a tuning entry it registers nothing and returns null.
const ObjectTemplate* HeroTemplates::RegisterHero(const HeroInfo& info, const HeroTemplateFile& file,
                                                  const SkillTuning& skills) {
    const HeroType type = info.heroType;
    const std::string templateName = info.templateName;
    auto it = file.heroes.find(HeroKey(type));
    if (it == file.heroes.end()) {
        Log::Warning("Hero templates: no tuning for hero type ", static_cast<int>(type), "; template \"",
                     templateName, "\" not registered");
        return nullptr;
    }
    HeroTemplateTuning hero = it->second;
    const float moveSpeed = info.moveSpeed;
    return ObjectTemplate::Register(templateName, [templateName, type, hero, moveSpeed, skills](Scene& scene) {
        return BuildHero(scene, templateName, type, hero, moveSpeed, skills);
    });
}

// Returns the number of heroes registered; skill objects are not counted.
int HeroTemplates::RegisterAll() {
    const HeroTemplateFile file = LoadTuning();
    const SkillTuning skills = SkillTuning::Load();
    // Explosions and damage areas first: projectiles look them up by name.
    for (const auto& [name, object] : file.objects)
        if (object.kind == "blast") RegisterObject(name, file, skills);
    for (const auto& [name, object] : file.objects)
        if (object.kind != "blast") RegisterObject(name, file, skills);

    HeroesData catalog;
    // Skill objects are already registered at this point and stay so, even though the result is 0.
    if (!catalog.LoadPacked()) {
        Log::Error("Hero templates: the hero catalog is not readable; no hero template registered");
        return 0;
    }
    int registered = 0;
    for (const HeroInfo& info : catalog.listHeroes) {
        if (info.templateName.empty()) {
            Log::Warning("Hero templates: hero ", info.nameHero, " names no template");
            continue;
        }
        // A hero without tuning returns null here and is not counted, and the loop goes on with
        // the next one.
        if (RegisterHero(info, file, skills)) ++registered;
    }
    return registered;
}

}  // namespace gb
