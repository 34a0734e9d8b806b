// Something that puts triangles on screen each frame: skeletons, sprites, UI
// elements, debug shapes. A drawable switches itself on with SetDrawing(true)
// (typically from its component's OnEnabled) and off again (OnDisabled); the
// render system then calls AppendGeometry once per drawn frame, in the order
// the drawables were switched on. The renderer sorts by layer and order.
#pragma once

#include <vector>

#include "platform/window/RendererTypes.h"

namespace gb {

class Renderer;

class Drawable {
public:
    Drawable() = default;
    virtual ~Drawable();
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    /// Submits this frame's triangles.
    virtual void AppendGeometry(Renderer& renderer) = 0;

    /// Adds to or removes from the drawn set. Safe to call during a draw:
    /// a drawable added then is first drawn on the next frame.
    void SetDrawing(bool on);
    bool drawing() const { return drawing_; }

    /// The layer and sorting order this drawable submits with by default.
    RenderLayer drawLayer() const { return layer_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetDrawLayer(RenderLayer layer) { layer_ = layer; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// A DrawState with this drawable's layer and order.
    DrawState drawState() const { return DrawState(layer_, sortingOrder_); }

    /// The drawables switched on, in order (entries may be null while a draw
    /// is running; they are compacted afterwards).
    static const std::vector<Drawable*>& All();
    /// Calls AppendGeometry of every drawable switched on.
    static void AppendAll(Renderer& renderer);

private:
    bool drawing_ = false;
    RenderLayer layer_ = RenderLayer::World;
    int sortingOrder_ = 0;
};

}  // namespace gb
