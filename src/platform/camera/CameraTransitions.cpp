/*
 * Runs one timed cover over the view. Enter and Exit both go through Begin, which restarts the
 * clock; each Advance then moves the progress, eases it into the cover amount and, at the end,
 * runs the callback. The cover moves only as far as Advance is called.
 */
#include "platform/camera/CameraTransitions.h"

#include <algorithm>

#include "platform/camera/CameraRig.h"

namespace gb {

CameraTransitions::CameraTransitions(const CameraTransitionsDef& def)
    : enterDuration(def.enterDuration), exitDuration(def.exitDuration) {}

void CameraTransitions::Enter(std::function<void()> onDone) { Begin(Kind::Enter, enterDuration, std::move(onDone)); }

void CameraTransitions::Exit(std::function<void()> onDone) { Begin(Kind::Exit, exitDuration, std::move(onDone)); }

void CameraTransitions::Begin(Kind kind, float duration, std::function<void()> onDone) {
    kind_ = kind;
    duration_ = std::max(0.0f, duration);
    elapsed_ = 0.0f;
    progress_ = 0.0f;
    onDone_ = std::move(onDone);
    UpdateCover();
}

void CameraTransitions::UpdateCover() {
    const float eased = CameraRig::EaseInOut(progress_);
    cover_ = kind_ == Kind::Exit ? eased : 1.0f - eased;
}

void CameraTransitions::Advance(float dt) {
    if (kind_ == Kind::None) return;
    elapsed_ += dt;
    progress_ = elapsed_ >= duration_ - CameraRig::kEndSlack ? 1.0f : elapsed_ / duration_;
    UpdateCover();
    if (progress_ < 1.0f) return;
    // The cover of a finished transition stays where it ended: clear after
    // an enter, closed after an exit.
    kind_ = Kind::None;
    // Moved out and cleared before the call, because the callback may itself start a new
    // transition, whose own callback would be wiped by clearing afterwards.
    auto done = std::move(onDone_);
    onDone_ = nullptr;
    if (done) done();
}

}  // namespace gb
