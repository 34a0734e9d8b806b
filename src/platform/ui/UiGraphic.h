// Base of the UI elements that put something on the canvas (images, texts).
// The canvas walks its subtree in hierarchy order and asks each enabled
// graphic for its triangles, handing over the element's rectangle and the
// transparency of the groups above it.
#pragma once

#include "platform/scene/Component.h"
#include "platform/system/Geometry.h"
#include "platform/window/RendererTypes.h"

namespace gb {

class Renderer;
class UiRect;

class UiGraphic : public Component {
public:
    /// Colour multiplied into everything the graphic draws.
    Color color = Color::White();
    /// Whether pointers can hit this graphic (and so the button above it).
    bool raycastTarget = true;

    /// A second tint that buttons set for their pressed and disabled looks,
    /// so the graphic's own `color` stays what the screen code gave it.
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color stateTint() const { return stateTint_; }

    /// Appends this frame's triangles in canvas pixels. `alpha` is the
    /// product of the enclosing groups' alphas.
    virtual void AppendUi(Renderer& renderer, const DrawState& state, const UiRect& rect, float alpha) = 0;

protected:
    /// `color` × state tint × group alpha.
    Color EffectiveColor(float alpha) const {
        Color c = color * stateTint_;
        c.a *= alpha;
        return c;
    }

private:
    Color stateTint_ = Color::White();
};

}  // namespace gb
