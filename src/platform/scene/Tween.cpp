/*
 * Builds tweens as records held by TweenManager and hands back small handles to them. Each factory
 * asks the manager for a record, fills in its end values and callbacks, and returns the handle,
 * which chained setters then use to adjust the same record. Setters look the record up anew
 * through TweenManager::Live and do nothing when there is none, so a chain on an empty or finished
 * handle has no effect. Nothing here moves an object or calls a setter callback; the factories
 * only describe the work.
 */
#include "platform/scene/Tween.h"

#include <algorithm>

#include "platform/system/Log.h"
#include "platform/scene/TweenManager.h"

namespace gb {

// MoveAxis, MakePunch and MakeShake take the kind as an int, and GB_TWEEN_RECORD casts it back.
#define GB_KIND(k) static_cast<int>(TweenManager::Kind::k)

// The factories below share this: create a record, fill in the endpoints.
// Create logs and returns an empty handle for a null target.
#define GB_TWEEN_RECORD(kind, target, duration)                                                            \
    TweenManager::Record* r = nullptr;                                                                     \
    Tween handle = TweenManager::Get().Create(static_cast<TweenManager::Kind>(kind), target, duration, r); \
    if (!r) return handle;

Tween Tween::Move(GameObject* target, glm::vec3 to, float duration) {
    // The macro declares r and handle in this scope and returns early when no record was made, so
    // the code after it can write through r unchecked. The end value is a vec4 shared by all
    // kinds, and the zero here only fills the fourth component.
    GB_TWEEN_RECORD(TweenManager::Kind::Move, target, duration)
    r->to = glm::vec4(to, 0.0f);
    return handle;
}

Tween Tween::MoveX(GameObject* target, float to, float duration) {
    // The axis number becomes a bit in the record's mask: x gives 1, y gives 2 and z gives 4.
    return MoveAxis(GB_KIND(Move), target, 0, to, duration);
}
Tween Tween::MoveY(GameObject* target, float to, float duration) {
    return MoveAxis(GB_KIND(Move), target, 1, to, duration);
}
Tween Tween::MoveZ(GameObject* target, float to, float duration) {
    return MoveAxis(GB_KIND(Move), target, 2, to, duration);
}

Tween Tween::MoveBy(GameObject* target, glm::vec3 offset, float duration) {
    // The offset is stored as the end value, and the relative flag marks it as an offset. If Move
    // made no record, SetRelative changes nothing and the empty handle is returned.
    return Move(target, offset, duration).SetRelative();
}

Tween Tween::LocalMove(GameObject* target, glm::vec3 to, float duration) {
    GB_TWEEN_RECORD(TweenManager::Kind::LocalMove, target, duration)
    r->to = glm::vec4(to, 0.0f);
    return handle;
}

Tween Tween::LocalMoveX(GameObject* target, float to, float duration) {
    return MoveAxis(GB_KIND(LocalMove), target, 0, to, duration);
}
Tween Tween::LocalMoveY(GameObject* target, float to, float duration) {
    return MoveAxis(GB_KIND(LocalMove), target, 1, to, duration);
}
Tween Tween::LocalMoveZ(GameObject* target, float to, float duration) {
    return MoveAxis(GB_KIND(LocalMove), target, 2, to, duration);
}

Tween Tween::Rotate(GameObject* target, glm::vec3 degrees, float duration) {
    // The angles are stored in degrees as given, with no wrapping or conversion to a quaternion at
    // this point.
    GB_TWEEN_RECORD(TweenManager::Kind::Rotate, target, duration)
    r->to = glm::vec4(degrees, 0.0f);
    return handle;
}

Tween Tween::LocalRotate(GameObject* target, glm::vec3 degrees, float duration) {
    GB_TWEEN_RECORD(TweenManager::Kind::LocalRotate, target, duration)
    r->to = glm::vec4(degrees, 0.0f);
    return handle;
}

Tween Tween::Scale(GameObject* target, glm::vec3 to, float duration) {
    GB_TWEEN_RECORD(TweenManager::Kind::Scale, target, duration)
    r->to = glm::vec4(to, 0.0f);
    return handle;
}

// One factor for all three axes: 2 becomes (2, 2, 2).
Tween Tween::Scale(GameObject* target, float to, float duration) { return Scale(target, glm::vec3(to), duration); }

Tween Tween::PunchPosition(GameObject* target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    // The three punch factories differ only in kind; MakePunch limits the parameters for all of
    // them.
    return MakePunch(GB_KIND(PunchPosition), target, punch, duration, vibrato, elasticity);
}
Tween Tween::PunchScale(GameObject* target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return MakePunch(GB_KIND(PunchScale), target, punch, duration, vibrato, elasticity);
}
Tween Tween::PunchRotation(GameObject* target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return MakePunch(GB_KIND(PunchRotation), target, punch, duration, vibrato, elasticity);
}

Tween Tween::ShakePosition(GameObject* target, float duration, glm::vec3 strength, float vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    return MakeShake(GB_KIND(ShakePosition), target, duration, strength, vibrato, randomness, snapping, fadeOut);
}
Tween Tween::ShakePosition(GameObject* target, float duration, float strength, float vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    // A single strength shakes x and y only, so 0.5 becomes (0.5, 0.5, 0). Use the vector overload
    // to move z as well.
    return MakeShake(GB_KIND(ShakePosition), target, duration, glm::vec3(strength, strength, 0.0f), vibrato, randomness,
                     snapping, fadeOut);
}
Tween Tween::ShakeRotation(GameObject* target, float duration, glm::vec3 strength, float vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    return MakeShake(GB_KIND(ShakeRotation), target, duration, strength, vibrato, randomness, snapping, fadeOut);
}
Tween Tween::ShakeRotation(GameObject* target, float duration, float strength, float vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    // A single strength turns about z only, so 10 becomes (0, 0, 10), unlike the x and y spread of
    // ShakePosition.
    return MakeShake(GB_KIND(ShakeRotation), target, duration, glm::vec3(0.0f, 0.0f, strength), vibrato, randomness,
                     snapping, fadeOut);
}

Tween Tween::Fade(GameObject* target, std::function<float()> get, std::function<void(float)> set, float to,
                  float duration) {
    // Checked before a record is requested, so a refused fade leaves nothing behind in the
    // manager.
    if (!get || !set) {
        Log::Warning("Tween::Fade: missing alpha getter or setter; no fade started");
        return {};
    }
    // Fade supplies a getter and leaves the start value unset, while the float overload of Value,
    // which uses the same kind, sets from and supplies no getter.
    GB_TWEEN_RECORD(TweenManager::Kind::Float, target, duration)
    r->getFloat = std::move(get);
    r->setFloat = std::move(set);
    r->to.x = to;
    return handle;
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> set) {
    if (!set) {
        Log::Warning("Tween::Value: missing setter; no tween started");
        return {};
    }
    // Value tweens start without a target; SetTarget can tie one to an object afterwards.
    GB_TWEEN_RECORD(TweenManager::Kind::Float, nullptr, duration)
    r->from.x = from;
    r->to.x = to;
    r->setFloat = std::move(set);
    return handle;
}

Tween Tween::Value(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> set) {
    if (!set) {
        Log::Warning("Tween::Value: missing setter; no tween started");
        return {};
    }
    // Each Value overload has its own kind and its own callback field, and the two must match.
    // Unused components of the endpoints are zero.
    GB_TWEEN_RECORD(TweenManager::Kind::Vec2, nullptr, duration)
    r->from = glm::vec4(from, 0.0f, 0.0f);
    r->to = glm::vec4(to, 0.0f, 0.0f);
    r->setVec2 = std::move(set);
    return handle;
}

Tween Tween::Value(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> set) {
    if (!set) {
        Log::Warning("Tween::Value: missing setter; no tween started");
        return {};
    }
    GB_TWEEN_RECORD(TweenManager::Kind::Vec3, nullptr, duration)
    r->from = glm::vec4(from, 0.0f);
    r->to = glm::vec4(to, 0.0f);
    r->setVec3 = std::move(set);
    return handle;
}

Tween Tween::Value(Color from, Color to, float duration, std::function<void(Color)> set) {
    if (!set) {
        Log::Warning("Tween::Value: missing setter; no tween started");
        return {};
    }
    // The one Value overload that uses all four components, with alpha in the last.
    GB_TWEEN_RECORD(TweenManager::Kind::Color, nullptr, duration)
    r->from = glm::vec4(from.r, from.g, from.b, from.a);
    r->to = glm::vec4(to.r, to.g, to.b, to.a);
    r->setColor = std::move(set);
    return handle;
}

Tween Tween::MoveAxis(int kind, GameObject* target, int axis, float to, float duration) {
    // Callers pass axis 0, 1 or 2. It selects both the mask bit and the component of the end
    // value, so MoveY to 5 stores mask 2 and to.y = 5 and leaves the other components as Create
    // set them.
    GB_TWEEN_RECORD(kind, target, duration)
    r->axes = static_cast<uint8_t>(1u << axis);
    r->to[axis] = to;
    return handle;
}

Tween Tween::MakePunch(int kind, GameObject* target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    // Here the end value holds the punch vector rather than a destination. Vibrato is raised to at
    // least 1 and elasticity is held between 0 and 1, so 0 and 1.5 are stored as 1 and 1.
    GB_TWEEN_RECORD(kind, target, duration)
    r->to = glm::vec4(punch, 0.0f);
    r->vibrato = static_cast<float>(std::max(vibrato, 1));
    r->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return handle;
}

Tween Tween::MakeShake(int kind, GameObject* target, float duration, glm::vec3 strength, float vibrato,
                       float randomness, bool snapping, bool fadeOut) {
    // The end value holds the strength per axis. Unlike a punch, a shake may have a vibrato of 0;
    // a randomness of 200 is stored as 180.
    GB_TWEEN_RECORD(kind, target, duration)
    r->to = glm::vec4(strength, 0.0f);
    r->vibrato = std::max(vibrato, 0.0f);
    r->randomness = std::clamp(randomness, 0.0f, 180.0f);
    r->snapping = snapping;
    r->fadeOut = fadeOut;
    return handle;
}

#undef GB_TWEEN_RECORD
#undef GB_KIND

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = TweenManager::Live(*this)) {
        // The value may come from a cast integer, so it is checked before it is stored. The
        // warning is written first because it reports the rejected number.
        if (!IsValidEase(ease)) {
            Log::Warning("Tween: unknown easing ", static_cast<int32_t>(ease), "; using Linear");
            ease = Ease::Linear;
        }
        r->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A negative delay counts as none.
    if (auto* r = TweenManager::Live(*this)) r->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* r = TweenManager::Live(*this)) {
        // Every negative count is stored as -1 and zero is raised to 1, so -5 gives -1, 0 gives 1
        // and 3 stays 3. The record therefore never holds 0 from here.
        r->loops = count < 0 ? -1 : std::max(count, 1);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto* r = TweenManager::Live(*this)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* r = TweenManager::Live(*this)) r->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
    if (auto* r = TweenManager::Live(*this)) {
        r->target = target;
        // Kept in step with the pointer: passing null clears the binding as well as the target.
        r->bound = target != nullptr;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Replaces any earlier callback instead of adding to it; OnUpdate does the same.
    if (auto* r = TweenManager::Live(*this)) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* r = TweenManager::Live(*this)) r->onUpdate = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // The record must be looked up before id_ is cleared, since the lookup goes through this
    // handle.
    if (auto* r = TweenManager::Live(*this)) TweenManager::Get().Kill(*r, complete);
    // Cleared even when no live record was found. Only this handle is emptied; copies keep their
    // id and depend on the lookup in Live.
    id_ = 0;
}

bool Tween::IsActive() const { return TweenManager::Live(*this) != nullptr; }

}  // namespace gb
