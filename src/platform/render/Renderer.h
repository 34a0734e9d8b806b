// Collects the triangles of one frame and draws them in order: the world
// layer through the camera's view, then the UI canvas, then popups and
// overlays. Inside a layer, runs are drawn by sorting order, then in the order
// they were submitted; consecutive runs with the same texture, blend and clip
// become one backend draw call. Untextured runs join a neighbouring batch
// whose texture has a white texel (the shared atlas pages have one), and
// triangles wholly outside the visible area never reach the backend.
//
//     DrawState state(RenderLayer::Canvas, 10);
//     renderer.FillRect(state, {40, 40, 300, 120}, Color::FromHex(0x203040E0));
//     renderer.DrawRect(state, {40, 40, 300, 120}, 4.0f, Color::White());
//
// Positions are in the layer's units: world units (y up) for World, canvas
// pixels (y down) for Canvas and Overlay. Nothing is allocated per frame once
// the buffers have grown to the frame's size.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/system/Geometry.h"
#include "platform/render/RendererTexture.h"
#include "platform/window/RendererTypes.h"

namespace gb {

class VideoBackend;
class WindowViewport;

class Renderer {
public:
    Renderer();

    /// The backend textures are created in. Set by the render system; may be
    /// null (then textured draws fall back to plain colour).
    void SetVideo(VideoBackend* video) { video_ = video; }
    VideoBackend* video() const { return video_; }

    /// Drops everything submitted so far and starts a new frame.
    void Begin();

    /// Appends `count` vertices as triangles (a count that is not a multiple
    /// of 3 loses its last partial triangle, with a warning).
    void Submit(const DrawState& state, const Vertex2D* vertices, int count);
    void Submit(const DrawState& state, const std::vector<Vertex2D>& vertices) {
        Submit(state, vertices.data(), static_cast<int>(vertices.size()));
    }
    /// Lets `fill(std::vector<Vertex2D>&)` append triangles straight into the
    /// frame's buffer (e.g. a skeleton's AppendMesh), avoiding a copy.
    template <class Fill>
    void Append(const DrawState& state, Fill&& fill) {
        const size_t first = vertices_.size();
        fill(vertices_);
        EndAppend(state, first);
    }

    // Shapes. `thickness` and `radius` are in the layer's units. Circles with
    // `segments` 0 choose a count from their size on screen.
    void FillRect(const DrawState& state, const Rect& rect, Color color);
    /// A rectangle shaded from `from` to `to`, top to bottom in canvas layers
    /// (bottom to top in the world layer, whose y points up) or left to right.
    void FillRectGradient(const DrawState& state, const Rect& rect, Color from, Color to, bool vertical = true);
    /// Any quad given corner by corner (in order around it), one colour each.
    void FillQuad(const DrawState& state, const glm::vec2 corners[4], const Color colors[4]);
    void FillTriangle(const DrawState& state, glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color);
    void FillCircle(const DrawState& state, glm::vec2 center, float radius, Color color, int segments = 0);
    /// A ring, or a pie slice when `innerRadius` is 0, from `startAngle`
    /// sweeping `sweep` radians counter-clockwise in the layer's axes.
    void FillArc(const DrawState& state, glm::vec2 center, float innerRadius, float outerRadius, float startAngle,
                 float sweep, Color color, int segments = 0);
    /// A convex polygon (a fan from the first point); concave outlines give
    /// wrong fills.
    void FillPolygon(const DrawState& state, const glm::vec2* points, int count, Color color);
    /// A line as a thin quad of `thickness` centred on the segment.
    void DrawLine(const DrawState& state, glm::vec2 a, glm::vec2 b, float thickness, Color color);
    void DrawPolyline(const DrawState& state, const glm::vec2* points, int count, float thickness, Color color,
                      bool closed);
    /// An outline drawn inside `rect`.
    void DrawRect(const DrawState& state, const Rect& rect, float thickness, Color color);
    void DrawCircle(const DrawState& state, glm::vec2 center, float radius, float thickness, Color color,
                    int segments = 0);
    /// A textured rectangle; `uv` selects the part of the texture (0..1,
    /// v down). The texture is `state.texture`, or `texture` when given.
    void DrawImage(const DrawState& state, const Rect& rect, const Rect& uv, Color tint,
                   RendererTexture* texture = nullptr);

    /// The backend id for `texture`, creating it in the backend on first use;
    /// changes marked dirty are uploaded when the frame is drawn. The texture
    /// must stay alive until then. Returns 0 without a backend.
    TextureId Texture(RendererTexture& texture);
    /// Frees the backend copy of `texture` (before destroying a picture that
    /// will not be drawn again).
    void Release(RendererTexture& texture);

    /// Sorts, batches and draws the frame into `video`: clears to black,
    /// fills the letterboxed area with `background`, then the layers in order.
    /// Does not present.
    void Draw(VideoBackend& video, const WindowViewport& mapping, Color background);

    /// Runs submitted since Begin.
    int commandCount() const { return static_cast<int>(commands_.size()); }
    /// Backend draw calls made by the last Draw.
    int lastBatchCount() const { return lastBatchCount_; }
    /// Triangles the last Draw left out because they lay wholly outside the
    /// visible area (the letterbox cut by their clip).
    int lastCulledTriangles() const { return lastCulledTriangles_; }
    /// Window pixels per unit of `layer` in the frame being drawn (the world
    /// layer's follows the camera's zoom).
    static float PixelsPerUnit(RenderLayer layer);
    /// Segments a circle of `radius` window pixels is drawn with.
    static int SegmentsFor(float radiusPixels);

private:
    struct Command {
        uint64_t key;  // layer, order and sequence packed so one compare sorts
        DrawState state;
        uint32_t first;
        uint32_t count;
    };

    void EndAppend(const DrawState& state, size_t first);
    void PushVertex(glm::vec2 p, Color c, glm::vec2 uv = {0.0f, 0.0f}) { vertices_.push_back({p, c, uv}); }
    int AutoSegments(const DrawState& state, float radius) const;
    void UploadTouched(VideoBackend& video);
    // The white texel of a texture drawn this frame, when it has one.
    bool WhiteTexel(TextureId texture, glm::vec2* uv) const;

    struct WhiteEntry {
        TextureId texture;
        glm::vec2 uv;
    };

    VideoBackend* video_ = nullptr;
    std::vector<Vertex2D> vertices_;
    std::vector<Command> commands_;
    std::vector<Vertex2D> batch_;
    std::vector<RendererTexture*> touched_;
    std::vector<WhiteEntry> white_;
    uint64_t frame_ = 1;
    int lastBatchCount_ = 0;
    int lastCulledTriangles_ = 0;
    bool warnedPartial_ = false;
};

}  // namespace gb
