// Input from SDL's event queue: keyboard (by scancode), the mouse's left
// button, touch fingers and game controllers, which may be plugged in and
// out at any time. It also notices the window's close button. This is the
// one place that drains SDL's event queue.
#pragma once

#include <memory>

#include "platform/input/InputBackend.h"

namespace gb {

class InputBackendSdl final : public InputBackend {
public:
    InputBackendSdl();
    ~InputBackendSdl() override;
    InputBackendSdl(const InputBackendSdl&) = delete;
    InputBackendSdl& operator=(const InputBackendSdl&) = delete;

    void Poll(InputFrame* frame) override;
    /// Controllers open now.
    int controllerCount() const;
    /// Whether frames report the window losing and regaining the focus (or
    /// the page being hidden); on by default. Runs that must show the same
    /// thing whatever other windows do (screenshots, scripts) turn it off.
    void SetFollowFocus(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gb
