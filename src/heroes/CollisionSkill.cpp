#include "heroes/CollisionSkill.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Tween.h"

namespace gb {

void CollisionSkill::OnTriggerEntered(Collider& other) {
    if (!effect) return;
    const int enemyLayer = Layers::NameToLayer("Enemy");
    if (enemyLayer < 0 || other.gameObject().layer != enemyLayer) return;
    GameObject* spark = ObjectPool::Get().Spawn(effect, transform().position());
    if (!spark) return;
    // z stays 1: a zero depth scale would make the spark's matrix singular
    // for anything that converts points into its space.
    spark->transform().localScale = glm::vec3(kStartScale, kStartScale, 1.0f);
    Handle<GameObject> handle(spark);
    Tween::Scale(spark, glm::vec3(kEndScale, kEndScale, 1.0f), duration).OnComplete([handle] {
        if (GameObject* s = handle.Get()) ObjectPool::Get().Recycle(s);
    });
}

}  // namespace gb
