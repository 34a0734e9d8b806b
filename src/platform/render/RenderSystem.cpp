/*
 * Carries one frame from the backend's current size and the optional view source through
 * submission to the sorted batches and, if asked, presents it.
 */
#include "platform/render/RenderSystem.h"

#include "platform/render/Drawable.h"
#include "platform/window/VideoBackend.h"
#include "platform/window/WindowViewport.h"

namespace gb {

RenderSystem::RenderSystem(VideoBackend& video) : video_(video) {
    renderer_.SetVideo(&video_);
    previous_ = current_;
    current_ = this;
    WindowViewport::Main().SetWindowSize(video_.OutputSize());
}

RenderSystem::~RenderSystem() {
    if (current_ == this) current_ = previous_;
}

void RenderSystem::RenderFrame(bool present) {
    WindowViewport& mapping = WindowViewport::Main();
    // Size and view are settled before the drawables submit, because automatic circle segments and
    // the final layer transforms both read this mapping.
    mapping.SetWindowSize(video_.OutputSize());
    if (viewSource_) {
        glm::vec2 center = mapping.viewCenter();
        float zoom = mapping.viewZoom();
        if (viewSource_(&center, &zoom)) mapping.SetView(center, zoom);
    }
    renderer_.Begin();
    Drawable::AppendAll(renderer_);
    renderer_.Draw(video_, mapping, background_);
    if (present) video_.Present();
    ++framesDrawn_;
}

}  // namespace gb
