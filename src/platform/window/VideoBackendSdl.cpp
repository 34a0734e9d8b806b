/*
 * Draws frames through an SDL renderer that targets either a window or a memory surface. Create
 * builds the SDL objects inside an Impl and hands it to the backend only when they all exist, so a
 * failed start cleans up through the Impl destructor. A frame then runs Clear, SetClip and
 * DrawTriangles as needed, and Present; ReadPixels belongs before Present. Texture ids are
 * positions in a shared list that the create, update, destroy and draw calls look up.
 */
#include "platform/window/VideoBackendSdl.h"

#include <SDL.h>

#include <algorithm>

#include "platform/system/Browser.h"
#include "platform/system/Log.h"

namespace gb {

// Owns all SDL objects of the backend. Members may still be null when it is destroyed, since
// Create returns early on failure.
struct VideoBackendSdl::Impl {
    VideoDef def;
    bool videoInit = false;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;  // index = id - 1; null = freed
    std::vector<SDL_Vertex> scratch;
    bool fullscreen = false;

    // Order matters: textures belong to the renderer, and the renderer draws into the window or
    // surface, so each goes before what it depends on. Video is shut down last, and only if this
    // object started it.
    ~Impl() {
        for (SDL_Texture* t : textures)
            if (t) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
        if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Gives null for id 0, an id out of range and a freed slot, so callers need a single check.
    SDL_Texture* Find(TextureId id) const {
        return (id != 0 && id <= textures.size()) ? textures[id - 1] : nullptr;
    }
};

namespace {

// Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. The clamp keeps a bright
// channel such as 1.2 at 255 instead of wrapping.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_BlendMode ToSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

// Offscreen mode skips the video subsystem, so it works without a display. Window mode tries an
// accelerated renderer first and then a software one, and gives up only when both fail.
std::unique_ptr<VideoBackendSdl> VideoBackendSdl::Create(const VideoDef& def) {
    auto impl = std::make_unique<Impl>();
    impl->def = def;
    // A zero or negative size is raised to 1.
    const int width = std::max(1, def.width), height = std::max(1, def.height);
    // Filtered sampling keeps scaled glyphs and sprites smooth.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    if (def.offscreen) {
        // RGBA32 means the bytes lie in R, G, B, A order on any machine, the same layout the
        // textures and ReadPixels use.
        impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
        if (!impl->renderer) {
            Log::Error("Cannot create the offscreen surface: ", SDL_GetError());
            return nullptr;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error("Cannot start SDL video: ", SDL_GetError());
            return nullptr;
        }
        // Set only after the start succeeded, so the destructor balances it with exactly one quit.
        impl->videoInit = true;
        Uint32 flags = SDL_WINDOW_RESIZABLE;
        // In a browser the page's CSS sizes the canvas; the high-DPI flag
        // gives it the device's pixels, so a phone draws sharp.
        if (Browser::kInBrowser) {
            flags |= SDL_WINDOW_ALLOW_HIGHDPI;
            // The 2D renderer never tests depth. Without a depth buffer the
            // browser has one screen-sized buffer less to clear every frame
            // (which a software GL feels at a phone's pixel count).
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        }
        if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        impl->window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, flags);
        if (!impl->window) {
            Log::Error("Cannot open the window: ", SDL_GetError());
            return nullptr;
        }
        impl->fullscreen = def.fullscreen;
        // The browser paces frames itself; asking its renderer for vsync fails.
        const Uint32 vsync = def.vsync && !Browser::kInBrowser ? SDL_RENDERER_PRESENTVSYNC : 0;
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!impl->renderer) {
            Log::Warning("No accelerated renderer (", SDL_GetError(), "), drawing in software");
            impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!impl->renderer) {
            Log::Error("Cannot create a renderer: ", SDL_GetError());
            return nullptr;
        }
        SDL_SetWindowMinimumSize(impl->window, 320, 180);
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    impl->scratch.reserve(4096);
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    auto backend = std::unique_ptr<VideoBackendSdl>(new VideoBackendSdl(std::move(impl)));
    Log::Info("Video: ", backend->rendererName(), def.offscreen ? " (offscreen)" : "", ", ", width, " x ", height);
    return backend;
}

VideoBackendSdl::VideoBackendSdl(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because Impl is complete only in this file, and unique_ptr needs the full type to
// delete it.
VideoBackendSdl::~VideoBackendSdl() = default;

bool VideoBackendSdl::headless() const { return impl_->window == nullptr; }

// The size is asked of the renderer rather than the window, since on a high-DPI display the
// window's size can be smaller than its pixel count.
glm::ivec2 VideoBackendSdl::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    return {w, h};
}

// Uploads the pixels, or zeros when there are none, and stores the texture in the first free slot
// of the list.
TextureId VideoBackendSdl::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Texture size must be positive, got ", width, " x ", height);
        return 0;
    }
    SDL_Texture* tex =
        SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) {
        Log::Error("Cannot create a ", width, " x ", height, " texture: ", SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (rgba) {
        SDL_UpdateTexture(tex, nullptr, rgba, width * 4);
    } else {
        // SDL does not define a new texture's contents, so transparent pixels are written
        // explicitly.
        std::vector<uint8_t> clear(static_cast<size_t>(width) * height * 4, 0);
        SDL_UpdateTexture(tex, nullptr, clear.data(), width * 4);
    }
    auto& list = impl_->textures;
    // Freed ids are handed out again: with 1, 2 and 3 alive, destroying 2 makes the next texture
    // 2. An id must therefore be forgotten once its texture is destroyed.
    auto freeSlot = std::find(list.begin(), list.end(), nullptr);
    if (freeSlot != list.end()) {
        *freeSlot = tex;
        return static_cast<TextureId>(freeSlot - list.begin() + 1);
    }
    list.push_back(tex);
    return static_cast<TextureId>(list.size());
}

bool VideoBackendSdl::UpdateTexture(TextureId texture, int x, int y, int width, int height, const uint8_t* rgba,
                                    int pitch) {
    SDL_Texture* tex = impl_->Find(texture);
    if (!tex || !rgba || width <= 0 || height <= 0) return false;
    const SDL_Rect rect{x, y, width, height};
    return SDL_UpdateTexture(tex, &rect, rgba, pitch) == 0;
}

void VideoBackendSdl::DestroyTexture(TextureId texture) {
    if (SDL_Texture* tex = impl_->Find(texture)) {
        SDL_DestroyTexture(tex);
        // Clearing the slot makes the id unknown to Find, so a second destroy does nothing and the
        // slot can be reused.
        impl_->textures[texture - 1] = nullptr;
    }
}

// Also drops the previous frame's counters and cut, so each frame starts from the same state.
void VideoBackendSdl::Clear(Color color) {
    ResetStats();
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    SDL_SetRenderDrawColor(impl_->renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(impl_->renderer);
}

void VideoBackendSdl::SetClip(const PixelRect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(impl_->renderer, nullptr);
        return;
    }
    // An empty SDL clip rectangle means "no clip", so an empty cut becomes a
    // one-pixel one far outside the picture.
    SDL_Rect r{rect->x, rect->y, rect->width, rect->height};
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(impl_->renderer, &r);
}

// Converts the vertices to SDL's layout with byte colours and draws them in one call. An unknown
// or zero texture id draws with vertex colours alone.
void VideoBackendSdl::DrawTriangles(TextureId texture, BlendMode blend, const Vertex2D* vertices, int count) {
    // Drops an incomplete last triangle: 8 vertices become 6.
    count -= count % 3;
    if (count <= 0) return;
    auto& out = impl_->scratch;
    // The buffer is reused between calls, so it allocates only when a batch is larger than any
    // before.
    out.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vertex2D& v = vertices[i];
        out[i].position = {v.position.x, v.position.y};
        out[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    SDL_Texture* tex = impl_->Find(texture);
    // SDL takes the blend mode from the texture when there is one and from the renderer otherwise,
    // so both are set.
    if (tex) SDL_SetTextureBlendMode(tex, ToSdl(blend));
    SDL_SetRenderDrawBlendMode(impl_->renderer, ToSdl(blend));
    if (SDL_RenderGeometry(impl_->renderer, tex, out.data(), count, nullptr, 0) != 0) {
        Log::Warning("Drawing triangles failed: ", SDL_GetError());
        return;
    }
    // Reached only after a successful draw, so failed ones stay out of the counters.
    CountDraw(texture, count);
}

void VideoBackendSdl::Present() { SDL_RenderPresent(impl_->renderer); }

// Rows come out tightly packed, `width * 4` bytes each. On failure width and height are left
// untouched, though the buffer may already be resized. The cut stays off afterwards, so further
// draws that need one must set it again.
bool VideoBackendSdl::ReadPixels(std::vector<uint8_t>* rgba, int* width, int* height) {
    const glm::ivec2 size = OutputSize();
    if (size.x <= 0 || size.y <= 0) return false;
    rgba->resize(static_cast<size_t>(size.x) * size.y * 4);
    // Reading back is only sound before Present, while the cut is off.
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba->data(), size.x * 4) != 0) {
        Log::Error("Reading the frame back failed: ", SDL_GetError());
        return false;
    }
    *width = size.x;
    *height = size.y;
    return true;
}

void VideoBackendSdl::SetFullscreen(bool on) {
    // Without a window, or when the mode is already right, there is nothing to switch.
    if (!impl_->window || on == impl_->fullscreen) return;
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Cannot switch fullscreen: ", SDL_GetError());
        return;
    }
    // Remembered only after SDL agreed, so after a failure the same request is tried again.
    impl_->fullscreen = on;
}

bool VideoBackendSdl::fullscreen() const { return impl_->fullscreen; }

const char* VideoBackendSdl::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "unknown";
    // The name is a pointer to the driver's own string, not part of `info`, so it outlives this
    // call.
    return info.name;
}

uint32_t VideoBackendSdl::windowId() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

}  // namespace gb
