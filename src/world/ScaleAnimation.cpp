/*
 * Records the skeleton data's scale while none is stored; a missing skeleton or missing data
 * leaves 0, so a later call can try again.
 */
#include "world/ScaleAnimation.h"

#include "platform/scene/GameObject.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"

namespace gb {

bool ScaleAnimation::Validate() {
    if (scale != 0.0f) return false;
    const SkeletonAnimation* animation = gameObject().GetComponentInChildren<SkeletonAnimation>(true);
    if (!animation || !animation->data()) return false;
    scale = animation->data()->scale;
    return true;
}

}  // namespace gb
