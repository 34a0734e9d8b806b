#include "world/CameraSmoothFollow.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace gb {

namespace {

constexpr float kApproachRate = 5.0f;  // per second, times the gap
constexpr float kCloseFraction = 0.3f; // of the remaining gap, per frame

}  // namespace

void CameraSmoothFollow::OnLateUpdate() {
    GameObject* followed = target.Get();
    if (!followed) return;
    const glm::vec3 own = transform().position();
    const glm::vec3 aim = followed->transform().position();
    // The follower keeps its own depth.
    const glm::vec3 d(aim.x - own.x, aim.y - own.y, 0.0f);
    delta = glm::length(d) * kApproachRate;
    // d x rate x dt is the normalised gap times `delta` x dt, written so a
    // follower already on its target does not divide by zero.
    targetPos = own + d * (kApproachRate * Time::DeltaTime());
    // min then max rather than std::clamp: limits set the wrong way round
    // pin the point to MaxLeftPos instead of being undefined.
    targetPos.x = std::max(std::min(targetPos.x, MaxRightPos), MaxLeftPos);
    transform().SetPosition(own + (targetPos + offset - own) * kCloseFraction);
}

}  // namespace gb
