// The virtual button kit: named buttons ("MoveLeft", "MoveRight", "Attack",
// "Skill1" … "Skill4", "infoSkill1" … "infoSkill4", "Pause", and any name a
// screen registers) answering held / pressed this frame / released this frame.
// On-screen buttons are canvas rectangles that touches and the mouse drive;
// the keyboard and game controllers map onto the same names, and bots and
// scripts press them by name. States change only in frame step 1, so every
// reader in a frame sees the same answer.
//
//     if (VirtualButtons::GetButtonDown("Attack")) hero.NormalAttack();
//
// Default bindings: A / Left and D / Right walk, J attacks, 1–4 and U I O L
// are the skills, Escape (or a phone's back button) pauses; on a controller
// the d-pad or left stick walks, A attacks, X Y B are Skill1–3, either
// shoulder is Skill4 and Start pauses.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/input/InputBackend.h"
#include "platform/window/RendererTypes.h"

namespace gb {

/// A pointer as the game sees it: canvas pixels (1920 × 1080, y down).
struct PointerState {
    int64_t id = 0;
    glm::vec2 position{0.0f};
    bool down = false;
    bool pressed = false;
    bool released = false;
};

class VirtualButtons {
public:
    /// Held this frame.
    static bool GetButton(std::string_view name);
    /// Became held this frame.
    static bool GetButtonDown(std::string_view name);
    /// Stopped being held this frame.
    static bool GetButtonUp(std::string_view name);
    /// Clears a button: not held, no press or release this frame, a scripted
    /// press let go. A finger, key or controller button still holding it is
    /// ignored until it lets go (or presses anew), so a walk button reset by
    /// the pause popup does not walk on by itself afterwards.
    static void Reset(std::string_view name);
    /// Reset() of every button.
    static void Reset();

    /// Holds a button by name (bots, scripts); it reads as pressed on the next
    /// frame's update. A Press and a Release before that update still give
    /// one frame held. Unknown names create the button.
    static void Press(std::string_view name);
    static void Release(std::string_view name);

    /// Makes `name` an on-screen button covering `canvasRect`; touches and
    /// the left mouse button over it hold it while `enabled`.
    static void SetOnScreen(std::string_view name, const Rect& canvasRect, bool enabled = true);
    /// Hidden or locked buttons ignore pointers (the rectangle is kept).
    static void SetOnScreenEnabled(std::string_view name, bool enabled);
    static void RemoveOnScreen(std::string_view name);
    /// The on-screen rectangle, if the button has one.
    static bool GetOnScreenRect(std::string_view name, Rect* out);
    /// Every on-screen button that pointers reach now (shown and enabled),
    /// with its canvas rectangle, in the order they were made.
    static void ForEachOnScreen(const std::function<void(std::string_view name, const Rect& canvasRect)>& visit);

    /// Adds a key or controller button that holds `name`.
    static void BindKey(std::string_view name, Key key);
    static void BindPad(std::string_view name, PadButton button);
    /// Removes every key and controller binding of `name`.
    static void ClearBindings(std::string_view name);
    /// Whether a button of this name exists.
    static bool HasButton(std::string_view name);

    /// Raw keys, for the few places that read one directly.
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool ControllerConnected();

    /// The primary pointer: the first finger (or the mouse) that went down
    /// while none was down. Down/Up are true on the frames it pressed and let go.
    static bool GetPointer();
    static bool GetPointerDown();
    static bool GetPointerUp();
    /// Where the primary pointer is (the mouse also when hovering), canvas pixels.
    static glm::vec2 PointerPosition();
    /// Where the latest primary press began and where it ended (for swipes).
    static glm::vec2 PointerPressPosition();
    static glm::vec2 PointerReleasePosition();
    /// Every pointer this frame (fingers, the mouse), in canvas pixels.
    static int PointerCount();
    static const PointerState& GetPointerAt(int index);

    /// Frame step 1: new states from a polled frame (the input system calls it).
    static void Update(const InputFrame& frame);
    /// Back to the start-up state: default buttons and bindings, nothing held,
    /// no on-screen rectangles.
    static void Clear();
};

}  // namespace gb
