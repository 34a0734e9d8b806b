/*
 * Plays back a script of input instead of reading devices. The scheduling calls queue entries
 * stamped with a frame number or a game time, and each poll applies those that have come due, then
 * drops them. Keys, pointers, focus and quit build up in a state kept between polls and copied out
 * as the frame; named buttons bypass that state and go straight to VirtualButtons.
 */
#include "platform/input/InputBackendHeadless.h"

#include <algorithm>

#include "platform/scene/Time.h"
#include "platform/input/VirtualButtons.h"
#include "platform/window/WindowViewport.h"

namespace gb {

namespace {
// Game time is summed from float frame times; a script entry due at 1.0 s
// must not slip a frame because the sum reads 0.99999994.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

InputBackendHeadless::InputBackendHeadless() { events_.reserve(64); }

void InputBackendHeadless::Add(Event e) {
    events_.push_back(std::move(e));
}

void InputBackendHeadless::PressAtFrame(std::string_view button, uint64_t frame) {
    Add({Kind::Press, false, frame, 0.0, std::string(button), Key::Unknown, true, {}, 0});
}

void InputBackendHeadless::ReleaseAtFrame(std::string_view button, uint64_t frame) {
    Add({Kind::Release, false, frame, 0.0, std::string(button), Key::Unknown, false, {}, 0});
}

void InputBackendHeadless::TapAtFrame(std::string_view button, uint64_t frame, uint64_t holdFrames) {
    PressAtFrame(button, frame);
    // The release lands at least one frame after the press, so a poll on every frame sees the
    // button held: a tap at frame 10 with holdFrames 0 releases at frame 11.
    ReleaseAtFrame(button, frame + std::max<uint64_t>(1, holdFrames));
}

void InputBackendHeadless::PressAtTime(std::string_view button, double gameSeconds) {
    Add({Kind::Press, true, 0, gameSeconds, std::string(button), Key::Unknown, true, {}, 0});
}

void InputBackendHeadless::ReleaseAtTime(std::string_view button, double gameSeconds) {
    Add({Kind::Release, true, 0, gameSeconds, std::string(button), Key::Unknown, false, {}, 0});
}

void InputBackendHeadless::KeyAtFrame(Key key, uint64_t frame, bool down) {
    Add({Kind::Key, false, frame, 0.0, {}, key, down, {}, 0});
}

void InputBackendHeadless::PointerAtFrame(uint64_t frame, glm::vec2 canvas, bool down, int64_t id) {
    Add({Kind::Pointer, false, frame, 0.0, {}, Key::Unknown, down, canvas, id});
}

// The position stays in canvas units until the entry is applied, so the viewport of that moment
// decides the window pixel.
void InputBackendHeadless::PointerAtTime(double gameSeconds, glm::vec2 canvas, bool down, int64_t id) {
    Add({Kind::Pointer, true, 0, gameSeconds, {}, Key::Unknown, down, canvas, id});
}

void InputBackendHeadless::QuitAtFrame(uint64_t frame) {
    Add({Kind::Quit, false, frame, 0.0, {}, Key::Unknown, true, {}, 0});
}

void InputBackendHeadless::FocusAtFrame(uint64_t frame, bool focused) {
    Add({Kind::Focus, false, frame, 0.0, {}, Key::Unknown, focused, {}, 0});
}

void InputBackendHeadless::Apply(const Event& e) {
    switch (e.kind) {
        case Kind::Press: VirtualButtons::Press(e.button); break;
        case Kind::Release: VirtualButtons::Release(e.button); break;
        case Kind::Key: {
            const int i = static_cast<int>(e.key);
            // Key::Unknown is 0 and is dropped here, as is anything past the end of the arrays.
            if (i <= 0 || i >= kKeyCount) break;
            // Only a change from up to down counts as a press; repeating a down entry just keeps
            // the key held.
            if (e.down && !state_.keyHeld[i]) state_.keyPressed[i] = true;
            state_.keyHeld[i] = e.down;
            break;
        }
        case Kind::Pointer: {
            PointerSample* p = nullptr;
            for (int i = 0; i < state_.pointerCount; ++i)
                if (state_.pointers[i].id == e.pointerId) p = &state_.pointers[i];
            if (!p) {
                // With kMaxPointers already tracked, an entry for a new id is ignored.
                if (state_.pointerCount == kMaxPointers) break;
                p = &state_.pointers[state_.pointerCount++];
                *p = PointerSample{};
                p->id = e.pointerId;
            }
            p->window = WindowViewport::Main().CanvasToWindow(e.canvas);
            if (e.down && !p->down) p->pressed = true;
            if (!e.down && p->down) p->released = true;
            p->down = e.down;
            break;
        }
        // Poll() does not clear this, so quit stays set in every later frame.
        case Kind::Quit: state_.quit = true; break;
        case Kind::Focus:
            if (e.down && !state_.focused) state_.focusGained = true;
            if (!e.down && state_.focused) state_.focusLost = true;
            state_.focused = e.down;
            break;
    }
}

void InputBackendHeadless::Poll(InputFrame* frame) {
    state_.keyPressed.fill(false);
    state_.focusLost = state_.focusGained = false;
    int kept = 0;
    for (int i = 0; i < state_.pointerCount; ++i) {
        PointerSample p = state_.pointers[i];
        // A lifted pointer is reported for one frame with its released flag, then removed here
        // while the rest close up the gap.
        if (!p.down) continue;  // lifted last frame
        p.pressed = p.released = false;
        state_.pointers[kept++] = p;
    }
    state_.pointerCount = kept;

    const uint64_t nowFrame = Time::FrameCount();
    // Both clocks are read once, so the erase below removes exactly the entries that were applied.
    // Overdue entries still run, since the test is "at or before now".
    const double nowTime = Time::GameTimeD();
    // Due entries run in the order they were scripted.
    auto due = [&](const Event& e) { return e.byTime ? e.time <= nowTime + kTimeTolerance : e.frame <= nowFrame; };
    for (const Event& e : events_)
        if (due(e)) Apply(e);
    events_.erase(std::remove_if(events_.begin(), events_.end(), due), events_.end());
    *frame = state_;
}

}  // namespace gb
