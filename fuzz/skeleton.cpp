// A skeleton file through its loader, then every animation it has played
// and posed a few steps, as the game does.
#include <stdexcept>

#include "FuzzSupport.h"
#include "platform/animation/AnimationState.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gb::fuzz::QuietLog();
    std::shared_ptr<const gb::SkeletonData> skeleton;
    try {
        skeleton = gb::SkeletonData::Parse("fuzz.json", gb::fuzz::Text(data, size));
    } catch (const gb::SkeletonLoadError&) {
        return 0;
    }
    if (!skeleton) return 0;
    gb::Skeleton pose(skeleton);
    gb::AnimationState state(skeleton);
    for (const auto& animation : skeleton->animations) {
        state.SetAnimation(0, animation.get(), true);
        for (float step : {0.0f, 0.016f, 0.5f, 3.0f}) {
            state.Update(step);
            state.Apply(pose);
            pose.UpdateWorldTransform();
        }
    }
    return 0;
}
