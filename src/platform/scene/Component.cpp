/*
 * Switches components on and off and hands a behaviour's routines and delayed calls to the scene's
 * scheduler, tagged with the behaviour as owner. The created_ and enabledHookRan_ flags are shared
 * with GameObject, which runs the same hooks when an object's activity changes. GameObject::Attach
 * sets owner_ after construction, so a component's constructor cannot use these methods.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"

namespace gb {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !owner_->destroyRequested(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; GameObject::ActivateComponent reads it once the
    // object becomes active.
    if (!owner_->activeInHierarchy()) return;
    if (enabled && created_ && !enabledHookRan_) {
        // Set before the hook, so a SetEnabled(false) made inside OnEnabled still runs OnDisabled.
        enabledHookRan_ = true;
        OnEnabled();
    } else if (!enabled && enabledHookRan_) {
        enabledHookRan_ = false;
        OnDisabled();
    }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy() || gameObject().destroyRequested()) {
        Log::Debug("Routine not started: ", gameObject().name, " is inactive");
        return 0;
    }
    return scene().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { scene().routines().Stop(id); }

void Behaviour::StopAllRoutines() { scene().routines().StopAll(this); }

namespace {
// Both parameters are taken by value so that the coroutine frame owns them across the wait.
Routine DelayedCall(float delay, std::function<void()> callback) {
    co_await WaitForSeconds(delay);
    if (callback) callback();
}
}  // namespace

RoutineId Behaviour::Invoke(const std::string& name, float delay, std::function<void()> callback) {
    if (!gameObject().activeInHierarchy() || gameObject().destroyRequested()) return 0;
    return scene().routines().Start(this, DelayedCall(delay, std::move(callback)), name.c_str());
}

void Behaviour::CancelInvoke(const std::string& name) { scene().routines().StopNamed(this, name); }

bool Behaviour::IsInvoking(const std::string& name) const { return gameObject().scene().routines().IsRunningNamed(this, name); }

}  // namespace gb
