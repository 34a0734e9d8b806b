// Gives OverridableBehaviours their per-frame, per-physics-step and after-frame
// calls from three arrays, in registration order. Elements whose objects were
// destroyed stay in the arrays and are skipped; inactive ones are still called.
#pragma once

#include <cstdint>
#include <vector>

#include "core/OverridableBehaviour.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class UpdateManager : public Behaviour {
public:
    /// Set by the constructor, so the manager exists before any behaviour
    /// created after it registers.
    static inline UpdateManager* instance = nullptr;

    // Each count always equals the length of its array.
    int32_t regularUpdateArrayCount = 0;
    int32_t fixedUpdateArrayCount = 0;
    int32_t lateUpdateArrayCount = 0;
    std::vector<Handle<OverridableBehaviour>> regularArray;
    std::vector<Handle<OverridableBehaviour>> fixedArray;
    std::vector<Handle<OverridableBehaviour>> lateArray;

    UpdateManager();
    ~UpdateManager() override;

    /// Appends `behaviour` to the array of every hook its class overrides.
    static void AddItem(OverridableBehaviour* behaviour);
    /// Takes `behaviour` out of every array that holds it.
    static void RemoveSpecificItem(OverridableBehaviour* behaviour);
    /// RemoveSpecificItem, then destroys the behaviour's object.
    static void RemoveSpecificItemAndDestroyIt(OverridableBehaviour* behaviour);

protected:
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnLateUpdate() override;

private:
    static bool Remove(std::vector<Handle<OverridableBehaviour>>& array, int32_t& count,
                       const OverridableBehaviour* behaviour);
};

}  // namespace gb
