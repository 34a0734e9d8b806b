/*
 * Builds a popup frame out of shared widgets and hands it back by value as a struct of plain
 * pointers into the scene. Create lays the parts out from `size` and stores that size, which
 * AddTab reads again later, so AddTab needs a struct that Create has filled. BindClose and ShowTab
 * are static and work on what they are given.
 */
#include "screens/RewardPanel.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "screens/PopupWidgets.h"

namespace gb {

namespace {
constexpr Color kShade(0.02f, 0.03f, 0.08f, 0.72f);
constexpr glm::vec2 kBannerSize{640.0f, 130.0f};
constexpr float kCloseSize = 110.0f;
}  // namespace

void RewardPanel::BindClose(UiButton* button, GameObject& popup, TypeClip clip) {
    if (!button) return;
    // The click may come long after this call, so the lambda holds a handle and checks it instead
    // of keeping the reference.
    Handle<GameObject> target(&popup);
    button->AddListener([target, clip] {
        PopupWidgets::Play(clip);
        if (GameObject* p = target.Get()) p->SetActive(false);
    });
}

void RewardPanel::ShowTab(UiButton* button, UiImage* image, const std::string& sprite) {
    if (button) button->SetPictures(sprite, sprite);
    else if (image) image->SetSprite(sprite);
}

UiButton* RewardPanel::AddTab(Scene& scene, int index, int count, glm::vec2 tabSize, const std::string& name,
                              const std::string& caption, float textSize) const {
    // Centres the row on the panel: three tabs 200 wide step by 230 and land at -230, 0 and 230.
    const float x = (static_cast<float>(index) - 0.5f * static_cast<float>(count - 1)) * (tabSize.x + 30.0f);
    return PopupWidgets::Button(scene, name, panel, {x, -size.y / 2 + 120}, tabSize, "tab_normal", "tab_normal",
                                caption, textSize);
}

RewardPanel RewardPanel::Create(Scene& scene, const std::string& name, GameObject* parent, glm::vec2 size,
                                const std::string& titleKey, const std::string& titleEnglish) {
    RewardPanel p;
    p.size = size;
    p.root = PopupWidgets::Fill(scene, name, parent);
    p.root->SetActive(false);
    PopupWidgets::Shade(scene, p.root, kShade);
    p.panel = &PopupWidgets::Image(scene, "Panel", p.root, {0, 30}, size, "panel_rounded", true)->gameObject();
    GameObject* banner =
        &PopupWidgets::Image(scene, "Banner", p.panel, {0, -size.y / 2 - 10}, kBannerSize, "banner_gold")->gameObject();
    p.title = PopupWidgets::Localized(
        PopupWidgets::Label(scene, "Title", banner, {0, -6}, {560, 90}, 64, titleEnglish), titleKey);
    // Sits 20 pixels in from both edges: a 1000 by 800 panel puts it at {480, -380}.
    p.close = PopupWidgets::Button(scene, "Close", p.panel, {size.x / 2 - 20, -size.y / 2 + 20},
                                   {kCloseSize, kCloseSize}, "btn_round", "btn_round_pressed", "");
    PopupWidgets::Image(scene, "Cross", &p.close->gameObject(), {0, -3}, {64, 64}, "icon_close");
    return p;
}

}  // namespace gb
