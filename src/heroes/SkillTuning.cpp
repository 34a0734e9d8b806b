/*
 * Turns the packed skill text into tables looked up by name, and copies single entries onto the
 * components that use them. Load fetches the text and hands it to Parse, which fills a SkillTuning
 * and brings its numbers into range through the CheckRecord functions. The lookups then return a
 * pointer to an entry, and its ApplyTo writes the values to a component. A failure on the way
 * yields empty tables, so later lookups return null and the components keep their own values.
 */
#include "heroes/SkillTuning.h"

#include <tuple>

#include "core/TuningLimits.h"

#include "heroes/BulletFollow.h"
#include "heroes/BulletPlayer.h"
#include "heroes/EffectSkill.h"
#include "platform/physics/BoxCollider.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {

namespace {

constexpr const char* kResource = "skills/SkillTuning";
/// A hero fires one projectile per entry of a list of angles.
constexpr size_t kMaxListLength = 16;
constexpr float kMaxDegrees = 360.0f;

// Builds the dotted path used in check messages: "effects.tempestBlade" and "timeMove" give
// "effects.tempestBlade.timeMove". An empty prefix gives the bare field name, without a leading
// dot.
std::string Field(const std::string& where, const char* field) {
    return where.empty() ? std::string(field) : where + "." + field;
}

// The pointer refers into the map itself, so it is valid only while the SkillTuning that owns the
// table lives and the entry stays in it. A miss is logged on each call, also when the table is
// empty because loading fell back.
template <class T>
const T* FindEntry(const std::map<std::string, T>& table, const std::string& name, const char* kind) {
    auto it = table.find(name);
    if (it != table.end()) return &it->second;
    Log::Warning("Skill tuning: no ", kind, " entry \"", name, "\", keeping the built-in values");
    return nullptr;
}

}  // namespace

void HitBoxTuning::ApplyTo(BoxCollider& box) const {
    box.SetSize({size[0], size[1]});
    box.SetOffset({offset[0], offset[1]});
}

// Leaves out hitBox, which belongs to a BoxCollider rather than to the effect: the caller has to
// apply it separately through HitBoxTuning::ApplyTo.
void EffectSkillTuning::ApplyTo(EffectSkill& effect) const {
    effect.canMove = canMove;
    effect.autoKill = autoKill;
    effect.isLoop = isLoop;
    effect.timeMove = timeMove;
    effect.canMoveBack = canMoveBack;
    effect.distanceX = distanceX;
    effect.timeMoveBack = timeMoveBack;
    effect.nameAni = nameAni;
    effect.disableBoxInStart = disableBoxInStart;
    effect.eventCall = eventCall;
    effect.eventBoomb = eventBoomb;
    effect.timeDelayCallback = timeDelayCallback;
}

// As with the effects, hitBox is not applied here and needs its own call.
void BulletTuning::ApplyTo(BulletPlayer& bullet) const {
    bullet.distance = distance;
    bullet.timeMove = timeMove;
    bullet.canBound = canBound;
    bullet.canTrigger = canTrigger;
}

// Radius and speed are copied before the offsets are looked at, so a list of the wrong length
// costs only the offsets.
void HomingTuning::ApplyTo(BulletFollow& follow) const {
    follow.radius = radius;
    follow.speedMove = speedMove;
    if (pos.empty()) return;
    // The target array has a fixed length. Without this test a longer list would write past its
    // end, and a shorter one would leave a mix of new and built-in offsets.
    if (pos.size() != follow.pos.size()) {
        Log::Warning("Skill tuning: homing pos needs ", follow.pos.size(), " offsets, has ", pos.size(),
                     "; keeping the built-in ones");
        return;
    }
    for (size_t i = 0; i < pos.size(); ++i) follow.pos[i] = glm::vec3(pos[i][0], pos[i][1], pos[i][2]);
}

SkillTuning SkillTuning::Load() {
    // Having no Storage at all is not logged, unlike a missing resource.
    if (!Storage::Exists()) return {};
    const auto text = Storage::Get().ReadPacked(kResource);
    if (!text) {
        Log::Warning("Skill tuning: packed resource \"", kResource, "\" not found, using built-in values");
        return {};
    }
    return Parse(*text);
}

SkillTuning SkillTuning::Parse(const std::string& text) {
    SkillTuning tuning;
    std::string error;
    std::vector<std::string> notes;
    // On failure the record may be partly filled, so a fresh empty one is returned instead of
    // `tuning`. On success `notes` holds the messages to log, and the values are still used.
    if (!ParseChecked(text, tuning, &error, &notes)) {
        Log::Warning("Skill tuning ", kResource, " is unusable (", error, "), using built-in values");
        return {};
    }
    for (const std::string& note : notes) Log::Warning("Skill tuning ", kResource, ": ", note);
    return tuning;
}

// A size cannot go below 0, while an offset may point either way from the centre.
void CheckHitBox(RecordCheck& check, const std::string& field, HitBoxTuning& box) {
    check.Clamp(field + ".size", box.size, 0.0f, tuning::kMaxWorldUnits);
    check.Clamp(field + ".offset", box.offset, -tuning::kMaxWorldUnits, tuning::kMaxWorldUnits);
}

void CheckEffect(RecordCheck& check, const std::string& where, EffectSkillTuning& e) {
    check.Clamp(Field(where, "timeMove"), e.timeMove, 0.0f, tuning::kMaxSeconds);
    check.Clamp(Field(where, "distanceX"), e.distanceX, 0.0f, tuning::kMaxWorldUnits);
    check.Clamp(Field(where, "timeMoveBack"), e.timeMoveBack, 0.0f, tuning::kMaxSeconds);
    check.Clamp(Field(where, "timeDelayCallback"), e.timeDelayCallback, 0.0f, tuning::kMaxSeconds);
    CheckHitBox(check, Field(where, "hitBox"), e.hitBox);
}

// An effect checked on its own has no table around it, so its fields are reported by bare name.
void CheckRecord(const Json&, EffectSkillTuning& v, RecordCheck& check) { CheckEffect(check, "", v); }

// The entries are taken by reference because clamping changes them in place. Each path carries the
// table and entry name, so a log line points to the exact key.
void CheckRecord(const Json&, SkillTuning& v, RecordCheck& check) {
    for (auto& [name, e] : v.effects) CheckEffect(check, "effects." + name, e);
    for (auto& [name, b] : v.bullets) {
        const std::string where = "bullets." + name;
        check.Clamp(where + ".distance", b.distance, 0.0f, tuning::kMaxWorldUnits);
        check.Clamp(where + ".timeMove", b.timeMove, 0.0f, tuning::kMaxSeconds);
        CheckHitBox(check, where + ".hitBox", b.hitBox);
    }
    // A missile waits at one of its hero's fixed offsets: a list of another
    // length has no offset for some of them.
    constexpr size_t kHomingOffsets = std::tuple_size_v<decltype(BulletFollow::pos)>;
    for (auto& [name, h] : v.homing) {
        const std::string where = "homing." + name;
        check.Clamp(where + ".radius", h.radius, 0.0f, tuning::kMaxWorldUnits);
        check.Clamp(where + ".speedMove", h.speedMove, 0.0f, tuning::kMaxSpeed);
        // A wrong length cannot be clamped into a usable list, so it is reported as a fault. An
        // empty list passes, since HomingTuning::ApplyTo reads it as keeping the built-in offsets.
        if (!h.pos.empty() && h.pos.size() != kHomingOffsets)
            check.Fault(where + ".pos", "has " + std::to_string(h.pos.size()) + " offsets, expected " +
                                            std::to_string(kHomingOffsets));
        for (size_t i = 0; i < h.pos.size(); ++i)
            check.Clamp(where + ".pos[" + std::to_string(i) + "]", h.pos[i], -tuning::kMaxWorldUnits,
                        tuning::kMaxWorldUnits);
    }
    for (auto& [hero, t] : v.heroes) {
        const std::string where = "heroes." + hero;
        for (auto& [name, vector] : t.vectors)
            check.Clamp(where + ".vectors." + name, vector, -tuning::kMaxSpeed, tuning::kMaxSpeed);
        // Times and bonuses, none of them below 0.
        for (auto& [name, number] : t.numbers) check.Clamp(where + ".numbers." + name, number, 0.0f, tuning::kMaxAmount);
        // Launch angles: one arrow per entry.
        for (auto& [name, list] : t.lists) {
            check.AtMost(where + ".lists." + name, list.size(), kMaxListLength);
            // AtMost receives only the length, so the loop needs its own bound: of 40 angles, just
            // indices 0 to 15 are clamped and can add messages.
            for (size_t i = 0; i < list.size() && i < kMaxListLength; ++i)
                check.Clamp(where + ".lists." + name + "[" + std::to_string(i) + "]", list[i], -kMaxDegrees, kMaxDegrees);
        }
    }
}

const EffectSkillTuning* SkillTuning::Effect(const std::string& name) const {
    return FindEntry(effects, name, "effect");
}
const BulletTuning* SkillTuning::Bullet(const std::string& name) const { return FindEntry(bullets, name, "bullet"); }
const HomingTuning* SkillTuning::Homing(const std::string& name) const { return FindEntry(homing, name, "homing"); }
const HeroSkillTuning* SkillTuning::Hero(const std::string& name) const { return FindEntry(heroes, name, "hero"); }

}  // namespace gb
