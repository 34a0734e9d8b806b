// Frame step 7: clears, lets every drawable submit, draws the sorted batches
// and presents. It also keeps WindowViewport::Main() in step with the
// backend's drawable size and the world view, so input and UI map pointers
// with the numbers the frame was drawn with.
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "platform/scene/Engine.h"
#include "platform/system/Geometry.h"
#include "platform/render/Renderer.h"

namespace gb {

class VideoBackend;

class RenderSystem final : public EngineSystem {
public:
    /// Draws into `video`, which must outlive the system.
    explicit RenderSystem(VideoBackend& video);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The most recently created live render system, or null.
    static RenderSystem* Current() { return current_; }

    void OnDraw() override { RenderFrame(true); }
    /// Draws one frame from the drawables' present state; with `present`
    /// false the frame stays in the back buffer (screenshots read it there).
    void RenderFrame(bool present);

    /// Where the world view comes from each frame (the camera, once it exists):
    /// the callback writes the view centre and zoom; returning false keeps the
    /// current view. Without a source the view stays as last set.
    void SetViewSource(std::function<bool(glm::vec2* center, float* zoom)> source) { viewSource_ = std::move(source); }
    /// Colour of the 16:9 area behind everything (bars are always black).
    void SetBackground(Color color) { background_ = color; }
    Color background() const { return background_; }

    Renderer& renderer() { return renderer_; }
    VideoBackend& video() { return video_; }
    /// Frames drawn so far.
    uint64_t framesDrawn() const { return framesDrawn_; }

private:
    VideoBackend& video_;
    Renderer renderer_;
    std::function<bool(glm::vec2*, float*)> viewSource_;
    Color background_ = Color::Black();
    uint64_t framesDrawn_ = 0;
    RenderSystem* previous_ = nullptr;
    static inline RenderSystem* current_ = nullptr;
};

}  // namespace gb
