/*
 * On its first enemy the arrow spawns a damage area at that enemy's position, credits it to the
 * firing character and returns to the pool. A routine on another object later recycles the area.
 * The isTrigger flag limits this to one enemy per flight, and Recycle clears it for the next one.
 */
#include "heroes/BulletArcher.h"

#include "core/GameManager.h"
#include "data/Utils.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectPool.h"

namespace gb {

void BulletArcher::OnTriggerEntered(Collider& other) {
    if (isTrigger) return;
    GameObject& touched = other.gameObject();
    if (!OnEnemyLayer(touched)) return;
    isTrigger = true;
    StopMoving();
    if (effectArea) {
        GameObject* area = ObjectPool::Get().Spawn(effectArea, touched.transform().position());
        SetDamageSource(area, characterController);
        if (area) {
            // The clean-up must outlive the arrow, which goes back to the pool
            // right away: the game manager runs it, else the area itself.
            Behaviour* runner = GameManager::Ins;
            if (!runner || !runner->isActiveAndEnabled()) runner = area->GetComponent<Behaviour>();
            Handle<GameObject> handle(area);
            const RoutineId id = runner ? runner->StartRoutine(Utils::WaitForSecondsThenExecute(
                                                  [handle] {
                                                      // The area may have been destroyed or recycled by
                                                      // then, so it is checked before it goes back.
                                                      if (GameObject* a = handle.Get(); a && a->activeSelf())
                                                          ObjectPool::Get().Recycle(a);
                                                  },
                                                  kAreaLifetime))
                                        : 0;
            // An id of 0 means no routine is running, and the area would otherwise stay with
            // nothing to end it.
            if (id == 0) {
                Log::Warning("BulletArcher: nothing can time the damage area, recycling it now");
                ObjectPool::Get().Recycle(area);
            }
        }
    }
    Recycle();
}

}  // namespace gb
