// The reward popups drawn offscreen as a player sees them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/UiCanvas.h"
#include "platform/window/VideoBackendSdl.h"
#include "platform/window/WindowViewport.h"
#include "screens/Gift.h"
#include "screens/RewardsFixture.h"
#include "screens/Shop.h"
#include "screens/UseGemBuyCoin.h"
#include "support/OffscreenScreen.h"
#include "window/PngImage.h"

namespace gb {
namespace {

// Adds a real renderer and a canvas to the rewards world. The constructor and destructor tie the
// renderer to the engine and untie it again.
struct RewardsRender : ::testing::Test, test::RewardsWorld {
    testing_support::OffscreenScreen screen{Color::FromHex(0x2F5D8AFF)};
    // Borrowed from screen, which must be declared first as this line reads it. It is null when no
    // renderer could be made, hence the checks before use.
    RenderSystem* system = screen.system.get();
    GameObject* canvas = nullptr;

    RewardsRender() {
        SpriteLibrary::Get().Clear();
        if (system) engine.AddSystem(system, 1000);
        canvas = scene().CreateObject("Menu");
        canvas->AddComponent<UiCanvas>();
    }
    // The order matters. Scene objects go while the renderer still exists, then the engine lets go
    // of the system, because screen is destroyed before the engine in the base class and would
    // leave it a dead pointer. The sprites are cleared last.
    ~RewardsRender() override {
        scene().DestroyAll();
        if (system) engine.RemoveSystem(system);
        SpriteLibrary::Get().Clear();
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // save or load the image is still returned, and the probes run on it.
    gbtest::PngImage Shot(const std::string& name) {
        Step(2);
        const std::string path = (std::filesystem::temp_directory_path() / ("gb_" + name + ".png")).string();
        EXPECT_TRUE(Screenshot::Save(path));
        gbtest::PngImage image;
        EXPECT_TRUE(image.Load(path));
        if (!std::getenv("GB_KEEP_SCREENSHOTS")) std::filesystem::remove(path);
        return image;
    }
};

/// A canvas point given from the screen centre (y down), read from the half-size picture.
Color At(const gbtest::PngImage& image, float x, float y) {
    // The day 1 frame at (-702 - 97, 80) becomes ((960 - 799) / 2, (540 + 80) / 2), cut to pixel
    // (80, 310).
    return image.At(static_cast<int>((960.0f + x) * 0.5f), static_cast<int>((540.0f + y) * 0.5f));
}
bool Golden(const Color& c) { return c.r > 0.7f && c.g > 0.4f && c.b < 0.35f; }
bool Greenish(const Color& c) { return c.g > c.r + 0.15f && c.g > c.b; }
// Blue may go higher than red and green, so a dark blue frame counts as dark.
bool Dark(const Color& c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.5f; }

TEST_F(RewardsRender, GiftShopAndGemsForCoins) {
    ASSERT_NE(system, nullptr);
    Gift* gift = Gift::Create(scene(), canvas);
    gift->gameObject().SetActive(true);
    // Day cards are 234 px apart around the centre, at y 80; their buttons 124 below.
    constexpr float kDay1 = -3 * 234.0f, kDay2 = -2 * 234.0f, kCardY = 80.0f;
    {
        const gbtest::PngImage image = Shot("gift");
        EXPECT_TRUE(Golden(At(image, -250, -300))) << "title banner";
        EXPECT_TRUE(Golden(At(image, kDay1 - 97, kCardY))) << "day 1 is ready: gold frame";
        EXPECT_TRUE(Dark(At(image, kDay2 - 97, kCardY))) << "day 2 is locked: dark frame";
        EXPECT_TRUE(Golden(At(image, kDay1 - 60, kCardY + 124))) << "day 1 Claim button";
    }
    // The index starts at 0, so this claims day 1. The same frame point is probed before and
    // after, and must lose its gold.
    gift->OnClickBtnRecieve(0);
    {
        const gbtest::PngImage image = Shot("gift_claimed");
        EXPECT_TRUE(Greenish(At(image, kDay1 - 30, kCardY + 130))) << "the claimed tick";
        EXPECT_FALSE(Golden(At(image, kDay1 - 97, kCardY))) << "a claimed card loses its gold frame";
    }
    // Hidden before the shop opens, so that the next pictures show one popup only.
    gift->gameObject().SetActive(false);

    Shop* shop = Shop::Create(scene(), canvas);
    shop->gameObject().SetActive(true);
    // The tabs mirror each other: coins at -165, gems at +165. Both are probed in each picture, to
    // show that exactly one is lit.
    constexpr float kTabY = -280.0f, kTabX = 165.0f;
    {
        const gbtest::PngImage image = Shot("shop_coins");
        EXPECT_TRUE(Golden(At(image, -kTabX + 60, kTabY + 36))) << "coin tab selected";
        EXPECT_FALSE(Golden(At(image, kTabX + 60, kTabY + 36)));
        EXPECT_TRUE(Greenish(At(image, -570 - 100, -98 + 106))) << "first pack's price tag";
    }
    // The argument picks the tab, and 1 is the gem tab.
    shop->OnClickBtnCoin(1);
    {
        const gbtest::PngImage image = Shot("shop_gems");
        EXPECT_TRUE(Golden(At(image, kTabX + 60, kTabY + 36))) << "gem tab selected";
        EXPECT_FALSE(Golden(At(image, -kTabX + 60, kTabY + 36)));
    }
    shop->gameObject().SetActive(false);

    UseGemBuyCoin* popup = UseGemBuyCoin::Create(scene(), canvas, shop);
    popup->gameObject().SetActive(true);
    Step(1);
    {
        const gbtest::PngImage image = Shot("usegem");
        // Three offers stand 420 apart. The probe lies 80 left of each centre, away from the
        // middle of the button: for -420 that is pixel (230, 395).
        for (float x : {-420.0f, 0.0f, 420.0f}) EXPECT_TRUE(Golden(At(image, x - 80, 80 + 170))) << "Take " << x;
    }
}

}  // namespace
}  // namespace gb
