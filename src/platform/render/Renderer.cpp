/*
 * Turns shapes, images and raw triangles into one frame's sorted, batched backend draw calls. A
 * frame runs Begin, then submissions, then Draw. Shape methods append vertices in layer units to
 * one shared buffer, and EndAppend records the new range as a command with a sort key. Texture
 * creates backend copies and notes which textures the frame touches, so that Draw can upload their
 * changed pixels before any triangle uses them. Draw then sorts the commands, converts positions
 * to window pixels, culls, and merges neighbouring runs. Submitted runs stay in the buffers until
 * the next Begin.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Log.h"
#include "platform/window/VideoBackend.h"
#include "platform/window/WindowViewport.h"

namespace gb {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kMinCircleSegments = 12;
constexpr int kMaxCircleSegments = 96;
// The largest value that fits the 30 low bits of the sort key; a larger sequence would carry into
// the order bits above it.
constexpr uint64_t kMaxSequence = (uint64_t(1) << 30) - 1;

// Packs the layer into bits 62-63, the order into bits 30-61 and the sequence into bits 0-29, so
// one integer compare ranks layer first, then order, then submission. The two layer bits leave
// room for values 0 to 3.
uint64_t SortKey(const DrawState& state, uint64_t sequence) {
    // Flipping the sign bit makes negative orders sort first: -1 becomes 0x7FFFFFFF and 0 becomes
    // 0x80000000.
    const uint64_t order = static_cast<uint32_t>(state.order) ^ 0x80000000u;  // signed order, unsigned compare
    return (uint64_t(static_cast<uint8_t>(state.layer)) << 62) | (order << 30) | std::min(sequence, kMaxSequence);
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

Renderer::Renderer() {
    vertices_.reserve(16384);
    commands_.reserve(1024);
    batch_.reserve(16384);
    touched_.reserve(16);
}

// Clearing keeps each buffer's capacity, so later frames reuse the memory. Advancing frame_ makes
// the touchedFrame_ marks of the last frame stale, so Texture lists each texture again on its
// first use.
void Renderer::Begin() {
    vertices_.clear();
    commands_.clear();
    touched_.clear();
    white_.clear();
    ++frame_;
}

void Renderer::Submit(const DrawState& state, const Vertex2D* vertices, int count) {
    if (count <= 0 || !vertices) return;
    const size_t first = vertices_.size();
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    EndAppend(state, first);
}

// Closes a run that starts at index `first` and reaches the end of vertices_. Callers remember an
// index rather than a pointer because appending may reallocate the buffer. Whatever was appended
// must leave the earlier vertices in place, since older commands refer to them by index.
void Renderer::EndAppend(const DrawState& state, size_t first) {
    size_t count = vertices_.size() - first;
    if (count % 3 != 0) {
        if (!warnedPartial_) {
            Log::Warning("Triangles submitted with ", count, " vertices; the partial triangle is dropped");
            warnedPartial_ = true;
        }
        // The leftover vertices are removed from the buffer as well as from the count: 7 vertices
        // leave 6.
        vertices_.resize(vertices_.size() - count % 3);
        count -= count % 3;
    }
    if (count == 0) return;
    // The number of commands so far serves as the sequence, which keeps equal orders in submission
    // order.
    commands_.push_back({SortKey(state, commands_.size()), state, static_cast<uint32_t>(first),
                         static_cast<uint32_t>(count)});
}

// The count grows with the square root of the radius, which holds the gap between chord and arc at
// roughly 0.3 pixel for any radius between the limits. Radius 25 gives 20 segments; the minimum of
// 12 applies up to radius 9 and the maximum of 96 from radius 576.
int Renderer::SegmentsFor(float radiusPixels) {
    // Written as a negated comparison so that NaN also takes this exit.
    if (!(radiusPixels > 0.0f)) return kMinCircleSegments;
    // Enough that the flat between two points stays under a few pixels.
    const int n = static_cast<int>(std::ceil(std::sqrt(radiusPixels) * 4.0f));
    return std::clamp(n, kMinCircleSegments, kMaxCircleSegments);
}

float Renderer::PixelsPerUnit(RenderLayer layer) { return WindowViewport::Main().WindowPixelsPerUnit(layer); }

int Renderer::AutoSegments(const DrawState& state, float radius) const {
    return SegmentsFor(radius * WindowViewport::Main().WindowPixelsPerUnit(state.layer));
}

void Renderer::FillRect(const DrawState& state, const Rect& r, Color color) {
    FillRectGradient(state, r, color, color, true);
}

void Renderer::FillRectGradient(const DrawState& state, const Rect& r, Color from, Color to, bool vertical) {
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    // Corners run from the low-y edge, which is the top of a canvas layer.
    const Color colors[4] = {from, vertical ? from : to, to, vertical ? to : from};
    FillQuad(state, corners, colors);
}

// Splits the quad along the diagonal from corner 0 to corner 2, so the corners must follow the
// outline; a zigzag order would fold it.
void Renderer::FillQuad(const DrawState& state, const glm::vec2 c[4], const Color colors[4]) {
    const size_t first = vertices_.size();
    PushVertex(c[0], colors[0]);
    PushVertex(c[1], colors[1]);
    PushVertex(c[2], colors[2]);
    PushVertex(c[0], colors[0]);
    PushVertex(c[2], colors[2]);
    PushVertex(c[3], colors[3]);
    EndAppend(state, first);
}

void Renderer::FillTriangle(const DrawState& state, glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color) {
    const size_t first = vertices_.size();
    PushVertex(a, color);
    PushVertex(b, color);
    PushVertex(c, color);
    EndAppend(state, first);
}

void Renderer::FillCircle(const DrawState& state, glm::vec2 center, float radius, Color color, int segments) {
    FillArc(state, center, 0.0f, radius, 0.0f, kTwoPi, color, segments);
}

void Renderer::FillArc(const DrawState& state, glm::vec2 center, float innerRadius, float outerRadius,
                       float startAngle, float sweep, Color color, int segments) {
    if (!(outerRadius > 0.0f) || sweep == 0.0f) return;
    // DrawCircle passes radius minus thickness, which is negative for a thick outline: radius 5
    // with thickness 8 gives -3, clamped to 0, and a full disc is drawn.
    innerRadius = std::clamp(innerRadius, 0.0f, outerRadius);
    if (segments <= 0) {
        const int full = AutoSegments(state, outerRadius);
        // Takes the arc's share of a full circle's segments, rounded up: 50 for a full circle and
        // a quarter turn give 12.5, so 13. A tiny sweep still gets 3.
        segments = std::max(3, static_cast<int>(std::ceil(full * std::min(std::fabs(sweep), kTwoPi) / kTwoPi)));
    }
    const size_t first = vertices_.size();
    const float step = sweep / segments;
    glm::vec2 prevDir(std::cos(startAngle), std::sin(startAngle));
    for (int i = 1; i <= segments; ++i) {
        // Each angle is computed from the start instead of being accumulated, so rounding errors
        // don't build up around the arc. A negative sweep makes step negative and runs the other
        // way.
        const float angle = startAngle + step * i;
        const glm::vec2 dir(std::cos(angle), std::sin(angle));
        const glm::vec2 o0 = center + prevDir * outerRadius, o1 = center + dir * outerRadius;
        if (innerRadius <= 0.0f) {
            PushVertex(center, color);
            PushVertex(o0, color);
            PushVertex(o1, color);
        } else {
            const glm::vec2 i0 = center + prevDir * innerRadius, i1 = center + dir * innerRadius;
            PushVertex(i0, color);
            PushVertex(o0, color);
            PushVertex(o1, color);
            PushVertex(i0, color);
            PushVertex(o1, color);
            PushVertex(i1, color);
        }
        prevDir = dir;
    }
    EndAppend(state, first);
}

void Renderer::FillPolygon(const DrawState& state, const glm::vec2* points, int count, Color color) {
    if (!points || count < 3) return;
    const size_t first = vertices_.size();
    // A fan of count - 2 triangles; five points give (0,1,2), (0,2,3) and (0,3,4).
    for (int i = 1; i + 1 < count; ++i) {
        PushVertex(points[0], color);
        PushVertex(points[i], color);
        PushVertex(points[i + 1], color);
    }
    EndAppend(state, first);
}

void Renderer::DrawLine(const DrawState& state, glm::vec2 a, glm::vec2 b, float thickness, Color color) {
    const glm::vec2 d = b - a;
    const float len = glm::length(d);
    if (!(len > 0.0f) || !(thickness > 0.0f)) return;
    // The segment's perpendicular, scaled to half the thickness. From (0,0) to (10,0) with
    // thickness 4, n is (0,2) and the quad spans y from -2 to 2. The length check above prevents a
    // division by zero.
    const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (thickness * 0.5f);
    const glm::vec2 corners[4] = {a + n, b + n, b - n, a - n};
    const Color colors[4] = {color, color, color, color};
    FillQuad(state, corners, colors);
}

void Renderer::DrawPolyline(const DrawState& state, const glm::vec2* points, int count, float thickness, Color color,
                            bool closed) {
    if (!points || count < 2) return;
    for (int i = 0; i + 1 < count; ++i) DrawLine(state, points[i], points[i + 1], thickness, color);
    // With two points the closing segment would only retrace the first, so it is left out.
    if (closed && count > 2) DrawLine(state, points[count - 1], points[0], thickness, color);
    // Round joints hide the notches between segments of thick lines.
    if (thickness > 0.0f) {
        // An open line gets joints at its inner points only, leaving the ends flat; a closed one
        // gets them at every point. The explicit 8 segments bypass the automatic count and its
        // minimum.
        const int joints = closed ? count : count - 1;
        for (int i = closed ? 0 : 1; i < joints; ++i) FillCircle(state, points[i], thickness * 0.5f, color, 8);
    }
}

void Renderer::DrawRect(const DrawState& state, const Rect& r, float thickness, Color color) {
    if (!(r.width > 0.0f) || !(r.height > 0.0f) || !(thickness > 0.0f)) return;
    // Limiting the thickness to half the shorter side keeps opposite strips from overlapping. A 10
    // by 4 rectangle with thickness 3 uses t = 2; the side strips then have height 0 and FillRect
    // skips them.
    const float t = std::min(thickness, std::min(r.width, r.height) * 0.5f);
    FillRect(state, {r.x, r.y, r.width, t}, color);
    FillRect(state, {r.x, r.yMax() - t, r.width, t}, color);
    FillRect(state, {r.x, r.y + t, t, r.height - 2 * t}, color);
    FillRect(state, {r.xMax() - t, r.y + t, t, r.height - 2 * t}, color);
}

void Renderer::DrawCircle(const DrawState& state, glm::vec2 center, float radius, float thickness, Color color,
                          int segments) {
    FillArc(state, center, radius - thickness, radius, 0.0f, kTwoPi, color, segments);
}

void Renderer::DrawImage(const DrawState& state, const Rect& r, const Rect& uv, Color tint,
                         RendererTexture* texture) {
    DrawState s = state;
    // Going through Texture also puts the picture on this frame's upload list. A caller that fills
    // in state.texture itself must have called Texture during the frame, or pending pixel changes
    // are not sent.
    if (texture) s.texture = Texture(*texture);
    const size_t first = vertices_.size();
    const glm::vec2 p0(r.x, r.y), p1(r.xMax(), r.y), p2(r.xMax(), r.yMax()), p3(r.x, r.yMax());
    // In the world layer y points up, so the picture's top row goes on the high edge.
    const bool yUp = state.layer == RenderLayer::World;
    const float vTop = yUp ? uv.yMax() : uv.y, vBottom = yUp ? uv.y : uv.yMax();
    const glm::vec2 t0(uv.x, vTop), t1(uv.xMax(), vTop), t2(uv.xMax(), vBottom), t3(uv.x, vBottom);
    PushVertex(p0, tint, t0);
    PushVertex(p1, tint, t1);
    PushVertex(p2, tint, t2);
    PushVertex(p0, tint, t0);
    PushVertex(p2, tint, t2);
    PushVertex(p3, tint, t3);
    EndAppend(s, first);
}

TextureId Renderer::Texture(RendererTexture& texture) {
    if (!video_ || texture.width_ <= 0) return 0;
    // An id is valid only in the backend that issued it, so a different serial means the texture
    // has to be created again. Creation passes all the pixels, which is why the dirty block can be
    // cleared.
    if (texture.id_ == 0 || texture.backendSerial_ != video_->serial()) {
        texture.id_ = video_->CreateTexture(texture.width_, texture.height_, texture.pixels_.data());
        texture.backendSerial_ = video_->serial();
        texture.dirty_ = {};
        // The frame mark may be a previous renderer's; without clearing it the
        // texture could miss this frame's upload list (glyphs added now lost).
        texture.touchedFrame_ = 0;
    }
    if (texture.touchedFrame_ != frame_) {
        texture.touchedFrame_ = frame_;
        touched_.push_back(&texture);
        if (texture.hasWhiteTexel()) white_.push_back({texture.id_, texture.whiteUv()});
    }
    return texture.id_;
}

// The id is destroyed only in the backend that issued it. Taking the texture off touched_ keeps
// UploadTouched from following a pointer to a picture that may be gone. Commands already submitted
// keep the old id until Begin, so release a texture when no pending run uses it.
void Renderer::Release(RendererTexture& texture) {
    if (video_ && texture.id_ != 0 && texture.backendSerial_ == video_->serial()) video_->DestroyTexture(texture.id_);
    texture.id_ = 0;
    texture.backendSerial_ = 0;
    touched_.erase(std::remove(touched_.begin(), touched_.end(), &texture), touched_.end());
    texture.touchedFrame_ = 0;
    texture.MarkAllDirty();
}

void Renderer::UploadTouched(VideoBackend& video) {
    for (RendererTexture* t : touched_) {
        // A texture created in another backend keeps its dirty block; its id means nothing to this
        // one.
        if (!t->dirty() || t->backendSerial_ != video.serial()) continue;
        const PixelRect& d = t->dirty_;
        // Points at the block's first pixel, four bytes each: in a texture 1024 wide, a block at
        // (8,2) starts at byte (2 * 1024 + 8) * 4 = 8224. The full row length is passed as the
        // stride so the backend can step over pixels outside the block.
        const uint8_t* start = t->pixels_.data() + (static_cast<size_t>(d.y) * t->width_ + d.x) * 4;
        video.UpdateTexture(t->id_, d.x, d.y, d.width, d.height, start, t->width_ * 4);
        t->dirty_ = {};
    }
}

bool Renderer::WhiteTexel(TextureId texture, glm::vec2* uv) const {
    for (const WhiteEntry& w : white_)
        if (w.texture == texture) {
            *uv = w.uv;
            return true;
        }
    return false;
}

void Renderer::Draw(VideoBackend& video, const WindowViewport& mapping, Color background) {
    video.Clear(Color::Black());
    UploadTouched(video);
    lastBatchCount_ = 0;
    lastCulledTriangles_ = 0;

    const PixelRect box = mapping.letterbox();
    glm::vec2 scale[kRenderLayerCount], offset[kRenderLayerCount];
    // Vertices enter the batch already in window pixels, so runs from different layers can share a
    // draw call.
    for (int i = 0; i < kRenderLayerCount; ++i) mapping.LayerTransform(static_cast<RenderLayer>(i), &scale[i], &offset[i]);

    batch_.clear();
    TextureId batchTexture = 0;
    BlendMode batchBlend = BlendMode::Alpha;
    PixelRect batchClip = box;
    // Draws with the batch variables as they stand, so it must run before they are overwritten for
    // the next run.
    auto flush = [&]() {
        if (batch_.empty()) return;
        video.SetClip(&batchClip);
        video.DrawTriangles(batchTexture, batchBlend, batch_.data(), static_cast<int>(batch_.size()));
        ++lastBatchCount_;
        batch_.clear();
    };

    // Black comes from the clear; any other background fills only the 16:9
    // area so the bars stay black. It shares a batch with what follows.
    if (!(background == Color::Black())) {
        const float x0 = static_cast<float>(box.x), y0 = static_cast<float>(box.y);
        const float x1 = x0 + box.width, y1 = y0 + box.height;
        const Vertex2D quad[6] = {{{x0, y0}, background, {}}, {{x1, y0}, background, {}}, {{x1, y1}, background, {}},
                                  {{x0, y0}, background, {}}, {{x1, y1}, background, {}}, {{x0, y1}, background, {}}};
        batch_.insert(batch_.end(), quad, quad + 6);
    }

    std::sort(commands_.begin(), commands_.end(), [](const Command& a, const Command& b) { return a.key < b.key; });
    for (const Command& cmd : commands_) {
        const int layer = static_cast<int>(cmd.state.layer);
        PixelRect clip = box;
        if (cmd.state.clip) {
            const glm::vec2 a(cmd.state.clipRect.x, cmd.state.clipRect.y);
            const glm::vec2 b = a + glm::vec2(cmd.state.clipRect.width, cmd.state.clipRect.height);
            const glm::vec2 wa = a * scale[layer] + offset[layer], wb = b * scale[layer] + offset[layer];
            // A layer whose y points up can have a negative scale, which swaps the corners: y
            // 10..20 with scale -2 and offset 500 maps to 480..460. Min and max restore the order,
            // and rounding outwards keeps partly covered edge pixels.
            const glm::vec2 lo = glm::floor(glm::min(wa, wb)), hi = glm::ceil(glm::max(wa, wb));
            clip = Intersect(box, {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x),
                                   static_cast<int>(hi.y - lo.y)});
        }
        // Skipping here, before the batch variables are touched, lets the runs on either side
        // still merge.
        if (clip.width <= 0 || clip.height <= 0) {
            lastCulledTriangles_ += static_cast<int>(cmd.count / 3);
            continue;
        }
        // Untextured triangles join a batch whose texture has a white texel
        // (and such a batch takes in the untextured ones before it), so
        // plain shapes, pictures and text share draw calls.
        TextureId texture = cmd.state.texture;
        bool whiten = false;
        glm::vec2 white(0.0f);
        const bool sameState = !batch_.empty() && cmd.state.blend == batchBlend && clip == batchClip;
        if (sameState && texture != batchTexture) {
            // The batch is already textured and this run is plain: it adopts the batch's texture,
            // and its vertices get the white uv as they are copied below.
            if (texture == 0 && WhiteTexel(batchTexture, &white)) {
                texture = batchTexture;
                whiten = true;
            } else if (batchTexture == 0 && WhiteTexel(texture, &white)) {
                // A batch with texture 0 holds only untextured vertices, so replacing all their
                // uvs loses nothing. A shape, a glyph from an atlas page and another shape thus
                // end up in one call if blend and clip match.
                for (Vertex2D& v : batch_) v.uv = white;
                batchTexture = texture;
            }
        }
        // After a successful merge both textures are equal, so this flushes only when the run
        // really cannot join.
        if (!batch_.empty() && (texture != batchTexture || cmd.state.blend != batchBlend || !(clip == batchClip)))
            flush();
        batchTexture = texture;
        batchBlend = cmd.state.blend;
        batchClip = clip;
        // Triangles wholly outside the visible part are left out here, so
        // what goes to the backend is only what can reach a pixel.
        const float cx0 = static_cast<float>(clip.x), cy0 = static_cast<float>(clip.y);
        const float cx1 = cx0 + clip.width, cy1 = cy0 + clip.height;
        const Vertex2D* src = vertices_.data() + cmd.first;
        const glm::vec2 k = scale[layer], t = offset[layer];
        for (uint32_t i = 0; i + 2 < cmd.count; i += 3) {
            const glm::vec2 p0 = src[i].position * k + t, p1 = src[i + 1].position * k + t;
            const glm::vec2 p2 = src[i + 2].position * k + t;
            const glm::vec2 lo = glm::min(p0, glm::min(p1, p2)), hi = glm::max(p0, glm::max(p1, p2));
            // Compares the triangle's bounding box with the clip. Touching an edge counts as
            // outside, since no area is shared; a slanted triangle near a corner may pass although
            // it misses the clip, which the backend's clip then handles.
            if (hi.x <= cx0 || lo.x >= cx1 || hi.y <= cy0 || lo.y >= cy1) {
                ++lastCulledTriangles_;
                continue;
            }
            batch_.push_back({p0, src[i].color, whiten ? white : src[i].uv});
            batch_.push_back({p1, src[i + 1].color, whiten ? white : src[i + 1].uv});
            batch_.push_back({p2, src[i + 2].color, whiten ? white : src[i + 2].uv});
        }
    }
    flush();
    video.SetClip(nullptr);
}

}  // namespace gb
