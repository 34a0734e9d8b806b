// Enter and exit transitions of the view: a cover that clears away (enter)
// or closes over the view (exit) over a set time, eased in and out. The
// framework only keeps the numbers; the renderer reads CoverAmount() and
// draws the cover over the world.
#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/system/Json.h"

namespace gb {

/// Starting values of a CameraTransitions.
struct CameraTransitionsDef {
    float enterDuration = 0.6f;  ///< seconds of game time
    float exitDuration = 0.6f;   ///< seconds of game time

    GB_JSON_RECORD(CameraTransitionsDef, enterDuration, exitDuration)
};

/// Lives on the camera object beside a CameraRig, which advances it in its late update.
class CameraTransitions : public Component {
public:
    enum class Kind { None, Enter, Exit };

    explicit CameraTransitions(const CameraTransitionsDef& def = {});

    float enterDuration;  ///< seconds of game time
    float exitDuration;   ///< seconds of game time

    /// Starts the enter transition: the cover goes from full to clear. A
    /// running transition is replaced without its callback. `onDone` runs
    /// once when the view is clear.
    void Enter(std::function<void()> onDone = {});
    /// Starts the exit transition: the cover closes over the view. `onDone`
    /// runs once when the view is fully covered.
    void Exit(std::function<void()> onDone = {});

    /// The running transition, or None.
    Kind Running() const { return kind_; }
    /// How far the current (or last) transition has come, 0 to 1, linear in time.
    float Progress() const { return progress_; }
    /// How much of the view the cover hides, 0 (clear) to 1 (covered), eased.
    float CoverAmount() const { return cover_; }

    /// Framework only: advances the running transition by `dt` seconds.
    void Advance(float dt);

private:
    void Begin(Kind kind, float duration, std::function<void()> onDone);
    void UpdateCover();

    Kind kind_ = Kind::None;
    float duration_ = 0.0f;
    float elapsed_ = 0.0f;
    float progress_ = 1.0f;
    float cover_ = 0.0f;
    std::function<void()> onDone_;
};

}  // namespace gb
