// Builders shared by the in-level canvas and its popups, so every panel,
// label and button of those screens has the same look: outlined bold text,
// buttons that swap to their pressed picture while held and bounce when
// clicked (in real time, so they also bounce on a frozen screen).
// Positions are canvas pixels of the element's centre relative to the centre
// of its parent (y down).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/EnumControl.h"
#include "platform/system/Geometry.h"
#include "platform/render/TextStyle.h"

namespace gb {

class GameObject;
class Scene;
class UiButton;
class UiImage;
class UiText;

class PopupWidgets {
public:
    /// Outline of every label.
    static constexpr Color kOutline = Color(0.04f, 0.04f, 0.08f, 0.92f);
    /// Gold for titles and numbers that matter.
    static constexpr Color kGold = Color(1.0f, 0.85f, 0.32f, 1.0f);
    /// A width past both edges of the widest screen (21:9 is 2520 canvas
    /// pixels), for strips of art that must reach the sides at every shape.
    static constexpr float kScreenWide = 3000.0f;
    /// Scale a clicked button bounces by, and for how long (seconds).
    static constexpr float kBounceScale = 0.12f;
    static constexpr float kBounceSeconds = 0.25f;

    /// A rectangle centred at `center` of its parent.
    static GameObject* Element(Scene& scene, const std::string& name, GameObject* parent, glm::vec2 center,
                               glm::vec2 size);
    /// Anchors an element placed from its parent's centre on the 1920 × 1080
    /// reference to the parent's nearer side instead, keeping its distance
    /// from that side: a back button stays in its corner however wide the
    /// screen is. Returns `element`.
    static GameObject* PinToSide(GameObject* element);
    /// A full-size child of `parent`.
    static GameObject* Fill(Scene& scene, const std::string& name, GameObject* parent);
    /// A picture (pointers pass through it unless `catchesPointers`).
    static UiImage* Image(Scene& scene, const std::string& name, GameObject* parent, glm::vec2 center, glm::vec2 size,
                          const std::string& sprite, bool catchesPointers = false);
    /// A plain `color` over the whole screen (to its real edges, past the
    /// safe area) that catches the pointers under it: a screen's or popup's shade.
    static UiImage* Shade(Scene& scene, GameObject* parent, Color color, const std::string& name = "Shade");
    /// Bold outlined text, centred in its box unless `align` says otherwise.
    static UiText* Label(Scene& scene, const std::string& name, GameObject* parent, glm::vec2 center, glm::vec2 size,
                         float textSize, const std::string& text, Color color = Color::White(),
                         TextAlignH align = TextAlignH::Center);
    /// A button with a caption (empty: none) filling its face.
    static UiButton* Button(Scene& scene, const std::string& name, GameObject* parent, glm::vec2 center,
                            glm::vec2 size, const std::string& normal, const std::string& pressed,
                            const std::string& caption, float captionSize = 46.0f);

    /// Shows the string of `key` in the current language on the label (the
    /// text written now is the English wording, kept while no language is set).
    static UiText* Localized(UiText* label, const std::string& key);
    /// The same for a button's caption.
    static UiButton* Localized(UiButton* button, const std::string& key);
    /// A button's caption label, or null.
    static UiText* CaptionOf(UiButton* button);

    /// Plays a short interface sound at full volume (nothing without a sound manager).
    static void Play(TypeClip clip);
};

}  // namespace gb
