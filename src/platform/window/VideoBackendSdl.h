// The SDL2 video backend: a resizable window titled "Gatebreak" with a
// vsynced renderer (hardware when there is one, software otherwise), or with
// VideoDef::offscreen an SDL software surface that draws the same pictures
// without any display.
#pragma once

#include <memory>

#include "platform/window/VideoBackend.h"

namespace gb {

class VideoBackendSdl final : public VideoBackend {
public:
    /// Opens the window (or offscreen surface). Returns null, after logging
    /// why, when SDL cannot give one (no display, no video driver).
    static std::unique_ptr<VideoBackendSdl> Create(const VideoDef& def = {});
    ~VideoBackendSdl() override;

    bool headless() const override;
    glm::ivec2 OutputSize() const override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    bool UpdateTexture(TextureId texture, int x, int y, int width, int height, const uint8_t* rgba,
                       int pitch) override;
    void DestroyTexture(TextureId texture) override;
    void Clear(Color color) override;
    void SetClip(const PixelRect* rect) override;
    void DrawTriangles(TextureId texture, BlendMode blend, const Vertex2D* vertices, int count) override;
    void Present() override;
    bool ReadPixels(std::vector<uint8_t>* rgba, int* width, int* height) override;
    void SetFullscreen(bool on) override;
    bool fullscreen() const override;

    /// The SDL renderer's name ("opengl", "software" …), for the log and tests.
    const char* rendererName() const;
    /// The SDL window id (0 offscreen); input uses it to size pointer positions.
    uint32_t windowId() const;

private:
    struct Impl;
    explicit VideoBackendSdl(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace gb
