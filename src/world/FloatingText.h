// A short text drawn in the world, centred on its object: the damage numbers
// that rise over whoever was hit. Pooled; the HUD sets its text per hit.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/render/Drawable.h"
#include "platform/render/TextStyle.h"
#include "platform/scene/Time.h"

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
    /// Seconds the number lives; it fades out over the last kFadeShare of them.
    float lifetime = 0.0f;
    /// Seconds since it was shown.
    float age = 0.0f;
    static constexpr float kFadeShare = 0.35f;

    /// Colours of a number: hits dealt are warm (the large one hotter), hits
    /// the hero takes are red, so the two never read alike.
    static Color ColorFor(bool large, bool taken);
    /// Restarts the number's life (age 0) with the colour of its side.
    void Show(float seconds, bool large, bool taken);
    /// 1 while fresh, down to 0 at the end of its life.
    float Opacity() const;

    void AppendGeometry(Renderer& renderer) override;

    /// Registers the normal and the critical damage-number templates
    /// (again replaces them) and returns them.
    static const ObjectTemplate* RegisterLoseHpTemplate();
    static const ObjectTemplate* RegisterCritTemplate();

protected:
    void OnEnabled() override { SetDrawing(true); }
    void OnUpdate() override { age += Time::DeltaTime(); }
    void OnDisabled() override { SetDrawing(false); }
};

}  // namespace gb
