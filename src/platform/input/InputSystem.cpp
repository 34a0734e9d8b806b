/*
 * Hands each polled frame on: quit to the engine, F11 to the window, focus changes to AppFocus,
 * then the whole frame to VirtualButtons.
 */
#include "platform/input/InputSystem.h"

#include "platform/window/VideoBackend.h"
#include "platform/input/AppFocus.h"
#include "platform/input/VirtualButtons.h"

namespace gb {

InputSystem::InputSystem(InputBackend& backend, VideoBackend* video) : backend_(backend), video_(video) {
    // Bindings and on-screen buttons set before this point are lost.
    VirtualButtons::Clear();
    AppFocus::Reset();
}

void InputSystem::OnFrameBegin() {
    backend_.Poll(&frame_);
    if (frame_.quit && Engine::Exists()) Engine::Get().RequestQuit(0);
    if (video_ && frame_.keyPressed[static_cast<int>(Key::F11)]) video_->SetFullscreen(!video_->fullscreen());
    AppFocus::Update(frame_.focusLost, frame_.focusGained, frame_.focused);
    VirtualButtons::Update(frame_);
}

}  // namespace gb
