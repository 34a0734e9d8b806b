// The pause popup. While it is shown the world is frozen (time scale 0) and
// the hero stands still; it offers Resume, Restart and Quit, with the hero's
// picture and which level of which stage is being played.
#pragma once

#include <string>

#include "core/EnumControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class Scene;
class UiButton;
class UiImage;
class UiText;

class Pause : public Behaviour {
public:
    /// Levels in one stage.
    static constexpr int kLevelsPerStage = 7;

    Handle<UiButton> btnRestart;
    Handle<UiButton> btnQuit;
    Handle<UiButton> btnResume;
    Handle<UiImage> imgHero;
    Handle<UiText> txtLevel;
    /// The state Resume goes back to: the one the pause interrupted (a level's
    /// entrance goes on as an entrance).
    GameState resumeState = GameState::playing;

    /// Builds the popup (hidden) under `parent`, normally the popup layer.
    static Pause* Create(Scene& scene, GameObject* parent);

    void OnClickResume();
    void OnClickRestart();
    void OnClickQuit();
    /// Only the click sound; kept for a sound toggle on the popup.
    void OnClickMusic();

    /// "Lv.3 - Stage 2" for global level 9 (from 0) of stage 1 (from 0).
    static std::string LevelText(int level, int stage);

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

private:
    void Hide();
};

}  // namespace gb
