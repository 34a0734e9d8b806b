// Where frames go. The renderer hands a backend batches of triangles already
// in window pixels; the backend owns the window (or offscreen surface), the
// textures and presentation. Two implementations: VideoBackendSdl (a real
// window, or an offscreen software surface) and VideoBackendHeadless (nothing
// is drawn; draw calls are only counted).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/system/Geometry.h"
#include "platform/window/RendererTypes.h"

namespace gb {

struct VideoDef {
    /// Window title.
    std::string title = "Gatebreak";
    /// Initial drawable size in pixels (the window can be resized later).
    int width = 1280;
    int height = 720;
    /// Wait for the display's refresh when presenting.
    bool vsync = true;
    /// Start in desktop fullscreen.
    bool fullscreen = false;
    /// No window: draw into a software surface of `width` × `height`
    /// (headless runs that still want screenshots).
    bool offscreen = false;
};

/// Counters of what the last frame asked of the backend (tests and benchmarks).
struct VideoFrameStats {
    int drawCalls = 0;
    int vertices = 0;
    /// Texture of each draw call, in order (kept small; capped at 256 entries).
    std::vector<TextureId> callTextures;
    /// Vertex count of each draw call, in the same order and with the same cap.
    std::vector<int> callVertices;
};

class VideoBackend {
public:
    virtual ~VideoBackend();

    /// True when nothing reaches a screen or surface.
    virtual bool headless() const = 0;
    /// Size of the drawable area in pixels.
    virtual glm::ivec2 OutputSize() const = 0;

    /// Makes a texture from `width` × `height` RGBA8 pixels (row-major, top
    /// row first); null pixels leave it transparent. Returns 0 on failure.
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    /// Replaces a `width` × `height` block at (`x`, `y`); `pitch` is the
    /// source's bytes per row. Returns false for an unknown texture.
    virtual bool UpdateTexture(TextureId texture, int x, int y, int width, int height, const uint8_t* rgba,
                               int pitch) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    /// Starts a frame: the whole drawable area becomes `color`.
    virtual void Clear(Color color) = 0;
    /// Cuts later draws to `rect` (window pixels); null removes the cut.
    virtual void SetClip(const PixelRect* rect) = 0;
    /// Draws `count` vertices as `count / 3` triangles, positions in window pixels.
    virtual void DrawTriangles(TextureId texture, BlendMode blend, const Vertex2D* vertices, int count) = 0;
    /// Shows the frame.
    virtual void Present() = 0;
    /// Copies the frame drawn so far (before Present) as RGBA8, top row first.
    /// Returns false when the backend has no pixels to give.
    virtual bool ReadPixels(std::vector<uint8_t>* rgba, int* width, int* height) = 0;

    /// Desktop fullscreen on or off; backends without a window ignore it.
    virtual void SetFullscreen(bool /*on*/) {}
    virtual bool fullscreen() const { return false; }

    /// Counters of the frame in progress (reset by Clear).
    const VideoFrameStats& stats() const { return stats_; }
    /// Distinguishes backends over the program's life, so a texture uploaded
    /// to a backend that has since been closed is never used with another.
    uint64_t serial() const { return serial_; }

protected:
    VideoBackend();
    void CountDraw(TextureId texture, int vertices);
    void ResetStats();

private:
    VideoFrameStats stats_;
    uint64_t serial_;
};

}  // namespace gb
