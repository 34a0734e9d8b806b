#include "enemies/BoneAnchor.h"

#include "platform/GameObject.h"
#include "platform/Skeleton.h"
#include "platform/SkeletonAnimation.h"

namespace gb {

void BoneAnchor::Follow() {
    SkeletonAnimation* s = skeleton.Get();
    if (!s || bone.empty() || !s->skeleton() || !s->skeleton()->FindBone(bone)) return;
    transform().SetPosition(s->BoneWorldPosition(bone));
}

}  // namespace gb
