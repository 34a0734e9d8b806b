// A backend that adds a scripted finger and scripted keys to a real one, so
// a UI script drives the game through the same pointer path as a player's
// touches (a covered button is not reached) in a window or headless.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/input/InputBackend.h"

namespace gb {

class InputBackendScripted final : public InputBackend {
public:
    /// The scripted finger's pointer id (far from real fingers' ids).
    static constexpr int64_t kFingerId = 9000;

    explicit InputBackendScripted(std::unique_ptr<InputBackend> inner) : inner_(std::move(inner)) {}

    /// Puts the finger at `canvas` (canvas pixels), touching or lifted; the
    /// change shows in the next poll.
    void SetFinger(glm::vec2 canvas, bool down);
    /// A key pressed in the next poll and let go in the one after.
    void TapKey(Key key);
    InputBackend& inner() { return *inner_; }

    void Poll(InputFrame* frame) override;

private:
    std::unique_ptr<InputBackend> inner_;
    glm::vec2 finger_{0.0f};
    bool fingerDown_ = false;
    bool fingerWasDown_ = false;
    bool fingerPressedPending_ = false;
    bool fingerReleasedPending_ = false;
    Key key_ = Key::Unknown;
    Key heldKey_ = Key::Unknown;
};

}  // namespace gb
