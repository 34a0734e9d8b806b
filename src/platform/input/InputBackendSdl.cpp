/*
 * Builds one InputFrame per poll out of SDL events. The Impl holds a lasting frame with held keys,
 * pad buttons, stick and pointers. Poll clears its one-poll flags, drains the queue into it,
 * derives the stick's button presses and copies the result out. Whatever changes a held state must
 * go through that lasting frame, because the caller's copy is overwritten on the next poll. Losing
 * the focus or a controller clears held states by hand, since the matching release events may
 * never come.
 */
#include "platform/input/InputBackendSdl.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/system/Browser.h"
#include "platform/system/Log.h"
#include "platform/window/WindowViewport.h"

namespace gb {

namespace {

// Stick travel that counts as a push, and the smaller travel at which a push
// lets go again, so a thumb resting near the edge does not flicker.
constexpr float kStickPress = 0.5f;
constexpr float kStickRelease = 0.35f;

// The two range checks rely on SDL numbering A to Z and 1 to 9 without gaps, and need Key to list
// them in the same order. D is three after A, so it becomes Key::A + 3. SDL puts 0 after 9, so 0
// has its own case. Keypad 1 to 4 and keypad Enter share a Key with their main-keyboard twins.
Key FromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    switch (code) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_KP_1: return Key::Num1;
        case SDL_SCANCODE_KP_2: return Key::Num2;
        case SDL_SCANCODE_KP_3: return Key::Num3;
        case SDL_SCANCODE_KP_4: return Key::Num4;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_AC_BACK: return Key::Back;
        case SDL_SCANCODE_F3: return Key::F3;
        case SDL_SCANCODE_F11: return Key::F11;
        default: return Key::Unknown;
    }
}

// Gives the index into padHeld and padPressed, or -1 for a button the game has no use for; Poll
// must test for -1 before indexing.
int FromPadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(PadButton::A);
        case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(PadButton::B);
        case SDL_CONTROLLER_BUTTON_X: return static_cast<int>(PadButton::X);
        case SDL_CONTROLLER_BUTTON_Y: return static_cast<int>(PadButton::Y);
        case SDL_CONTROLLER_BUTTON_BACK: return static_cast<int>(PadButton::Back);
        case SDL_CONTROLLER_BUTTON_GUIDE: return static_cast<int>(PadButton::Guide);
        case SDL_CONTROLLER_BUTTON_START: return static_cast<int>(PadButton::Start);
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return static_cast<int>(PadButton::LeftStick);
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return static_cast<int>(PadButton::RightStick);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return static_cast<int>(PadButton::LeftShoulder);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return static_cast<int>(PadButton::RightShoulder);
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return static_cast<int>(PadButton::DpadUp);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return static_cast<int>(PadButton::DpadDown);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return static_cast<int>(PadButton::DpadLeft);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return static_cast<int>(PadButton::DpadRight);
        default: return -1;
    }
}

}  // namespace

struct InputBackendSdl::Impl {
    bool initialised = false;
    bool followFocus = true;
    /// A new window is hidden and shown again while it is set up; what
    /// happens to it counts once it has had the focus.
    bool hadFocus = false;
    std::vector<SDL_GameController*> controllers;
    InputFrame state;  // persistent part: held keys, buttons, pointers

    // Sets a flag only when the focus really changes, so several window events for one switch
    // report it once. Losing and regaining the focus within one poll leaves both flags set, with
    // focused holding the final state.
    void SetFocus(bool focused) {
        if (!followFocus || focused == state.focused) return;
        (focused ? state.focusGained : state.focusLost) = true;
        state.focused = focused;
        Log::Info(focused ? "Input: the game has the focus again" : "Input: the game lost the focus");
    }

    // Lets go of everything held without touching keyPressed or padPressed, so a press from
    // earlier in the same poll is still reported. Released pointers stay listed for this frame so
    // that their release can be seen; the next Poll drops the fingers.
    void ReleaseEverything() {
        state.keyHeld.fill(false);
        state.padHeld.fill(false);
        // The stick has to be zeroed together with padHeld, or UpdateStickButtons would press its
        // direction again at the end of the poll.
        state.leftStick = {0.0f, 0.0f};
        for (int i = 0; i < state.pointerCount; ++i)
            if (state.pointers[i].down) {
                // Only pointers that were down get a release, so a hovering mouse does not report
                // one.
                state.pointers[i].down = false;
                state.pointers[i].released = true;
            }
    }

    PointerSample* FindPointer(int64_t id) {
        for (int i = 0; i < state.pointerCount; ++i)
            if (state.pointers[i].id == id) return &state.pointers[i];
        return nullptr;
    }

    // Returns the existing pointer for a known id, otherwise takes the next free slot. The result
    // is null when all kMaxPointers slots are taken, and callers then drop the event.
    PointerSample* AddPointer(int64_t id) {
        if (PointerSample* p = FindPointer(id)) return p;
        if (state.pointerCount == kMaxPointers) return nullptr;
        PointerSample& p = state.pointers[state.pointerCount++];
        // The slot may still hold a pointer that Poll dropped earlier, so it is wiped before use.
        p = PointerSample{};
        p.id = id;
        return &p;
    }

    // Mouse coordinates are in window points; the game works in drawable pixels.
    glm::vec2 MouseToPixels(Uint32 windowId, int x, int y) const {
        // Scales by drawable size over window size: with a window 800 points wide and 1600 pixels
        // across, x = 100 becomes 200. If the window is gone or has no size, the raw coordinates
        // are returned, which avoids a division by zero.
        const glm::vec2 pixels = glm::vec2(WindowViewport::Main().windowSize());
        int w = 0, h = 0;
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
        if (w <= 0 || h <= 0) return {static_cast<float>(x), static_cast<float>(y)};
        return {x * pixels.x / w, y * pixels.y / h};
    }

    // Treats the left stick as four buttons. A travel of 0.4 keeps a held direction held but does
    // not start a new one, because starting needs more than 0.5 and holding only more than 0.35.
    // It sees just the stick's last position in a poll, so a flick out and back between two polls
    // goes unnoticed.
    void UpdateStickButtons() {
        auto hysteresis = [&](PadButton b, float travel) {
            const int i = static_cast<int>(b);
            const bool was = state.padHeld[i];
            const bool now = was ? travel > kStickRelease : travel > kStickPress;
            if (now && !was) state.padPressed[i] = true;
            state.padHeld[i] = now;
        };
        hysteresis(PadButton::StickLeft, -state.leftStick.x);
        hysteresis(PadButton::StickRight, state.leftStick.x);
        hysteresis(PadButton::StickUp, state.leftStick.y);
        hysteresis(PadButton::StickDown, -state.leftStick.y);
    }

    // Joysticks without a controller mapping are ignored. SDL returns the same pointer for a
    // device that is already open, so the search keeps each controller in the list once.
    void OpenController(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) {
            Log::Warning("Cannot open controller ", deviceIndex, ": ", SDL_GetError());
            return;
        }
        if (std::find(controllers.begin(), controllers.end(), pad) == controllers.end()) {
            controllers.push_back(pad);
            Log::Info("Controller connected: ", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
        }
    }

    // Finds the pad by its joystick instance id, which stays the same while the pad is connected.
    // The loop must stop after the erase, because the iterator is no longer valid. All pads share
    // one set of held states, so removing one also lets go of buttons held on another until they
    // are pressed again.
    void CloseController(SDL_JoystickID instance) {
        for (auto it = controllers.begin(); it != controllers.end(); ++it) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != instance) continue;
            SDL_GameControllerClose(*it);
            controllers.erase(it);
            Log::Info("Controller disconnected");
            break;
        }
        // Buttons held on the lost pad must not stay held.
        state.padHeld.fill(false);
        state.leftStick = {0.0f, 0.0f};
    }
};

InputBackendSdl::InputBackendSdl() : impl_(std::make_unique<Impl>()) {
    // Touches arrive as finger events; SDL's imitation mouse clicks would
    // press every button twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // On failure the object can still be polled: initialised stays false, so Poll skips the queue
    // and the destructor does not shut down subsystems that were not started.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error("Cannot start SDL input: ", SDL_GetError());
        return;
    }
    impl_->initialised = true;
    // Controllers present at start arrive as "added" events on the first poll.
}

// Controllers are closed while the controller subsystem is still running, so this order must stay.
InputBackendSdl::~InputBackendSdl() {
    for (SDL_GameController* pad : impl_->controllers) SDL_GameControllerClose(pad);
    if (impl_->initialised) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// Turning this off only stops focus changes from being reported. Held keys and buttons are still
// let go when the window loses the focus.
void InputBackendSdl::SetFollowFocus(bool on) { impl_->followFocus = on; }

int InputBackendSdl::controllerCount() const { return static_cast<int>(impl_->controllers.size()); }

void InputBackendSdl::Poll(InputFrame* frame) {
    InputFrame& s = impl_->state;
    s.keyPressed.fill(false);
    s.padPressed.fill(false);
    s.quit = false;
    s.focusLost = s.focusGained = false;
    // Fingers lifted last poll are gone; the mouse stays as a hovering pointer.
    int kept = 0;
    // Packs the surviving pointers to the front in place. kept never runs ahead of i, so no unread
    // slot is overwritten: a lifted finger, the mouse and a resting finger become the mouse and
    // the resting finger, with a count of 2.
    for (int i = 0; i < s.pointerCount; ++i) {
        PointerSample p = s.pointers[i];
        if (!p.down && p.id != kMousePointerId) continue;
        p.pressed = p.released = false;
        s.pointers[kept++] = p;
    }
    s.pointerCount = kept;

    SDL_Event e;
    // The queue is emptied on every poll, so several events can merge into one frame. A key that
    // goes down and up between two polls ends with keyPressed true and keyHeld false.
    while (impl_->initialised && SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: s.quit = true; break;
            case SDL_WINDOWEVENT:
                // A page learns of being hidden from the page itself (below):
                // SDL's browser window reports hidden and shown as it starts.
                if (Browser::kInBrowser) {
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) impl_->ReleaseEverything();
                    break;
                }
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // Keys released while another window has focus never arrive.
                        impl_->ReleaseEverything();
                        if (impl_->hadFocus) impl_->SetFocus(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        impl_->hadFocus = true;
                        impl_->SetFocus(true);
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    // SetFocus ignores a state it already has, so RESTORED followed by
                    // FOCUS_GAINED reports a single gain.
                    case SDL_WINDOWEVENT_RESTORED: impl_->SetFocus(true); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const Key key = FromScancode(e.key.keysym.scancode);
                if (key == Key::Unknown) break;
                const int i = static_cast<int>(key);
                if (e.type == SDL_KEYDOWN) {
                    // Auto-repeat is not a new press, but it still marks the key as held.
                    if (!e.key.repeat) s.keyPressed[i] = true;
                    s.keyHeld[i] = true;
                } else {
                    s.keyHeld[i] = false;
                }
                break;
            }
            case SDL_MOUSEMOTION:
                // Mouse events that SDL makes out of touches are skipped here as well, because the
                // finger events already carry them.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                if (PointerSample* p = impl_->AddPointer(kMousePointerId))
                    p->window = impl_->MouseToPixels(e.motion.windowID, e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                PointerSample* p = impl_->AddPointer(kMousePointerId);
                if (!p) break;
                p->window = impl_->MouseToPixels(e.button.windowID, e.button.x, e.button.y);
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // A click shorter than one poll leaves pressed and released both true with down
                // false. A button-up counts as a release only if this pointer was down or pressed,
                // so one that arrives after ReleaseEverything has already released it in an
                // earlier poll adds nothing.
                if (down) p->pressed = true;
                else if (p->down || p->pressed) p->released = true;
                p->down = down;
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger ids are only unique per touch device; mixing the
                // device in keeps two screens' fingers apart.
                const int64_t id = (static_cast<int64_t>(e.tfinger.fingerId) & 0xFFFFFFFF) |
                                   ((static_cast<int64_t>(e.tfinger.touchId) & 0x7FFF) << 32);
                // Only a touch-down creates a pointer. Motion or lift of an unknown finger is
                // skipped, such as one that found no free slot or was dropped after
                // ReleaseEverything. The id holds the finger in the low 32 bits and the device
                // above them: finger 3 on device 2 gives 2 * 2^32 + 3 = 8589934595.
                PointerSample* p = e.type == SDL_FINGERDOWN ? impl_->AddPointer(id) : impl_->FindPointer(id);
                if (!p) break;
                const glm::vec2 size = glm::vec2(WindowViewport::Main().windowSize());
                // SDL reports touches as fractions of the window, so 0.25 across 1600 pixels is
                // 400.
                p->window = {e.tfinger.x * size.x, e.tfinger.y * size.y};
                if (e.type == SDL_FINGERDOWN) {
                    p->down = true;
                    p->pressed = true;
                } else if (e.type == SDL_FINGERUP) {
                    p->down = false;
                    p->released = true;
                }
                break;
            }
            // The two events number devices differently: added carries a device index, removed a
            // joystick instance id.
            case SDL_CONTROLLERDEVICEADDED: impl_->OpenController(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: impl_->CloseController(e.cdevice.which); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const int i = FromPadButton(e.cbutton.button);
                if (i < 0) break;
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                if (down) s.padPressed[i] = true;
                s.padHeld[i] = down;
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                // The axis runs from -32768 to 32767, so full negative travel divides to slightly
                // below -1 and needs the clamp.
                const float v = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) s.leftStick.x = v;
                else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) s.leftStick.y = -v;  // SDL's y points down
                break;
            }
            default: break;
        }
    }
    // Runs after the queue is drained and also on polls without axis events, so a stick zeroed by
    // ReleaseEverything lets go of its directions in the same frame.
    impl_->UpdateStickButtons();
    s.controllerConnected = !impl_->controllers.empty();
    if (Browser::kInBrowser) {
        bool hiddenSince = false, visibleNow = true;
        Browser::TakeVisibility(&hiddenSince, &visibleNow);
        // If hiddenSince and visibleNow are both true, a focused page reports focusLost and
        // focusGained in the same frame and ends focused. Everything held is let go in between.
        if (hiddenSince) {
            impl_->ReleaseEverything();
            impl_->SetFocus(false);
        }
        impl_->SetFocus(visibleNow);
    }
    *frame = s;
}

}  // namespace gb
