/*
 * Enrols a behaviour with the UpdateManager before its OnRegistered hook runs.
 */
#include "core/OverridableBehaviour.h"

#include "core/UpdateManager.h"

namespace gb {

void OverridableBehaviour::OnCreated() {
    UpdateManager::AddItem(this);
    OnRegistered();
}

}  // namespace gb
