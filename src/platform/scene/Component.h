// Components attach to game objects; behaviours are components that take the
// engine's per-frame calls and own routines. Hook order for one component:
//   OnCreated (once, the first time its object is active in the hierarchy)
//   OnEnabled (each time it becomes active and enabled)
//   OnStart   (once, just before its first per-frame call; behaviours only)
//   OnPhysicsStep / OnUpdate / OnLateUpdate (while active and enabled)
//   OnDisabled (each time it stops being active and enabled)
//   OnDestroyed (once, if OnCreated ran, when the object is destroyed)
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

namespace gb {

class GameObject;
class Transform;
class Scene;
class Collider;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    /// Whether the component is switched on (its object may still be inactive).
    bool enabled() const { return enabled_; }
    /// Switches the component on or off, running OnEnabled/OnDisabled when
    /// its object is active in the hierarchy.
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Shorthand for gameObject().GetComponent<T>().
    template <class T>
    T* GetComponent() const;

protected:
    /// Runs once, the first time the object is active in the hierarchy. Other
    /// components added together with this one (by a template) already exist.
    virtual void OnCreated() {}
    /// Runs each time the component becomes active and enabled.
    virtual void OnEnabled() {}
    /// Runs each time the component stops being active and enabled.
    virtual void OnDisabled() {}
    /// Runs once when the object is destroyed, if OnCreated ran.
    virtual void OnDestroyed() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledHookRan_ = false;
};

/// A component with per-frame hooks, trigger notifications and routines.
class Behaviour : public Component {
public:
    /// Starts a routine owned by this behaviour; it runs at once up to its
    /// first wait. Returns 0 (and drops the routine) when the object is not
    /// active in the hierarchy.
    RoutineId StartRoutine(Routine routine);
    /// Stops one routine of this behaviour.
    void StopRoutine(RoutineId id);
    /// Stops every routine of this behaviour (delayed calls included).
    void StopAllRoutines();
    /// Calls `callback` after `delay` seconds of game time under `name`
    /// (a delayed call by name); several may be pending under one name.
    RoutineId Invoke(const std::string& name, float delay, std::function<void()> callback);
    /// Cancels the pending delayed calls under `name`.
    void CancelInvoke(const std::string& name);
    /// True while a delayed call under `name` is pending.
    bool IsInvoking(const std::string& name) const;

    /// True once OnStart has run.
    bool started() const { return started_; }

protected:
    /// Just before the first per-frame call.
    virtual void OnStart() {}
    /// Once per frame (frame step 3).
    virtual void OnUpdate() {}
    /// After every per-frame hook and routine of the frame (step 6).
    virtual void OnLateUpdate() {}
    /// Once per physics step, before the world steps; Time::DeltaTime() is the fixed step.
    virtual void OnPhysicsStep() {}
    /// Another collider entered one of this object's triggers (or this
    /// object's collider entered another's trigger). Delivered after the step.
    virtual void OnTriggerEntered(Collider& /*other*/) {}
    /// Another collider left one of this object's triggers.
    virtual void OnTriggerExited(Collider& /*other*/) {}
    /// A solid contact began with another collider.
    virtual void OnContactEntered(Collider& /*other*/) {}

private:
    friend class Scene;
    friend class PhysicsWorld;
    bool started_ = false;
};

}  // namespace gb
