/*
 * Sorts behaviours by their hook mask into three arrays of handles, which the engine's own
 * callbacks then walk. The most recently constructed manager serves all static calls through
 * `instance`. It must exist before a behaviour registers, because a registration without one is
 * logged and not retried. Every change to an array adjusts its count too, since the loops run up
 * to the count.
 */
#include "core/UpdateManager.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"

namespace gb {

UpdateManager::UpdateManager() { instance = this; }

UpdateManager::~UpdateManager() {
    // A newer manager may have taken over `instance`; destroying an older one must not clear it.
    if (instance == this) instance = nullptr;
}

void UpdateManager::AddItem(OverridableBehaviour* behaviour) {
    if (behaviour == nullptr) {
        Log::Warning("UpdateManager: null behaviour not registered");
        return;
    }
    if (instance == nullptr) {
        Log::Error("UpdateManager: no manager in the scene; ", behaviour->gameObject().name,
                   " gets no UpdateMe calls");
        return;
    }
    UpdateManager& m = *instance;
    // A class overriding UpdateMe and LateUpdateMe has mask 1 | 4 = 5 and joins two arrays; mask 0
    // joins none.
    const uint32_t hooks = behaviour->overriddenHooks();
    if (hooks & OverridableBehaviour::kHookUpdate) {
        m.regularArray.emplace_back(behaviour);
        ++m.regularUpdateArrayCount;
    }
    if (hooks & OverridableBehaviour::kHookFixedUpdate) {
        m.fixedArray.emplace_back(behaviour);
        ++m.fixedUpdateArrayCount;
    }
    if (hooks & OverridableBehaviour::kHookLateUpdate) {
        m.lateArray.emplace_back(behaviour);
        ++m.lateUpdateArrayCount;
    }
}

bool UpdateManager::Remove(std::vector<Handle<OverridableBehaviour>>& array, int32_t& count,
                           const OverridableBehaviour* behaviour) {
    // Callers have ruled out null, so handles emptied by destruction never match.
    auto it = std::find_if(array.begin(), array.end(),
                           [&](const Handle<OverridableBehaviour>& h) { return h.Get() == behaviour; });
    if (it == array.end()) return false;
    // Erasing in place, not swapping with the last entry, keeps registration order.
    array.erase(it);
    --count;
    return true;
}

void UpdateManager::RemoveSpecificItem(OverridableBehaviour* behaviour) {
    if (behaviour == nullptr || instance == nullptr) return;
    UpdateManager& m = *instance;
    Remove(m.regularArray, m.regularUpdateArrayCount, behaviour);
    Remove(m.fixedArray, m.fixedUpdateArrayCount, behaviour);
    Remove(m.lateArray, m.lateUpdateArrayCount, behaviour);
}

void UpdateManager::RemoveSpecificItemAndDestroyIt(OverridableBehaviour* behaviour) {
    if (behaviour == nullptr) return;
    RemoveSpecificItem(behaviour);
    behaviour->scene().Destroy(&behaviour->gameObject());
}

// The loops index the arrays afresh on every step: a call may register or
// remove behaviours, which can move the arrays' storage.
void UpdateManager::OnUpdate() {
    // The count is read afresh too: if the call at i = 1 of 3 registers a fourth entry, this pass
    // still reaches it at i = 3.
    for (int32_t i = 0; i < regularUpdateArrayCount; ++i)
        if (OverridableBehaviour* b = regularArray[i].Get()) b->UpdateMe();
}

void UpdateManager::OnPhysicsStep() {
    for (int32_t i = 0; i < fixedUpdateArrayCount; ++i)
        if (OverridableBehaviour* b = fixedArray[i].Get()) b->FixedUpdateMe();
}

void UpdateManager::OnLateUpdate() {
    for (int32_t i = 0; i < lateUpdateArrayCount; ++i)
        if (OverridableBehaviour* b = lateArray[i].Get()) b->LateUpdateMe();
}

}  // namespace gb
