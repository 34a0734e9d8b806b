/*
 * Draws a small menu scene with the real renderer into an offscreen image, saves it as a PNG,
 * loads it back and checks chosen pixels. Builder places the elements in canvas units, and the
 * checks use the same units, halved to reach the 960 x 540 picture. Colours are mostly tested as
 * ranges or against each other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/system/Storage.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/window/VideoBackendSdl.h"
#include "platform/window/WindowViewport.h"
#include "support/TempFolder.h"
#include "window/PngImage.h"

using namespace gb;

namespace {

// Keeps a reference to the scene and a bare pointer to the root, so both must outlive it.
struct Builder {
    Scene& scene;
    GameObject* root;

    // With both anchors and the pivot at the parent's top-left corner, sizeDelta is the plain size
    // and the position is the offset from that corner. A null parent means root. Play at (100,
    // 560) in a panel at (460, 140) therefore starts at canvas (560, 700).
    GameObject* Element(const char* name, GameObject* parent, Rect at) {
        GameObject* g = UiCanvas::CreateElement(scene, name, parent ? parent : root);
        UiRect* r = g->GetComponent<UiRect>();
        r->SetAnchors({0, 0}, {0, 0});
        r->pivot = {0, 0};
        r->sizeDelta = {at.width, at.height};
        r->SetAnchoredPosition({at.x, at.y});
        return g;
    }
    UiImage* Image(const char* name, GameObject* parent, Rect at, const char* sprite) {
        UiImage* image = Element(name, parent, at)->AddComponent<UiImage>();
        image->SetSprite(sprite);
        return image;
    }
    // The text stretches over the whole parent, so its alignment works against the parent's
    // rectangle. Unlike Element, a null parent is not replaced by root here.
    UiText* Label(GameObject* parent, const char* text, float size, TextAlignH align = TextAlignH::Center) {
        GameObject* g = UiCanvas::CreateElement(scene, "Label", parent);
        g->GetComponent<UiRect>()->SetStretch();
        UiText* t = g->AddComponent<UiText>();
        t->style.size = size;
        t->style.bold = true;
        t->style.alignH = align;
        t->style.alignV = TextAlignV::Middle;
        t->style.effect = TextEffect::Outline;
        t->style.effectSize = 3.0f;
        t->SetText(text);
        return t;
    }
};

// A menu panel with buttons, a skill button a quarter into its cooldown, an
// HP bar at 60 % and Vietnamese text, drawn by the real renderer offscreen
// at half the reference size.
TEST(UiRender, PanelButtonsSkillWipeBarAndTextInRealPixels) {
    testing_support::TempFolder folder;
    Storage storage(folder.path().string(), GB_ASSETS_DIR);
    // The library is shared by the whole process, so sprites left by an earlier test are dropped
    // before this renderer exists.
    SpriteLibrary::Get().Clear();
    Engine engine;
    VideoDef def;
    def.offscreen = true;
    def.width = 960;
    def.height = 540;
    auto video = VideoBackendSdl::Create(def);
    ASSERT_NE(video, nullptr);
    {
        // Built on *video, so it lives in an inner block and is destroyed before the backend.
        RenderSystem system(*video);
        system.SetBackground(Color::FromHex(0x2B6E8FFF));
        GameObject* root = engine.scene().CreateObject("Canvas");
        root->AddComponent<UiCanvas>();
        Builder b{engine.scene(), root};

        GameObject* panel = &b.Image("Panel", nullptr, {460, 140, 1000, 760}, "panel_rounded")->gameObject();
        // The negative y lets the header stick out above the panel: it covers canvas (660, 100) to
        // (1260, 210).
        GameObject* header = &b.Image("Header", panel, {200, -40, 600, 110}, "panel_header")->gameObject();
        b.Label(header, "Tiếp tục chiến đấu", 54);
        GameObject* play = &b.Image("Play", panel, {100, 560, 380, 130}, "btn_normal")->gameObject();
        play->AddComponent<UiButton>()->SetPictures("btn_normal", "btn_pressed");
        b.Label(play, "Chơi", 56);
        // This one has no UiButton; the pressed picture is set directly, so that look is drawn
        // without any input.
        GameObject* held = &b.Image("Held", panel, {520, 560, 380, 130}, "btn_pressed")->gameObject();
        b.Label(held, "Về nhà", 56);
        b.Image("Close", panel, {930, -30, 110, 110}, "icon_close");

        // HP bar at 60 %.
        b.Image("BarFrame", panel, {100, 160, 800, 70}, "bar_frame");
        // Shares the frame's rectangle and is created after it, so it is drawn on top. At 0.6 the
        // last 320 of its 800 units stay uncovered and show the frame.
        UiImage* fill = b.Image("BarFill", panel, {100, 160, 800, 70}, "bar_fill_hp");
        fill->fillMethod = UiFillMethod::Horizontal;
        fill->fillAmount = 0.6f;
        // Label takes no rectangle of its own, so an empty element supplies one.
        b.Label(b.Element("BarText", panel, {100, 160, 800, 70}), "600 <color=#FFD43BFF>/ 1000 Hp</color>", 40);

        // Coins and gems.
        b.Image("Coin", panel, {100, 280, 100, 100}, "icon_coin");
        b.Label(b.Element("CoinText", panel, {220, 280, 300, 100}), "12.3M", 56, TextAlignH::Left);
        b.Image("Gem", panel, {520, 280, 100, 100}, "icon_gem");
        b.Image("Star", panel, {660, 280, 100, 100}, "icon_star");
        b.Image("Lock", panel, {780, 280, 100, 100}, "icon_lock");

        // Skill button with a quarter of its cooldown left.
        GameObject* skill = b.Element("Skill", nullptr, {1600, 760, 240, 240});
        // The children are drawn in creation order, so the wipe covers disc and icon but not the
        // frame or the number. Disc and wipe share one rectangle, centred on canvas (1720, 880).
        b.Image("Bg", skill, {20, 20, 200, 200}, "skill_bg");
        b.Image("Icon", skill, {70, 70, 100, 100}, "icon_star");
        UiImage* wipe = b.Image("Wipe", skill, {20, 20, 200, 200}, "skill_cooldown");
        wipe->fillMethod = UiFillMethod::Radial360;
        wipe->fillAmount = 0.25f;
        b.Image("Frame", skill, {0, 0, 240, 240}, "skill_frame");
        b.Label(skill, "2.5", 60);

        b.Image("Pause", nullptr, {40, 40, 110, 110}, "icon_pause");
        b.Image("Arrow", nullptr, {40, 880, 160, 140}, "icon_arrow");

        const std::string path = (std::filesystem::temp_directory_path() / "gb_ui_render.png").string();
        ASSERT_TRUE(Screenshot::Save(path));
        gbtest::PngImage image;
        ASSERT_TRUE(image.Load(path));
        ASSERT_EQ(image.width, 960);
        // Halves and truncates, so at(600, 335) reads pixel (300, 167).
        auto at = [&](float canvasX, float canvasY) {  // half scale
            return image.At(static_cast<int>(canvasX * 0.5f), static_cast<int>(canvasY * 0.5f));
        };
        // Background outside the panel, the panel's dark blue inside.
        EXPECT_TRUE(gbtest::Near(at(300, 540), Color::FromHex(0x2B6E8FFF)));
        // y = 600 lies between the icon row, which ends at 520, and the buttons, which start at
        // 700, so this is bare panel.
        const Color inside = at(700, 600);
        EXPECT_LT(inside.r, 0.25f);
        EXPECT_GT(inside.b, inside.r);
        // The bar: red up to 60 % (x = 560 + 480), the dark frame after.
        const Color red = at(600, 335), empty = at(1300, 335);
        // Both samples are on the bar's middle line, 300 + 35. x = 600 is inside the fill, and
        // 1300 is past its end at 1040 but before the bar's end at 1360.
        EXPECT_GT(red.r, 0.6f);
        EXPECT_LT(red.g, 0.45f);
        EXPECT_LT(empty.r, 0.25f);
        // The button face is green.
        const Color green = at(580, 720);
        EXPECT_GT(green.g, green.r + 0.2f);
        // The wipe darkens the top-right quarter of the skill disc only.
        const Color wiped = at(1720 + 40, 880 - 60), clear = at(1720 - 40, 880 - 60);
        // The two points mirror each other across the disc's centre line and lie above the icon,
        // whose top is at 830, so the wipe is what sets them apart.
        EXPECT_LT(wiped.r + wiped.g + wiped.b, clear.r + clear.g + clear.b - 0.1f);
        // Text was drawn: bright pixels in the header where the title sits.
        const int bright = image.Count(350, 60, 610, 100, [](const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
        // The counted area is in image pixels, not canvas units; the header covers pixels (330,
        // 50) to (630, 105).
        EXPECT_GT(bright, 100);
        // Setting the variable to anything, even an empty value, keeps the picture.
        if (!std::getenv("GB_KEEP_SCREENSHOTS")) std::filesystem::remove(path);
    }
    // Main() outlives this test, so it goes back to a default viewport for the tests that follow.
    WindowViewport::Main() = WindowViewport();
    SpriteLibrary::Get().Clear();
}

}  // namespace
