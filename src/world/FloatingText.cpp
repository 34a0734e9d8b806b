/*
 * Draws a short world-space text that can fade out near the end of its life, and registers the
 * templates for the ordinary and the large damage number. Show starts a life by setting the
 * lifetime, age and colour. Opacity turns lifetime and age into an alpha, which AppendGeometry
 * applies together with the object's scale when it draws.
 */
#include "world/FloatingText.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/render/Text.h"

namespace gb {

namespace {

// Look of the two damage numbers (world units): the ordinary one small and
// warm, the large one bigger, bold and hotter so a big hit reads at a glance.
constexpr float kLoseHpSize = 0.42f;
constexpr float kCritSize = 0.62f;
constexpr float kOutlineWorld = 0.035f;
constexpr Color kLoseHpColor(1.0f, 0.93f, 0.78f, 1.0f);
constexpr Color kCritColor(1.0f, 0.36f, 0.16f, 1.0f);
// The hero's own losses: a cold red that no dealt number uses.
constexpr Color kTakenColor(1.0f, 0.22f, 0.3f, 1.0f);
constexpr Color kTakenLargeColor(0.92f, 0.05f, 0.2f, 1.0f);
constexpr Color kOutlineColor(0.12f, 0.03f, 0.02f, 0.95f);
constexpr int kSortingOrder = 500;  // above characters and effects

const ObjectTemplate* RegisterNumber(const char* name, float size, Color color, bool bold) {
    // Captures by value because the builder can run after this function has returned. Only the
    // pointer of `name` is copied, so its characters must outlive the template.
    return ObjectTemplate::Register(name, [=](Scene& scene) {
        GameObject* root = ObjectTemplate::CreateRoot(scene, name);
        auto* label = root->AddComponent<FloatingText>();
        label->style.size = size;
        label->style.color = color;
        label->style.bold = bold;
        label->style.alignH = TextAlignH::Center;
        label->style.alignV = TextAlignV::Middle;
        label->style.wrap = false;
        label->style.richText = false;
        label->style.effect = TextEffect::Outline;
        label->style.effectColor = kOutlineColor;
        label->style.effectSize = kOutlineWorld;
        label->SetDrawLayer(RenderLayer::World);
        label->SetSortingOrder(kSortingOrder);
        return root;
    });
}

}  // namespace

Color FloatingText::ColorFor(bool large, bool taken) {
    if (taken) return large ? kTakenLargeColor : kTakenColor;
    return large ? kCritColor : kLoseHpColor;
}

// Changes only the colour for `large`; size and boldness stay as the template set them. Resetting
// age makes a reused label opaque again.
void FloatingText::Show(float seconds, bool large, bool taken) {
    lifetime = seconds;
    age = 0.0f;
    style.color = ColorFor(large, taken);
}

float FloatingText::Opacity() const {
    // Without a positive lifetime the text never fades.
    if (lifetime <= 0.0f) return 1.0f;
    const float fade = lifetime * kFadeShare;
    const float left = lifetime - age;
    // With a fade of 0.2 s, 0.1 s left gives 0.5. A zero fade never reaches the division.
    return left >= fade ? 1.0f : (left <= 0.0f ? 0.0f : left / fade);
}

void FloatingText::AppendGeometry(Renderer& renderer) {
    if (text.empty()) return;
    const Transform& t = gameObject().transform();
    // Works on a copy, since scaling `style` itself would compound with every draw.
    TextStyle scaled = style;
    const float opacity = Opacity();
    scaled.color.a *= opacity;
    scaled.effectColor.a *= opacity;
    // Only the x scale counts: at 2, a size of 0.42 draws as 0.84 and the outline doubles too.
    const float scale = t.lossyScale().x;
    scaled.size *= scale;
    scaled.effectSize *= scale;
    const glm::vec3 p = t.position();
    Text::DrawAt(renderer, drawState(), text, scaled, glm::vec2(p.x, p.y));
}

const ObjectTemplate* FloatingText::RegisterLoseHpTemplate() {
    return RegisterNumber(kLoseHpTemplate, kLoseHpSize, kLoseHpColor, false);
}

const ObjectTemplate* FloatingText::RegisterCritTemplate() {
    return RegisterNumber(kCritTemplate, kCritSize, kCritColor, true);
}

}  // namespace gb
