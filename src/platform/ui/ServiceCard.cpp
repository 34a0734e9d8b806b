/*
 * Assembles the cards from nested canvas elements: a full-screen shade holds the card, and the
 * card holds its header and whatever the caller adds. Box places every element except the shade,
 * so the others share the same centre-based coordinates. Callers fill the card that Create
 * returns, but show and hide its shade, found through ShadeOf.
 */
#include "platform/ui/ServiceCard.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gb {

namespace {
constexpr Color kShade(0.0f, 0.0f, 0.0f, 0.88f);
}

GameObject* ServiceCard::Box(Scene& scene, const char* name, GameObject* parent, glm::vec2 center, glm::vec2 size) {
    GameObject* e = UiCanvas::CreateElement(scene, name, parent);
    UiRect* r = e->GetComponent<UiRect>();
    r->SetSize(size);
    r->SetAnchoredPosition(center);
    return e;
}

UiText* ServiceCard::Words(Scene& scene, GameObject* parent, const std::string& text, float size, glm::vec2 center,
                           glm::vec2 box, Color color) {
    auto* t = Box(scene, "Text", parent, center, box)->AddComponent<UiText>();
    t->style.size = size;
    t->style.bold = true;
    t->style.alignH = TextAlignH::Center;
    t->style.alignV = TextAlignV::Middle;
    t->style.color = color;
    t->style.effect = TextEffect::Outline;
    t->style.effectSize = 3.0f;
    t->SetText(text);
    return t;
}

UiButton* ServiceCard::PushButton(Scene& scene, GameObject* parent, const std::string& label, glm::vec2 center,
                                  glm::vec2 size, const std::string& normal, const std::string& pressed) {
    GameObject* g = Box(scene, "Button", parent, center, size);
    // Must come before SetPictures: no target image is set, so the button falls back to the
    // UiImage on its own object, and without one no sprite would be applied.
    g->AddComponent<UiImage>();
    auto* button = g->AddComponent<UiButton>();
    button->SetPictures(normal, pressed);
    Words(scene, g, label, 44.0f, {0, -4}, size);
    return button;
}

GameObject* ServiceCard::Create(Scene& scene, const char* name, GameObject* root, const std::string& title,
                                glm::vec2 size, UiText** titleText) {
    GameObject* shade = UiCanvas::CreateElement(scene, name, root);
    shade->GetComponent<UiRect>()->fillScreen = true;
    shade->AddComponent<UiImage>()->color = kShade;
    auto* card = Box(scene, "Card", shade, {0, 0}, size)->AddComponent<UiImage>();
    card->SetSprite("panel_rounded");
    // Centred on the card's top edge, so half the header stands above it: for a card 640 high the
    // centre is y = -320 and the header runs from -375 to -265.
    GameObject* header = Box(scene, "Header", &card->gameObject(), {0, -size.y / 2}, {640, 110});
    header->AddComponent<UiImage>()->SetSprite("panel_header");
    UiText* words = Words(scene, header, title, 50.0f, {0, -4}, {620, 100});
    if (titleText) *titleText = words;
    // Switching off the shade hides the card and all its contents with it.
    shade->SetActive(false);
    return &card->gameObject();
}

// Relies on the card still being a direct child of its shade; the parent is used unchecked, so an
// object without one must not be passed.
GameObject* ServiceCard::ShadeOf(GameObject* card) { return &card->transform().parent()->gameObject(); }

}  // namespace gb
