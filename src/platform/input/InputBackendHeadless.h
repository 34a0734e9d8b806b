// Input for headless runs: a script of presses and releases, each due at a
// frame number (Time::FrameCount(), the first frame being 1) or at a game
// time in seconds. Named buttons are pressed through VirtualButtons::Press,
// so they read as pressed on the frame they are due; keys and pointers
// arrive as if from real devices.
//
//     input.PressAtFrame("Attack", 10);
//     input.ReleaseAtFrame("Attack", 14);
//     input.PointerAtTime(2.0, {400, 300}, true);   // canvas pixels
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputBackend.h"

namespace gb {

class InputBackendHeadless final : public InputBackend {
public:
    InputBackendHeadless();

    void PressAtFrame(std::string_view button, uint64_t frame);
    void ReleaseAtFrame(std::string_view button, uint64_t frame);
    /// Pressed at `frame`, released `holdFrames` frames later (at least 1).
    void TapAtFrame(std::string_view button, uint64_t frame, uint64_t holdFrames = 1);
    void PressAtTime(std::string_view button, double gameSeconds);
    void ReleaseAtTime(std::string_view button, double gameSeconds);

    void KeyAtFrame(Key key, uint64_t frame, bool down);
    /// Puts pointer `id` at `canvas` (canvas pixels), down or up, at `frame`.
    void PointerAtFrame(uint64_t frame, glm::vec2 canvas, bool down, int64_t id = 0);
    void PointerAtTime(double gameSeconds, glm::vec2 canvas, bool down, int64_t id = 0);
    /// Asks the run to end at `frame`, like closing the window.
    void QuitAtFrame(uint64_t frame);
    /// The window loses (false) or regains (true) the focus at `frame`.
    void FocusAtFrame(uint64_t frame, bool focused);

    /// Script entries not yet due.
    size_t pending() const { return events_.size(); }
    void ClearScript() { events_.clear(); }

    void Poll(InputFrame* frame) override;

private:
    enum class Kind : uint8_t { Press, Release, Key, Pointer, Quit, Focus };
    struct Event {
        Kind kind;
        bool byTime;
        uint64_t frame;
        double time;
        std::string button;
        Key key;
        bool down;
        glm::vec2 canvas;
        int64_t pointerId;
    };
    void Add(Event e);
    void Apply(const Event& e);

    std::vector<Event> events_;
    InputFrame state_;
};

}  // namespace gb
