/*
 * Sets only the object's world position, not its rotation, and looks the bone up by name on each
 * call.
 */
#include "enemies/BoneAnchor.h"

#include "platform/scene/GameObject.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"

namespace gb {

void BoneAnchor::Follow() {
    SkeletonAnimation* s = skeleton.Get();
    if (!s || bone.empty() || !s->skeleton() || !s->skeleton()->FindBone(bone)) return;
    transform().SetPosition(s->BoneWorldPosition(bone));
}

}  // namespace gb
