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
#include "window/PngImage.h"

namespace gb {
namespace {

struct RewardsRender : ::testing::Test, test::RewardsWorld {
    std::unique_ptr<VideoBackendSdl> video;
    std::unique_ptr<RenderSystem> system;
    GameObject* canvas = nullptr;

    RewardsRender() {
        SpriteLibrary::Get().Clear();
        VideoDef def;
        def.offscreen = true;
        def.width = 960;
        def.height = 540;
        video = VideoBackendSdl::Create(def);
        if (video) {
            system = std::make_unique<RenderSystem>(*video);
            system->SetBackground(Color::FromHex(0x2F5D8AFF));
            engine.AddSystem(system.get(), 1000);
        }
        canvas = scene().CreateObject("Menu");
        canvas->AddComponent<UiCanvas>();
    }
    ~RewardsRender() override {
        scene().DestroyAll();
        if (system) engine.RemoveSystem(system.get());
        system.reset();
        video.reset();
        WindowViewport::Main() = WindowViewport();
        SpriteLibrary::Get().Clear();
    }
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

TEST_F(RewardsRender, GiftShopAndGemsForCoins) {
    ASSERT_NE(system, nullptr);
    Gift* gift = Gift::Create(scene(), canvas);
    gift->gameObject().SetActive(true);
    Shot("gift");
    gift->OnClickBtnRecieve(0);
    gift->gameObject().SetActive(false);

    Shop* shop = Shop::Create(scene(), canvas);
    shop->gameObject().SetActive(true);
    Shot("shop_coins");
    shop->OnClickBtnCoin(1);
    Shot("shop_gems");
    shop->gameObject().SetActive(false);

    UseGemBuyCoin* popup = UseGemBuyCoin::Create(scene(), canvas, shop);
    popup->gameObject().SetActive(true);
    Step(1);
    Shot("usegem");
}

}  // namespace
}  // namespace gb
