/*
 * Lays a scripted finger and key over another backend's input. SetFinger and TapKey only record
 * what is wanted; Poll lets the inner backend fill the frame first, then writes the key and
 * appends the finger as one more pointer.
 */
#include "platform/input/InputBackendScripted.h"

#include "platform/window/WindowViewport.h"

namespace gb {

void InputBackendScripted::SetFinger(glm::vec2 canvas, bool down) {
    finger_ = canvas;
    if (down && !fingerDown_) fingerPressedPending_ = true;
    if (!down && fingerDown_) fingerReleasedPending_ = true;
    fingerDown_ = down;
}

void InputBackendScripted::TapKey(Key key) { key_ = key; }

void InputBackendScripted::Poll(InputFrame* frame) {
    inner_->Poll(frame);
    if (heldKey_ != Key::Unknown) {
        frame->keyHeld[static_cast<int>(heldKey_)] = false;
        heldKey_ = Key::Unknown;
    }
    if (key_ != Key::Unknown) {
        const int i = static_cast<int>(key_);
        frame->keyHeld[i] = true;
        frame->keyPressed[i] = true;
        heldKey_ = key_;
        key_ = Key::Unknown;
    }
    // A finger put down and lifted between two polls still shows once, with pressed and released
    // both set and down false.
    const bool show = fingerDown_ || fingerReleasedPending_ || fingerWasDown_;
    if (show && frame->pointerCount < kMaxPointers) {
        PointerSample& p = frame->pointers[frame->pointerCount++];
        p.id = kFingerId;
        p.window = WindowViewport::Main().CanvasToWindow(finger_);
        p.down = fingerDown_;
        p.pressed = fingerPressedPending_;
        p.released = fingerReleasedPending_;
    }
    fingerWasDown_ = fingerDown_;
    fingerPressedPending_ = fingerReleasedPending_ = false;
}

}  // namespace gb
