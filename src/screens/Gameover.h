// The game-over popup, opened when the hero's death has played out. The
// world is frozen at once; the popup offers a respawn on the spot for gems,
// a restart of the level, or the way home.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "screens/ResultEntrance.h"

namespace gb {

class GameObject;
class Scene;
class UiButton;
class UiImage;
class UiText;

class Gameover : public Behaviour {
public:
    Handle<UiButton> btnQuit, btnResSpawn, btnReplay;
    /// Parts moved by the entrance.
    Handle<GameObject> logo, left, right, iconHero;
    /// The respawn price.
    Handle<UiText> txtGem;
    Handle<UiImage> imgHero;
    /// Gems a respawn costs.
    int gemRespawn = 10;

    /// Builds the popup (hidden) under `parent`, normally the popup layer.
    static Gameover* Create(Scene& scene, GameObject* parent);

    /// Home and Restart follow `value`; Respawn only while the gem balance
    /// covers `gemRespawn`.
    void SetClick(bool value);

    void OnClickReSpawn();
    void OnClickReStart();
    void OnClickQuit();

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateUpdate() override;

private:
    ResultParts Parts() const;
    void Hide();
};

}  // namespace gb
