// A short text drawn in the world, centred on its object: the damage numbers
// that rise over whoever was hit. Pooled; the HUD sets its text per hit.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/render/Drawable.h"
#include "platform/render/TextStyle.h"

namespace gb {

class ObjectTemplate;

class FloatingText : public Behaviour, public Drawable {
public:
    /// Names of the two damage-number templates.
    static constexpr const char* kLoseHpTemplate = "txttLoseHp";
    static constexpr const char* kCritTemplate = "txtCrit";

    std::string text;
    /// Size is in world units and scales with the object.
    TextStyle style;

    void AppendGeometry(Renderer& renderer) override;

    /// Registers the normal and the critical damage-number templates
    /// (again replaces them) and returns them.
    static const ObjectTemplate* RegisterLoseHpTemplate();
    static const ObjectTemplate* RegisterCritTemplate();

protected:
    void OnEnabled() override { SetDrawing(true); }
    void OnDisabled() override { SetDrawing(false); }
};

}  // namespace gb
