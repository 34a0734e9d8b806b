/*
 * Builds and drives one level button. Create makes the parts with an empty label, because the
 * stage is unknown until SetStatus writes it; SetStatus then draws the button and, when its level
 * is the one in currentMapPlaying, moves the shared marker under it. A click hands level and stage
 * to MapControl and activates the hero picker of SelectLevel. Levels count from 1 inside a stage,
 * while MapControl gets a number counted from 0 over all stages.
 */
#include "screens/ButtonLevelInfo.h"

#include "level/MapControl.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Tween.h"
#include "platform/scene/TweenManager.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiName.h"
#include "platform/ui/UiText.h"
#include "data/Localize.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"
#include "screens/SelectLevel.h"

namespace gb {

namespace {
constexpr glm::vec2 kButtonSize{180, 180};
constexpr glm::vec2 kBossSize{230, 230};
// Declared as a float, so both uses cast it to int before multiplying by the stage.
constexpr float kLevelsPerStage = 7;
}  // namespace

ButtonLevelInfo* ButtonLevelInfo::Create(Scene& scene, GameObject* page, int level, bool isBoss, glm::vec2 center) {
    const glm::vec2 size = isBoss ? kBossSize : kButtonSize;
    UiButton* button = PopupWidgets::Button(scene, "Level" + std::to_string(level), page, center, size,
                                            isBoss ? "level_boss_open" : "level_open", "", "");
    GameObject* face = &button->gameObject();
    auto* info = face->AddComponent<ButtonLevelInfo>();
    info->level = level;
    info->isBoss = isBoss;
    info->btnLevel = button;
    info->imgLevel = face->GetComponent<UiImage>();
    info->txtNameLevel = PopupWidgets::Label(scene, "Name", face, {0, isBoss ? 18.0f : -4.0f}, {size.x - 20, 70},
                                             isBoss ? 50.0f : 52.0f, "");
    info->lockIcon = &PopupWidgets::Image(scene, "Lock", face, {0, size.y * 0.36f}, {72, 72}, "icon_lock")->gameObject();
    return info;
}

std::string ButtonLevelInfo::Label() const {
    if (isBoss) return Localize::Format("selectLevel.boss", "Boss");
    return std::to_string(stage + 1) + " - " + std::to_string(level);
}

void ButtonLevelInfo::SetStatus(int stageIndex, int statusLevel, const std::array<std::string, 2>& sprite) {
    stage = stageIndex;
    if (UiText* t = txtNameLevel.Get()) t->SetText(Label());
    MenuWidgets::Name(&gameObject(), "selectLevel.level." + std::to_string(stage + 1) + "-" + std::to_string(level));
    UiImage* image = imgLevel.Get();
    UiButton* button = btnLevel.Get();
    // A status other than 0 or 1 leaves the pictures, lock, text colour and clickability as they
    // were.
    if (statusLevel == 1 || statusLevel == 0) {
        const bool open = statusLevel == 1;
        if (image) image->SetSprite(sprite[open ? 1 : 0]);
        if (button) button->SetPictures(sprite[open ? 1 : 0], "");
        if (button) button->interactable = open;
        if (GameObject* lock = lockIcon.Get()) lock->SetActive(!open);
        if (UiText* t = txtNameLevel.Get()) t->color = open ? Color::White() : Color(0.8f, 0.82f, 0.86f, 1.0f);
    }
    // Both sides count from 1 over all stages: level 3 of stage index 1 gives 3 + 7 * 1 = 10,
    // which matches a currentMapPlaying of 9.
    if (level + static_cast<int>(kLevelsPerStage) * stage == currentMapPlaying + 1) {
        if (GameObject* marker = posCurMap.Get()) {
            // The bob loops endlessly and is relative, so the old tween is killed and the position
            // reset first; otherwise two tweens would move the marker, starting from a drifted
            // height.
            TweenManager::Get().KillAll(marker);
            marker->transform().SetParent(&transform(), false);
            // Negative y is up: -180 / 2 - 34 = -124 for an ordinary button, -230 / 2 - 34 = -149
            // for a boss.
            const float top = -(isBoss ? kBossSize.y : kButtonSize.y) / 2 - 34.0f;
            marker->transform().localPosition = glm::vec3(0.0f, top, 0.0f);
            marker->transform().localScale = glm::vec3(1.0f);
            marker->SetActive(true);
            Tween::LocalMoveY(marker, -kBob, kBobSeconds)
                .SetRelative()
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::InOutSine)
                .SetUnscaled()
                .SetTarget(marker);
        }
    }
}

void ButtonLevelInfo::OnStart() {
    if (UiButton* b = btnLevel.Get()) b->AddListener([this] { OnclickBtnLevel(); });
}

void ButtonLevelInfo::OnclickBtnLevel() {
    PopupWidgets::Play(TypeClip::popup);
    SelectLevel* screen = SelectLevel::Ins;
    if (screen) screen->isSelect = true;
    if (MapControl* map = MapControl::Ins) {
        // Counted from 0 over all stages: level 3 of stage index 1 becomes 3 + 7 - 1 = 9.
        map->level = level + static_cast<int>(kLevelsPerStage) * stage - 1;
        map->stage = stage;
    }
    if (screen)
        if (GameObject* picker = screen->selectHero.Get()) picker->SetActive(true);
}

}  // namespace gb
