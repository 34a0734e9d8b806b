// Where input comes from. A backend is polled once per frame (frame step 1)
// and reports the keyboard, pointers (mouse and fingers) and game controllers
// as one InputFrame; VirtualButtons turns that into named buttons. Two
// implementations: InputBackendSdl (the real devices) and
// InputBackendHeadless (a script of presses for tests and bots).
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace gb {

/// Keys by position on a US layout (so A and D walk on any layout).
enum class Key : uint8_t {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down,
    Space, Enter, Escape, Backspace, Tab,
    /// The phone's back button.
    Back,
    F3,
    F11,
    Count
};
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// Game controller buttons in the usual A-bottom layout; the Stick* entries
/// are the left stick pushed past its dead zone.
enum class PadButton : uint8_t {
    A = 0, B, X, Y,
    Back, Guide, Start,
    LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    StickLeft, StickRight, StickUp, StickDown,
    Count
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

inline constexpr int kMaxPointers = 10;
/// Pointer id of the mouse; fingers have ids of 0 and up.
inline constexpr int64_t kMousePointerId = -1;

struct PointerSample {
    int64_t id = 0;
    /// Position in window pixels (the drawable area, y down).
    glm::vec2 window{0.0f};
    /// Touching / left button held at the end of the poll.
    bool down = false;
    /// Went down during the poll (it may already be up again: a quick tap).
    bool pressed = false;
    /// Went up during the poll.
    bool released = false;
};

struct InputFrame {
    std::array<bool, kKeyCount> keyHeld{};
    /// Went down during the poll (also when released again before its end).
    std::array<bool, kKeyCount> keyPressed{};
    std::array<bool, kPadButtonCount> padHeld{};
    std::array<bool, kPadButtonCount> padPressed{};
    /// Left stick, each axis -1..1, y up.
    glm::vec2 leftStick{0.0f};
    bool controllerConnected = false;
    std::array<PointerSample, kMaxPointers> pointers{};
    int pointerCount = 0;
    /// The window was asked to close.
    bool quit = false;
    /// The window lost / regained the focus (or was hidden / shown again)
    /// during the poll, and whether it has the focus at its end.
    bool focusLost = false;
    bool focusGained = false;
    bool focused = true;
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    /// Fills `frame` with the state at the start of this frame.
    virtual void Poll(InputFrame* frame) = 0;
};

}  // namespace gb
