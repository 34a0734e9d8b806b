#include "heroes/CollisionWithItem.h"

#include "world/ICollectable.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace gb {

void CollisionWithItem::UpdateMe() {
    // The update manager keeps calling while the hero is inactive or gone.
    if (!isActiveAndEnabled()) return;
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || layerItem == 0) return;
    const glm::vec3 centre = transform().position();
    Collider* found = world->OverlapBox(glm::vec2(centre), sizeBox, 0.0f, layerItem);
    if (!found) return;
    if (auto* pickup = found->gameObject().GetComponent<ICollectable>()) pickup->GetCoin();
}

}  // namespace gb
