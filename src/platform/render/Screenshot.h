// Saving what the renderer shows as a PNG. Save draws the current frame
// again without presenting it and reads it back, so it can be called at any
// point of a frame (e.g. when --screenshot's game time is reached).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gb {

class VideoBackend;
class RenderSystem;

class Screenshot {
public:
    /// Draws the live render system's frame and writes it to `path`. False,
    /// with the reason logged, when there is no render system, the backend
    /// has no pixels (plain headless) or the file cannot be written.
    static bool Save(const std::string& path);
    static bool Save(RenderSystem& system, const std::string& path);
    /// Reads the backend's current frame (drawn, not yet presented).
    static bool Capture(VideoBackend& video, std::vector<uint8_t>* rgba, int* width, int* height);
    /// Writes RGBA8 pixels (top row first) as a PNG, through a temporary
    /// file renamed into place so no half-written picture is ever left.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace gb
