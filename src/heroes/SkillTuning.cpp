#include "heroes/SkillTuning.h"

#include "heroes/BulletFollow.h"
#include "heroes/BulletPlayer.h"
#include "heroes/EffectSkill.h"
#include "platform/physics/BoxCollider.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {

namespace {

constexpr const char* kResource = "skills/SkillTuning";

void NotNegative(float& value, const std::string& where) {
    if (value >= 0.0f) return;
    Log::Warning("Skill tuning: ", where, " is ", value, ", using 0");
    value = 0.0f;
}

void Check(HitBoxTuning& box, const std::string& where) {
    NotNegative(box.size[0], where + ".hitBox.size[0]");
    NotNegative(box.size[1], where + ".hitBox.size[1]");
}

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

void BulletTuning::ApplyTo(BulletPlayer& bullet) const {
    bullet.distance = distance;
    bullet.timeMove = timeMove;
    bullet.canBound = canBound;
    bullet.canTrigger = canTrigger;
}

void HomingTuning::ApplyTo(BulletFollow& follow) const {
    follow.radius = radius;
    follow.speedMove = speedMove;
    if (pos.empty()) return;
    if (pos.size() != follow.pos.size()) {
        Log::Warning("Skill tuning: homing pos needs ", follow.pos.size(), " offsets, has ", pos.size(),
                     "; keeping the built-in ones");
        return;
    }
    for (size_t i = 0; i < pos.size(); ++i) follow.pos[i] = glm::vec3(pos[i][0], pos[i][1], pos[i][2]);
}

SkillTuning SkillTuning::Load() {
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
    if (!ParseJson(text, tuning, &error)) {
        Log::Warning("Skill tuning unreadable (", error, "), using built-in values");
        return {};
    }
    tuning.Sanitize();
    return tuning;
}

void SkillTuning::Sanitize() {
    for (auto& [name, e] : effects) {
        const std::string where = "effects." + name;
        NotNegative(e.timeMove, where + ".timeMove");
        NotNegative(e.timeMoveBack, where + ".timeMoveBack");
        NotNegative(e.distanceX, where + ".distanceX");
        NotNegative(e.timeDelayCallback, where + ".timeDelayCallback");
        Check(e.hitBox, where);
    }
    for (auto& [name, b] : bullets) {
        const std::string where = "bullets." + name;
        NotNegative(b.distance, where + ".distance");
        NotNegative(b.timeMove, where + ".timeMove");
        Check(b.hitBox, where);
    }
    for (auto& [name, h] : homing) {
        NotNegative(h.radius, "homing." + name + ".radius");
        NotNegative(h.speedMove, "homing." + name + ".speedMove");
    }
}

const EffectSkillTuning* SkillTuning::Effect(const std::string& name) const {
    return FindEntry(effects, name, "effect");
}
const BulletTuning* SkillTuning::Bullet(const std::string& name) const { return FindEntry(bullets, name, "bullet"); }
const HomingTuning* SkillTuning::Homing(const std::string& name) const { return FindEntry(homing, name, "homing"); }
const HeroSkillTuning* SkillTuning::Hero(const std::string& name) const { return FindEntry(heroes, name, "hero"); }

}  // namespace gb
