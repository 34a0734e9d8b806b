/*
 * Draws the current frame again, reads its pixels back and stores them as a PNG file. The Save
 * that takes only a path looks up the live RenderSystem and passes it to the other Save, which
 * runs RenderFrame, Capture and WritePng in that order. WritePng encodes into memory first, so the
 * disk is touched only once a complete PNG exists.
 */
#include "platform/render/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <fstream>

#include "platform/system/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/VideoBackend.h"

namespace gb {

namespace {

// Write callback for stb_image_write: context is the png vector passed in WritePng. Appending
// keeps the bytes right however many pieces they come in.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool Screenshot::Save(const std::string& path) {
    RenderSystem* system = RenderSystem::Current();
    if (!system) {
        Log::Error("Screenshot ", path, " not taken: nothing is being drawn");
        return false;
    }
    return Save(*system, path);
}

bool Screenshot::Save(RenderSystem& system, const std::string& path) {
    system.RenderFrame(false);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!Capture(system.video(), &rgba, &width, &height)) {
        Log::Error("Screenshot ", path, " not taken: the video backend has no pixels to read");
        return false;
    }
    return WritePng(path, width, height, rgba);
}

bool Screenshot::Capture(VideoBackend& video, std::vector<uint8_t>* rgba, int* width, int* height) {
    return video.ReadPixels(rgba, width, height);
}

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // Four bytes per pixel: 64 x 32 needs 8192. The cast comes first so the product is computed in
    // size_t, not int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("Screenshot ", path, ": no picture to write (", width, " x ", height, ")");
        return false;
    }
    std::vector<uint8_t> png;
    png.reserve(static_cast<size_t>(width) * height);
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Screenshot ", path, ": PNG encoding failed");
        return false;
    }
    const std::string temp = path + ".tmp";
    {
        // The block closes the stream before the rename below. Flushing first makes a failed
        // buffered write show in the check.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        out.flush();
        if (!out) {
            Log::Error("Screenshot ", path, ": cannot write ", temp);
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("Screenshot ", path, ": cannot move ", temp, " into place");
        std::remove(temp.c_str());
        return false;
    }
    Log::Info("Screenshot saved ", path, " (", width, " x ", height, ")");
    return true;
}

}  // namespace gb
