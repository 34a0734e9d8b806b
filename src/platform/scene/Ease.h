// Easing curves for tweens: each maps the normalised time of a tween (0 at
// its start, 1 at its end) to the fraction of the way it has travelled.
// "In" curves start slowly, "Out" curves end slowly, "InOut" do both. Back
// and Elastic overshoot below 0 or above 1 on purpose; every curve returns
// exactly 0 at 0 and 1 at 1.
//
// The values are stable: data files store an easing as its integer.
#pragma once

#include <cstdint>

namespace gb {

enum class Ease : int32_t {
    Linear = 0,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Number of easing curves; valid values are 0 to kEaseCount - 1.
inline constexpr int32_t kEaseCount = static_cast<int32_t>(Ease::InOutBounce) + 1;

/// True if `ease` names one of the curves above (data may hold anything).
bool IsValidEase(Ease ease);

/// The eased fraction at normalised time `t`, clamped to 0..1. Unknown
/// values fall back to Linear.
float EaseValue(Ease ease, float t);

}  // namespace gb
