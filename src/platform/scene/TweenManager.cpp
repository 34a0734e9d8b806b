#include "platform/scene/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/scene/Time.h"

namespace gb {

namespace {

// Room for the tweens of a busy fight (bullets, texts, coins, menus) before
// any list has to grow.
constexpr size_t kReservedTweens = 512;
constexpr uint32_t kPreparedRecords = 128;
constexpr float kPi = 3.14159265358979f;

glm::vec3 Xyz(const glm::vec4& v) { return glm::vec3(v); }

// Signed difference in degrees folded into -180..180: the short way round.
float ShortestTurn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Offset of a punch at `fraction` of its time: sine swings whose amplitude
// decays linearly to zero, the backward swings scaled by `elasticity`.
glm::vec3 PunchOffset(const glm::vec3& punch, float fraction, float vibrato, float elasticity) {
    if (fraction <= 0.0f || fraction >= 1.0f) return glm::vec3(0.0f);
    float swing = std::sin(fraction * 2.0f * kPi * vibrato);
    if (swing < 0.0f) swing *= elasticity;
    return punch * (swing * (1.0f - fraction));
}

glm::vec3 Snapped(glm::vec3 v) { return glm::vec3(std::round(v.x), std::round(v.y), std::round(v.z)); }

}  // namespace

TweenManager::TweenManager() {
    active_.reserve(kReservedTweens);
    free_.reserve(kReservedTweens);
    // Records for the tweens a fight runs at once, made up front so that
    // starting one allocates nothing; slots are handed out from 0 up as before.
    for (uint32_t i = 0; i < kPreparedRecords; ++i) records_.emplace_back();
    for (uint32_t i = kPreparedRecords; i-- > 0;) free_.push_back(i);
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Get() { return Engine::Get().tweens(); }

void TweenManager::OnAfterRoutines() { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

Tween TweenManager::Create(Kind kind, GameObject* target, float duration, Record*& out) {
    out = nullptr;
    const bool needsTarget = kind != Kind::Float && kind != Kind::Vec2 && kind != Kind::Vec3 && kind != Kind::Color;
    if (needsTarget && !target) {
        Log::Warning("Tween: no target object; no tween started");
        return {};
    }
    if (duration < 0.0f) {
        Log::Warning("Tween: negative duration ", duration, "; using 0");
        duration = 0.0f;
    }
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[slot];
    r = Record{};
    r.id = nextId_++;
    r.kind = kind;
    r.duration = duration;
    r.target = target;
    r.bound = target != nullptr;
    active_.push_back(slot);
    out = &r;
    return Tween(slot, r.id);
}

TweenManager::Record* TweenManager::Find(const Tween& tween) {
    if (tween.id_ == 0 || tween.slot_ >= records_.size()) return nullptr;
    Record& r = records_[tween.slot_];
    return r.id == tween.id_ && !r.dead ? &r : nullptr;
}

TweenManager::Record* TweenManager::Live(const Tween& tween) {
    // A handle may outlive its engine (a member of a component torn down
    // late); then it names nothing.
    if (tween.id_ == 0 || !Engine::Exists()) return nullptr;
    return Get().Find(tween);
}

const TweenManager::Record* TweenManager::Find(const Tween& tween) const {
    return const_cast<TweenManager*>(this)->Find(tween);
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    ++iterating_;
    // Tweens started by callbacks during this pass land beyond `count` and
    // take their first step next frame, so a chain of legs loses no time.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        Record& r = records_[active_[i]];
        if (r.dead) continue;
        if (r.bound && !r.target) {
            r.dead = true;
            needsSweep_ = true;
            continue;
        }
        r.elapsed += r.unscaled ? unscaledDt : scaledDt;
        Advance(r);
    }
    --iterating_;
    Sweep();
}

void TweenManager::Advance(Record& r) {
    if (r.elapsed < r.delay) return;
    if (!r.started) Begin(r);
    const double local = r.elapsed - r.delay;
    if (r.duration <= 0.0f || (r.loops > 0 && local >= static_cast<double>(r.duration) * r.loops)) {
        Finish(r);
        return;
    }
    const double loop = std::floor(local / r.duration);
    float phase = static_cast<float>((local - loop * r.duration) / r.duration);
    if (r.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) phase = 1.0f - phase;
    Apply(r, phase);
    if (r.onUpdate) r.onUpdate();
}

void TweenManager::Begin(Record& r) {
    r.started = true;
    GameObject* go = r.target.Get();
    switch (r.kind) {
        case Kind::Move: r.start = glm::vec4(go->transform().position(), 0.0f); break;
        case Kind::LocalMove:
        case Kind::PunchPosition:
        case Kind::ShakePosition: r.start = glm::vec4(go->transform().localPosition, 0.0f); break;
        case Kind::Rotate: r.start = glm::vec4(go->transform().eulerAngles(), 0.0f); break;
        case Kind::LocalRotate:
        case Kind::PunchRotation:
        case Kind::ShakeRotation: r.start = glm::vec4(go->transform().localEulerAngles(), 0.0f); break;
        case Kind::Scale:
        case Kind::PunchScale: r.start = glm::vec4(go->transform().localScale, 0.0f); break;
        case Kind::Float: r.start = glm::vec4(r.getFloat ? r.getFloat() : r.from.x, 0.0f, 0.0f, 0.0f); break;
        case Kind::Vec2:
        case Kind::Vec3:
        case Kind::Color: r.start = r.from; break;
    }
    if ((r.kind == Kind::Rotate || r.kind == Kind::LocalRotate) && !r.relative) {
        for (int i = 0; i < 3; ++i) r.end[i] = r.start[i] + ShortestTurn(r.start[i], r.to[i]);
    } else {
        r.end = r.relative ? r.start + r.to : r.to;
    }
    if (r.kind == Kind::ShakePosition || r.kind == Kind::ShakeRotation) {
        // At least one excursion, even for a very short shake.
        r.shakeSegments = std::max(2, static_cast<int>(std::lround(r.vibrato * r.duration)));
        r.shakeSegment = -1;
    }
}

void TweenManager::Finish(Record& r) {
    // Dead first, so callbacks see the tween as over and cannot kill it twice.
    r.dead = true;
    needsSweep_ = true;
    const bool endsAtStart = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
    Apply(r, endsAtStart ? 0.0f : 1.0f);
    if (r.onUpdate) r.onUpdate();
    if (r.onComplete) {
        // Move the callback out: it may start a tween that reuses this slot.
        std::function<void()> done = std::move(r.onComplete);
        r.onComplete = nullptr;
        done();
    }
}

void TweenManager::Apply(Record& r, float fraction) {
    const float e = EaseValue(r.ease, fraction);
    const glm::vec4 value = r.start + (r.end - r.start) * e;
    GameObject* go = r.target.Get();
    if (r.bound && !go) return;
    switch (r.kind) {
        case Kind::Move:
        case Kind::LocalMove: {
            Transform& t = go->transform();
            glm::vec3 p = r.kind == Kind::Move ? t.position() : t.localPosition;
            for (int i = 0; i < 3; ++i)
                if (r.axes & (1u << i)) p[i] = value[i];
            if (r.kind == Kind::Move)
                t.SetPosition(p);
            else
                t.localPosition = p;
            break;
        }
        case Kind::Rotate: go->transform().SetEulerAngles(Xyz(value)); break;
        case Kind::LocalRotate: go->transform().SetLocalEulerAngles(Xyz(value)); break;
        case Kind::Scale: go->transform().localScale = Xyz(value); break;
        case Kind::PunchPosition:
            go->transform().localPosition = Xyz(r.start) + PunchOffset(Xyz(r.to), e, r.vibrato, r.elasticity);
            break;
        case Kind::PunchScale:
            go->transform().localScale = Xyz(r.start) + PunchOffset(Xyz(r.to), e, r.vibrato, r.elasticity);
            break;
        case Kind::PunchRotation:
            go->transform().SetLocalEulerAngles(Xyz(r.start) + PunchOffset(Xyz(r.to), e, r.vibrato, r.elasticity));
            break;
        case Kind::ShakePosition: {
            glm::vec3 p = Xyz(r.start) + ShakeOffset(r, e);
            go->transform().localPosition = r.snapping ? Snapped(p) : p;
            break;
        }
        case Kind::ShakeRotation: {
            glm::vec3 p = Xyz(r.start) + ShakeOffset(r, e);
            go->transform().SetLocalEulerAngles(r.snapping ? Snapped(p) : p);
            break;
        }
        case Kind::Float:
            if (r.setFloat) r.setFloat(value.x);
            break;
        case Kind::Vec2:
            if (r.setVec2) r.setVec2(glm::vec2(value));
            break;
        case Kind::Vec3:
            if (r.setVec3) r.setVec3(Xyz(value));
            break;
        case Kind::Color:
            if (r.setColor) r.setColor(gb::Color(value.x, value.y, value.z, value.w));
            break;
    }
}

// A shake is a path through `shakeSegments` straight pieces: from the start
// out to random points and finally back to the start. Points are drawn as the
// tween reaches them, so nothing is stored per point.
glm::vec3 TweenManager::ShakeOffset(Record& r, float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    const int segments = r.shakeSegments;
    const int segment = std::min(segments - 1, static_cast<int>(fraction * segments));
    if (segment < r.shakeSegment) r.shakeSegment = -1;  // a loop restarted or a yoyo turned
    while (r.shakeSegment < segment) NextShakePoint(r);
    const float within = fraction * segments - static_cast<float>(segment);
    return r.shakeFrom + (r.shakeTo - r.shakeFrom) * std::clamp(within, 0.0f, 1.0f);
}

void TweenManager::NextShakePoint(Record& r) {
    Random& random = Random::Get();
    if (r.shakeSegment < 0) {
        r.shakeFrom = glm::vec3(0.0f);
        r.shakeAngle = random.Range(0.0f, 360.0f);
    } else {
        r.shakeFrom = r.shakeTo;
        // Roughly back the other way, strayed by up to `randomness` degrees.
        r.shakeAngle += 180.0f + random.Range(-r.randomness, r.randomness);
    }
    ++r.shakeSegment;
    if (r.shakeSegment >= r.shakeSegments - 1) {
        r.shakeTo = glm::vec3(0.0f);
        return;
    }
    const float reach = r.fadeOut ? 1.0f - static_cast<float>(r.shakeSegment + 1) / r.shakeSegments : 1.0f;
    const float a = glm::radians(r.shakeAngle);
    // z alternates sign so a tilt shake swings both ways like the plane one.
    const float zSign = (r.shakeSegment % 2 == 0) ? 1.0f : -1.0f;
    const glm::vec3 dir(std::cos(a), std::sin(a), zSign * random.Range(0.5f, 1.0f));
    r.shakeTo = Xyz(r.to) * dir * reach;
}

void TweenManager::Kill(Record& r, bool complete) {
    if (r.dead) return;
    if (complete) {
        ++iterating_;
        if (!r.started && (!r.bound || r.target)) Begin(r);
        if (r.bound && !r.target)
            r.dead = true;
        else
            Finish(r);
        --iterating_;
    } else {
        r.dead = true;
    }
    needsSweep_ = true;
    Sweep();
}

int TweenManager::KillAll(const GameObject* target, bool complete) {
    if (!target) return 0;
    ++iterating_;
    int killed = 0;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        Record& r = records_[active_[i]];
        if (r.dead || !r.bound || r.target.Get() != target) continue;
        ++killed;
        Kill(r, complete);
    }
    --iterating_;
    Sweep();
    return killed;
}

void TweenManager::KillEverything() {
    for (uint32_t slot : active_) records_[slot].dead = true;
    needsSweep_ = true;
    Sweep();
}

bool TweenManager::IsTweening(const GameObject* target) const {
    if (!target) return false;
    for (uint32_t slot : active_) {
        const Record& r = records_[slot];
        if (!r.dead && r.bound && r.target.Get() == target) return true;
    }
    return false;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (uint32_t slot : active_)
        if (!records_[slot].dead) ++n;
    return n;
}

void TweenManager::Sweep() {
    if (iterating_ > 0 || !needsSweep_) return;
    needsSweep_ = false;
    size_t keep = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        const uint32_t slot = active_[i];
        Record& r = records_[slot];
        if (r.dead) {
            // Drop captured state now rather than when the slot is reused.
            r = Record{};
            free_.push_back(slot);
        } else {
            active_[keep++] = slot;
        }
    }
    active_.resize(keep);
}

}  // namespace gb
