#include "core/TimerManager.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Time.h"

namespace gb {

namespace {
constexpr const char* kEndSlowmotion = "EndSlowmotion";
}

void TimerManager::DoSlowmotion(float duration) {
    if (!gameObject().activeInHierarchy()) {
        // Neither the recovery nor the end call could run: the game would stay
        // slowed down for good.
        Log::Warning("TimerManager: slow motion ignored, ", gameObject().name, " is inactive");
        return;
    }
    if (!(duration >= 0.0f) || std::isinf(duration)) {
        Log::Warning("TimerManager: bad slow motion duration ", duration, "; repeating the last one");
        duration = 0.0f;
    }
    if (duration == 0.0f) duration = slowdownLength;
    slowdownLength = duration;
    isActive = true;

    // Every call ends on its own; an earlier pending end is not cancelled.
    Invoke(kEndSlowmotion, duration, [this] {
        isActive = false;
        Time::SetTimeScale(timeScale);
    });

    Time::SetTimeScale(slowdownFactor);
    Time::SetFixedDeltaTime(Time::TimeScale() * kFixedStepAtNormalSpeed);
}

void TimerManager::OnUpdate() {
    if (!isActive) return;
    // Real time, so the recovery does not crawl at the slowed-down rate.
    const float rate = slowdownLength > 0.0f ? 1.0f / slowdownLength : 1.0f;
    const float scale = Time::TimeScale() + rate * Time::UnscaledDeltaTime();
    Time::SetTimeScale(std::clamp(scale, 0.0f, 1.0f));
}

}  // namespace gb
