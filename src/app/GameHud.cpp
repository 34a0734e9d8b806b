/*
 * Builds the in-level HUD once, then keeps pulling state into it. Create places every widget by
 * the pixel constants below, hands each skill button's ButtonCooldown to the InputControl and ends
 * with a first Refresh. OnStart registers the button rectangles with VirtualButtons under the
 * buttons' names, and those same names later tell RefreshButton whether a button is held. From
 * then on OnLateUpdate calls Refresh, which reads UIGamePlay, InputControl and the cooldowns but
 * never writes back to them.
 */
#include "app/GameHud.h"

#include "heroes/ButtonCooldown.h"
#include "heroes/InputControl.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"
#include "platform/VirtualButtons.h"
#include "screens/UIGamePlay.h"

namespace gb {

namespace {

// Layout on the 1920 × 1080 canvas (pixels, y down): the status panel in the
// top-left corner, the walk buttons bottom-left under the left thumb, the
// attack button bottom-right under the right thumb with the four skills in
// an arc around it.
const Rect kPanel(24, 20, 640, 190);
// The portrait covers x 35 to 185 and y 40 to 190, so it stays inside kPanel, and the name and
// bars starting at x 200 clear its right edge. Move these together.
constexpr glm::vec2 kPortraitCentre{110, 115};
constexpr float kPortraitSize = 150.0f;
const Rect kName(200, 34, 330, 54);
const Rect kLevel(520, 34, 130, 54);
const Rect kHpBar(200, 96, 440, 42);
const Rect kExpBar(200, 152, 440, 26);
constexpr float kMoveSize = 190.0f;
constexpr glm::vec2 kMoveLeft{150, 930};
constexpr glm::vec2 kMoveRight{370, 930};
// The attack button spans x 1645 to 1875 and y 805 to 1035. The skill squares keep clear of it and
// of each other: Skill1 ends at x 1580 and Skill4 at y 740. Enlarging a size constant eats into
// these gaps, the smallest being 10 pixels of height between Skill2 and Skill3.
constexpr float kAttackSize = 230.0f;
constexpr glm::vec2 kAttack{1760, 920};
constexpr float kSkillSize = 150.0f;
constexpr std::array<glm::vec2, 4> kSkillCentres{glm::vec2{1505, 975}, glm::vec2{1480, 775},
                                                 glm::vec2{1585, 615}, glm::vec2{1770, 665}};

const Color kPortraitColor = Color::FromHex(0x3B4E7AFF);
const Color kHeldTint(0.72f, 0.85f, 1.0f, 1.0f);
const Color kWipeColor(0.05f, 0.06f, 0.12f, 0.72f);

// Anchors and pivot all sit at the parent's (0, 0) corner, so `r` is measured from that corner and
// not from the canvas. A label that should cover its frame therefore passes Rect(0, 0, width,
// height).
GameObject* Element(Scene& scene, const std::string& name, GameObject* parent, const Rect& r) {
    GameObject* obj = UiCanvas::CreateElement(scene, name, parent);
    UiRect* rect = obj->GetComponent<UiRect>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->pivot = {0, 0};
    rect->SetSize({r.width, r.height});
    rect->SetAnchoredPosition({r.x, r.y});
    return obj;
}

// Turns a centre into the corner form Element expects: kMoveLeft {150, 930} with size 190 gives
// Rect(55, 835, 190, 190).
Rect Centred(glm::vec2 centre, float size) { return Rect(centre.x - size / 2, centre.y - size / 2, size, size); }

UiImage* Image(GameObject* obj, const std::string& sprite, Color color = Color::White()) {
    UiImage* image = obj->AddComponent<UiImage>();
    image->SetSprite(sprite);
    image->color = color;
    return image;
}

UiText* Label(Scene& scene, GameObject* parent, const std::string& name, float size, TextAlignH align,
              const Rect& r) {
    GameObject* obj = Element(scene, name, parent, r);
    UiText* text = obj->AddComponent<UiText>();
    text->style.size = size;
    text->style.bold = true;
    text->style.alignH = align;
    text->style.alignV = TextAlignV::Middle;
    text->style.wrap = false;
    text->style.effect = TextEffect::Outline;
    text->style.effectSize = 3.0f;
    text->bestFit = true;
    return text;
}

// A child that fills its parent's rectangle.
GameObject* Fill(Scene& scene, const std::string& name, GameObject* parent, float inset = 0.0f) {
    GameObject* obj = UiCanvas::CreateElement(scene, name, parent);
    UiRect* rect = obj->GetComponent<UiRect>();
    rect->SetStretch();
    // The inset moves the far edges inward by a negative offset. With 5 the 440 × 42 hit-point
    // frame leaves a fill of 430 × 32.
    rect->SetOffsets({inset, inset}, {-inset, -inset});
    return obj;
}

// Makes the parts common to all seven buttons, scaled from the width: at 230 the icon is inset by
// 46 and the label size is about 78. `wipe`, `countdown` and `cooldown` stay null here; code that
// uses them must test `cooldown` first, as RefreshButton does.
GameHud::Button MakeButton(Scene& scene, GameObject* parent, const std::string& name, const Rect& r,
                           const char* face, const char* facePressed) {
    GameHud::Button b;
    b.name = name;
    b.object = Element(scene, name, parent, r);
    b.face = Image(b.object, face);
    (void)facePressed;
    GameObject* icon = Fill(scene, name + " icon", b.object, r.width * 0.2f);
    // The icon starts without a sprite; Create or ShowIcon supplies it later.
    b.icon = Image(icon, "");
    b.icon->preserveAspect = true;
    b.icon->raycastTarget = false;
    b.label = Label(scene, b.object, name + " label", r.width * 0.34f, TextAlignH::Center,
                    Rect(0, 0, r.width, r.height));
    return b;
}

}  // namespace

// The state objects are kept as handles, because they may go away before the view does and Refresh
// then skips them. The widgets are plain pointers, since they are created under the same canvas
// root as this component.
GameHud* GameHud::Create(Scene& scene, GameObject& canvasRoot, UIGamePlay& hudState, InputControl& input) {
    GameObject* root = &canvasRoot;
    auto* view = root->AddComponent<GameHud>();
    view->hud = &hudState;
    view->controls = &input;

    // Status panel.
    GameObject* panel = Element(scene, "HudPanel", root, kPanel);
    Image(panel, "panel_rounded", Color(1, 1, 1, 0.92f))->raycastTarget = false;
    GameObject* portrait = Element(scene, "imgHero", root, Centred(kPortraitCentre, kPortraitSize));
    view->portrait = Image(portrait, "btn_round", kPortraitColor);
    view->portrait->raycastTarget = false;
    view->portraitLetter = Label(scene, portrait, "imgHero letter", 84, TextAlignH::Center,
                                 Rect(0, 0, kPortraitSize, kPortraitSize));
    view->txtHero = Label(scene, root, "txtHero", 40, TextAlignH::Left, kName);
    view->txtLevel = Label(scene, root, "txtLevel", 34, TextAlignH::Right, kLevel);
    view->txtLevel->style.color = Color::FromHex(0xFFE066FF);

    GameObject* hpFrame = Element(scene, "HpFrame", root, kHpBar);
    Image(hpFrame, "bar_frame")->raycastTarget = false;
    view->imgHp = Image(Fill(scene, "imgHp", hpFrame, 5.0f), "bar_fill_hp");
    view->imgHp->fillMethod = UiFillMethod::Horizontal;
    view->imgHp->raycastTarget = false;
    view->txtHp = Label(scene, hpFrame, "txtHp", 28, TextAlignH::Center, Rect(0, 0, kHpBar.width, kHpBar.height));

    GameObject* expFrame = Element(scene, "ExpFrame", root, kExpBar);
    Image(expFrame, "bar_frame")->raycastTarget = false;
    view->imgExp = Image(Fill(scene, "imgExp", expFrame, 4.0f), "bar_fill_exp");
    view->imgExp->fillMethod = UiFillMethod::Horizontal;
    view->imgExp->raycastTarget = false;
    view->txtExp = Label(scene, expFrame, "txtExp", 20, TextAlignH::Center, Rect(0, 0, kExpBar.width, kExpBar.height));

    // Controls.
    view->moveAndAttack[0] = MakeButton(scene, root, InputControl::kMoveLeft, Centred(kMoveLeft, kMoveSize),
                                        "btn_round", "btn_round_pressed");
    view->moveAndAttack[1] = MakeButton(scene, root, InputControl::kMoveRight, Centred(kMoveRight, kMoveSize),
                                        "btn_round", "btn_round_pressed");
    view->moveAndAttack[2] = MakeButton(scene, root, InputControl::kAttack, Centred(kAttack, kAttackSize),
                                        "btn_round", "btn_round_pressed");
    // The walk arrows are set once here because Refresh calls ShowIcon only for the attack and
    // skill buttons. The negative x scale mirrors the one arrow sprite for walking left.
    view->moveAndAttack[0].icon->SetSprite("icon_arrow");
    view->moveAndAttack[0].icon->gameObject().transform().localScale = {-1.0f, 1.0f, 1.0f};
    view->moveAndAttack[1].icon->SetSprite("icon_arrow");
    for (int i = 0; i < 4; ++i) {
        Button& b = view->skills[static_cast<size_t>(i)];
        // The assignment replaces the whole Button, so the wipe, countdown and cooldown have to be
        // filled in after it.
        b = MakeButton(scene, root, InputControl::kSkills[static_cast<size_t>(i)],
                       Centred(kSkillCentres[static_cast<size_t>(i)], kSkillSize), "skill_bg", "skill_bg");
        GameObject* frame = Fill(scene, b.name + " frame", b.object);
        Image(frame, "skill_frame")->raycastTarget = false;
        b.wipe = Image(Fill(scene, b.name + " wipe", b.object, 6.0f), "skill_cooldown", kWipeColor);
        b.wipe->fillMethod = UiFillMethod::Radial360;
        b.wipe->raycastTarget = false;
        b.countdown = Label(scene, b.object, b.name + " countdown", 46, TextAlignH::Center,
                            Rect(0, 0, kSkillSize, kSkillSize));
        b.cooldown = b.object->AddComponent<ButtonCooldown>();
        b.cooldown->btnSkill = b.name;
        // Appends in skill order, so btnSkills lines up with Skill1 to Skill4 if it was empty
        // before. A second Create on the same InputControl would add four more entries.
        input.btnSkills.push_back(b.cooldown);
    }
    // Has to come last: Refresh uses the widget pointers without null checks.
    view->Refresh();
    return view;
}

void GameHud::OnStart() { RegisterOnScreenButtons(); }

void GameHud::RegisterOnScreenButtons() {
    // CanvasBounds below depends on a finished layout, so it is brought up to date first.
    if (UiCanvas* canvas = gameObject().GetComponent<UiCanvas>()) canvas->UpdateLayout();
    auto add = [](Button& b) {
        if (!b.object) return;
        // Walk and attack buttons have no cooldown and count as enabled; a skill button follows
        // its `shown` flag.
        const bool enabled = !b.cooldown || b.cooldown->shown;
        VirtualButtons::SetOnScreen(b.name, b.object->GetComponent<UiRect>()->CanvasBounds(), enabled);
    };
    for (Button& b : moveAndAttack) add(b);
    for (Button& b : skills) add(b);
}

void GameHud::OnLateUpdate() { Refresh(); }

void GameHud::ShowIcon(Button& button, const std::string& sprite, const std::string& fallback) {
    // Until a skill has its own picture, its key number stands in for it.
    const bool has = !sprite.empty() && SpriteLibrary::Get().Find(sprite) != nullptr;
    // A sprite that the library doesn't find is treated like an empty name: the old picture is
    // cleared and the image switched off. Comparing first avoids setting the same sprite every
    // frame.
    if (button.icon->spriteName() != (has ? sprite : std::string())) button.icon->SetSprite(has ? sprite : "");
    button.icon->SetEnabled(has);
    // The countdown takes the label's place while a cooldown shows.
    const bool counting = button.cooldown && button.cooldown->overlayShown;
    // Skill 2 without a picture shows "2" while ready and nothing while its overlay is up, when
    // `countdown` shows the time instead. With a picture the label is empty in both cases.
    const std::string label = has || counting ? std::string() : fallback;
    if (button.label->text() != label) button.label->SetText(label);
}

// Polls the virtual button by name, so any source that holds it gives the same tint and shrink; a
// 150 pixel skill button draws at 141 while held.
void GameHud::RefreshButton(Button& button) {
    const bool held = VirtualButtons::GetButton(button.name);
    button.face->color = held ? kHeldTint : Color::White();
    button.object->transform().localScale = held ? glm::vec3(0.94f, 0.94f, 1.0f) : glm::vec3(1.0f);
    if (ButtonCooldown* cd = button.cooldown) {
        // Deactivating the button's object hides its icon, frame, wipe and label with it.
        if (button.object->activeSelf() != cd->shown) button.object->SetActive(cd->shown);
        button.wipe->SetEnabled(cd->overlayShown);
        button.wipe->fillAmount = cd->fillAmount;
        button.countdown->SetEnabled(cd->overlayShown);
        if (cd->overlayShown && button.countdown->text() != cd->countdownText) button.countdown->SetText(cd->countdownText);
    }
}

void GameHud::Refresh() {
    if (UIGamePlay* state = hud.Get()) {
        if (txtHero->text() != state->txtHero) txtHero->SetText(state->txtHero);
        if (txtLevel->text() != state->txtLevel) txtLevel->SetText(state->txtLevel);
        // The two strings are joined as they are, so any separator must already be part of one of
        // them.
        const std::string hpText = state->txtHp + state->txtHpMax;
        if (txtHp->text() != hpText) txtHp->SetText(hpText);
        if (txtExp->text() != state->txtExp) txtExp->SetText(state->txtExp);
        imgHp->fillAmount = state->hpFill;
        imgExp->fillAmount = state->expFill;
        // An icon name counts only if the library has the sprite. Until then the tinted disc stays
        // with the start of the hero's name on it, or with nothing if the name is empty.
        const bool hasPortrait = !state->heroIcon.empty() && SpriteLibrary::Get().Find(state->heroIcon);
        const std::string letter = !hasPortrait && !state->txtHero.empty() ? state->txtHero.substr(0, 1) : "";
        if (portraitLetter->text() != letter) portraitLetter->SetText(letter);
        if (hasPortrait && portrait->spriteName() != state->heroIcon) {
            portrait->SetSprite(state->heroIcon);
            // The placeholder's dark tint would otherwise colour the real picture too.
            portrait->color = Color::White();
        }
    }
    for (Button& b : moveAndAttack) RefreshButton(b);
    // Index 2 is the attack button, by the order in which Create fills the array.
    if (InputControl* input = controls.Get()) ShowIcon(moveAndAttack[2], input->atkIcon, "ATK");
    for (size_t i = 0; i < skills.size(); ++i) {
        Button& b = skills[i];
        RefreshButton(b);
        ShowIcon(b, b.cooldown ? b.cooldown->icon : std::string(), std::to_string(i + 1));
    }
}

}  // namespace gb
