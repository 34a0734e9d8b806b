// One level button of a stage page: open or locked picture, the label
// "2 - 3" (or "Boss"), and the bobbing marker when it is the level started last.
#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class Scene;
class UiButton;
class UiImage;
class UiText;

class ButtonLevelInfo : public Behaviour {
public:
    /// 1 to 7 within the stage.
    int level = 1;
    Handle<UiButton> btnLevel;
    bool isBoss = false;
    Handle<UiImage> imgLevel;
    int stage = 0;
    Handle<UiText> txtNameLevel;
    /// Shown over a locked button.
    Handle<GameObject> lockIcon;

    /// The marker of the level started last (shared by every button); set by the screen.
    static inline Handle<GameObject> posCurMap;
    /// The level started last, counted over all stages from 0; set by the screen before drawing.
    static inline int currentMapPlaying = 0;
    /// Bob of the marker: canvas pixels and seconds one way.
    static constexpr float kBob = 15.0f;
    static constexpr float kBobSeconds = 0.8f;

    static ButtonLevelInfo* Create(Scene& scene, GameObject* page, int level, bool isBoss, glm::vec2 center);

    /// Draws the button for `stage` with `statusLevel` (1 open, 0 locked)
    /// and the pictures `sprite` (0 locked, 1 open).
    void SetStatus(int stage, int statusLevel, const std::array<std::string, 2>& sprite);
    /// Picks this level and opens the hero picker.
    void OnclickBtnLevel();
    /// "Boss", or "(stage + 1) - level".
    std::string Label() const;

protected:
    void OnStart() override;
};

}  // namespace gb
