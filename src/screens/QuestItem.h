// One row of the quest popup: the reward icon and amount, the description
// with the current target in it, the progress of a counting quest, and the
// Claim button or the done tick.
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
struct Achievement;

class QuestItem : public Behaviour {
public:
    TypeQuest typeQuest = TypeQuest::CompleteStage;
    Handle<UiImage> imgGem;
    Handle<UiText> txtCount, txtInfo;
    /// "1/2" for the quests that count up (the screen's own addition).
    Handle<UiText> txtProgress;
    Handle<UiButton> btnClame;
    Handle<GameObject> tick;

    /// A row view under `parent`, sized for the list.
    static GameObject* Create(Scene& scene, GameObject* parent);

    /// Draws `achievement` with the reward icon `iconGem` (the coin icon for
    /// coin rewards). The description is the player's language's, else the
    /// file's.
    void SetData(const std::string& iconGem, const Achievement& achievement);
    /// Posts the claim and makes itself unpressable.
    void OnClickBtnClame();
    /// The name scripts know the quest by ("Win2Play").
    static const char* QuestName(TypeQuest type);

protected:
    void OnStart() override;
};

}  // namespace gb
