// Base of behaviours that take their per-frame calls from the UpdateManager
// instead of the engine: one loop over a plain array per hook, and the calls
// keep coming while the object is inactive (pooled objects guard themselves).
//
// A subclass says which hooks it overrides by passing HooksOf<itself>() to the
// constructor; the compiler works the mask out from the class's declarations,
// so it cannot drift from the code:
//
//     class BulletFollow : public OverridableBehaviour {
//     public:
//         BulletFollow() : OverridableBehaviour(HooksOf<BulletFollow>()) {}
//         void UpdateMe() override;
//     };
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/scene/Component.h"

namespace gb {

class OverridableBehaviour : public Behaviour {
public:
    static constexpr uint32_t kHookUpdate = 1u << 0;       ///< overrides UpdateMe
    static constexpr uint32_t kHookFixedUpdate = 1u << 1;  ///< overrides FixedUpdateMe
    static constexpr uint32_t kHookLateUpdate = 1u << 2;   ///< overrides LateUpdateMe

    /// The hooks that `T` (or a class between it and this one) overrides.
    template <class T>
    static constexpr uint32_t HooksOf() {
        static_assert(std::is_base_of_v<OverridableBehaviour, T>, "T must derive from OverridableBehaviour");
        using Base = void (OverridableBehaviour::*)();
        uint32_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::UpdateMe), Base>) hooks |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdateMe), Base>) hooks |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdateMe), Base>) hooks |= kHookLateUpdate;
        return hooks;
    }

    /// Once per frame, from the manager's per-frame hook.
    virtual void UpdateMe() {}
    /// Once per physics step; Time::DeltaTime() is the fixed step.
    virtual void FixedUpdateMe() {}
    /// Once per frame, after the frame's updates.
    virtual void LateUpdateMe() {}

    /// The hooks this behaviour declared at construction.
    uint32_t overriddenHooks() const { return overriddenHooks_; }

protected:
    explicit OverridableBehaviour(uint32_t overriddenHooks) : overriddenHooks_(overriddenHooks) {}

    /// Registers with the update manager; kept closed so no subclass can skip it.
    void OnCreated() final;
    /// Runs right after the behaviour registered, in place of OnCreated.
    virtual void OnRegistered() {}

private:
    uint32_t overriddenHooks_;
};

}  // namespace gb
