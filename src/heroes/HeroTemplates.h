// Builds the five hero object templates and the skill effects and projectiles
// they spawn. Everything a template holds comes from data:
//   "heroes/HeroTemplates"   (assets/heroes/HeroTemplates.json): bodies, hit
//                            boxes, speeds, and which skill object sits in
//                            which slot of each hero;
//   "skeletons/heroes_index" (from the art): the animation, event and bone
//                            names of every rig and what each effect skeleton
//                            plays; where it is present its names win;
//   "skills/SkillTuning":    the effect, projectile and homing values and the
//                            hero classes' impulses, angles and times.
// A hero template is registered under the name its catalog entry gives in
// "template" (HeroInfo::templateName), so the level runner finds it there.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "data/SkillTypeToString.h"
#include "heroes/SkillTuning.h"
#include "platform/system/Json.h"

namespace gb {

class ObjectTemplate;
struct HeroInfo;

/// A skill object: an effect, a projectile, an explosion or a damage area.
struct SkillObjectTuning {
    /// "effect" (EffectSkill), "bullet" (BulletPlayer), "arrow" (BulletArcher),
    /// "missile" (BulletPlayer steered by BulletFollow), "blast" (a short-lived
    /// hurting object that plays its animation once: explosions, damage areas).
    std::string kind = "effect";
    /// Effect skeleton (file stem in the skeletons folder).
    std::string skeleton;
    /// Entry of the skill tuning to apply; the template's own name when empty.
    std::string tuning;
    /// Animation and event names; when empty they come from the art's index
    /// entry of `skeleton`, else from the skill tuning.
    std::string nameAni;
    std::string eventCall;
    /// Own explosion of a bullet ("bullet"), or damage area of an arrow ("arrow").
    std::string boomb;
    std::string effectArea;
    /// Whether the object carries a damage controller and hit area.
    bool hurts = true;
    /// Hit area when the skill tuning gives none (or for "blast" objects).
    HitBoxTuning hitBox;
    bool hasHitBox = false;
    /// Seconds a "blast" stays before it goes back to the pool; 0 = its animation.
    float lifetime = 0.0f;
    /// Hits of a "blast" repeat while enemies stand in it.
    bool isDamagePerTime = false;

    GB_JSON_RECORD(SkillObjectTuning, kind, skeleton, tuning, nameAni, eventCall, boomb, effectArea, hurts, hitBox,
                   hasHitBox, lifetime, isDamagePerTime)
};

/// A hit box child of the hero: where it sits (its pivot, which matters
/// for the boxes that turn) and its area around that point, world units.
struct HeroHitBoxTuning {
    std::array<float, 2> position{0.0f, 0.0f};
    std::array<float, 2> size{1.0f, 1.0f};
    std::array<float, 2> offset{0.0f, 0.0f};

    GB_JSON_RECORD(HeroHitBoxTuning, position, size, offset)
};

/// The hero's pickup sensor: a box centred `position` above the hero's feet
/// that collects the coins and items it overlaps.
struct PickupSensorTuning {
    std::array<float, 2> position{0.0f, 0.8f};
    std::array<float, 2> size{1.2f, 2.0f};
    GB_JSON_RECORD(PickupSensorTuning, position, size)
};

/// The physics of a hero body.
struct HeroBodyTuning {
    HitBoxTuning box{{0.7f, 1.8f}, {0.0f, 0.9f}};
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;

    GB_JSON_RECORD(HeroBodyTuning, box, mass, gravityScale, linearDamping)
};

/// One hero's template values. The names match the fields they fill.
struct HeroTemplateTuning {
    /// Rig (file stem, a trailing ".json" is dropped).
    std::string skeleton;
    std::string aniNormal, aniMove, atk1, atk2, atk3, aniDie, aniStart;
    std::string eventStart, eventEnd, eventCall, eventSlow;
    /// Hero-specific event names (only the hero that reads them needs them).
    std::string eventCallSkill4, eventMoveUp, eventMoveBack, eventStartRotate, eventEndRotate;
    std::vector<SkillTypeToString> aniSkill;
    /// Bones whose setup positions become the spawn points.
    std::vector<std::string> posCallEffectSkill;

    /// Walking speed, world units per second.
    float moveSpeed2 = 3.0f;
    float speedBonus = 0.0f;
    HeroBodyTuning body;
    /// The hero's own trigger area (takes hits, meets gates).
    HitBoxTuning trigger{{0.8f, 1.7f}, {0.0f, 0.9f}};
    /// Hit boxes in `triggerAtt` order.
    std::vector<HeroHitBoxTuning> triggerAtt;
    PickupSensorTuning pickupSensor;
    /// Skill object template names, in slot order. Titan's slot 0 is his
    /// war cry's aura, built once as a child of the hero instead of pooled.
    std::vector<std::string> listObjectSkill;
    /// Archer and Blaster: combo shot; Blaster: homing missile.
    std::string bulletAtk, bulletSkill3;

    GB_JSON_RECORD(HeroTemplateTuning, skeleton, aniNormal, aniMove, atk1, atk2, atk3, aniDie, aniStart, eventStart,
                   eventEnd, eventCall, eventSlow, eventCallSkill4, eventMoveUp, eventMoveBack, eventStartRotate,
                   eventEndRotate, aniSkill, posCallEffectSkill, moveSpeed2, speedBonus, body, trigger, triggerAtt,
                   pickupSensor, listObjectSkill, bulletAtk, bulletSkill3)
};

struct HeroTemplateFile {
    /// By hero type name ("Tempest" …).
    std::map<std::string, HeroTemplateTuning> heroes;
    /// Skill objects by template name.
    std::map<std::string, SkillObjectTuning> objects;

    GB_JSON_RECORD(HeroTemplateFile, heroes, objects)
};

class HeroTemplates {
public:
    static constexpr const char* kResource = "heroes/HeroTemplates";
    static constexpr const char* kIndexResource = "skeletons/heroes_index";

    /// Registers every skill object of the tuning file and one hero template
    /// per catalog entry (under the entry's "template" name). A hero without
    /// tuning, or of an unknown type, is logged and skipped. Returns the
    /// number of hero templates registered. Needs a live Storage.
    static int RegisterAll();

    /// The tuning file with the art's names laid over it; an empty record
    /// (and a log line) when the file is missing or broken.
    static HeroTemplateFile LoadTuning();
    /// Lays the art index's names over `file` (index text as read from disk).
    /// A broken index is logged and leaves `file` as it was.
    static void ApplyIndex(HeroTemplateFile& file, const std::string& indexText);

    /// "Tempest" … "Vanguard"; "" for None/End and unknown values.
    static const char* HeroKey(HeroType type);

    /// Registers the template of one skill object; null when `name` has no entry.
    static const ObjectTemplate* RegisterObject(const std::string& name, const HeroTemplateFile& file,
                                                const SkillTuning& skills);
    /// Registers the template of the catalog entry `info` (its type, template
    /// name and base speed); null without tuning for its type.
    static const ObjectTemplate* RegisterHero(const HeroInfo& info, const HeroTemplateFile& file,
                                              const SkillTuning& skills);
};

}  // namespace gb
