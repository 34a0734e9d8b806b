#include "world/ScaleAnimation.h"

#include "platform/GameObject.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SkeletonData.h"

namespace gb {

bool ScaleAnimation::Validate() {
    if (scale != 0.0f) return false;
    const SkeletonAnimation* animation = gameObject().GetComponentInChildren<SkeletonAnimation>(true);
    if (!animation || !animation->data()) return false;
    scale = animation->data()->scale;
    return true;
}

}  // namespace gb
