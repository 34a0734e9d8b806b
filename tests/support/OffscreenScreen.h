// An offscreen renderer at half the reference size (960 × 540), for tests
// that look at what the UI draws without a window.
#pragma once

#include <memory>

#include "platform/render/RenderSystem.h"
#include "platform/window/VideoBackendSdl.h"
#include "platform/window/WindowViewport.h"

namespace gb::testing_support {

struct OffscreenScreen {
    std::unique_ptr<VideoBackendSdl> video;
    std::unique_ptr<RenderSystem> system;

    explicit OffscreenScreen(Color background) {
        VideoDef def;
        def.offscreen = true;
        def.width = 960;
        def.height = 540;
        video = VideoBackendSdl::Create(def);
        if (video) {
            system = std::make_unique<RenderSystem>(*video);
            system->SetBackground(background);
        }
    }
    ~OffscreenScreen() {
        system.reset();
        video.reset();
        WindowViewport::Main() = WindowViewport();
    }
};

}  // namespace gb::testing_support
