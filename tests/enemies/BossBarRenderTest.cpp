// An offscreen picture of a shipped boss with its bar, hurt to 40 %: the
// bar's fill shows red over its left 40 % and the frame's dark inside over
// the rest. Set GB_KEEP_SCREENSHOTS to keep the PNG in the temp folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "enemies/Boss1.h"
#include "enemies/BossTemplates.h"
#include "enemies/EnemyHooks.h"
#include "enemies/EnemyTemplates.h"
#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/animation/SkeletonSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/window/VideoBackendSdl.h"
#include "platform/window/WindowViewport.h"
#include "support/HeadlessWorld.h"
#include "window/PngImage.h"

namespace gb {
namespace {

// Spawns a boss in a headless world, takes part of its health away, renders the scene offscreen to
// a PNG and counts red pixels in two strips of the health bar. The bar's world position is turned
// into pixels through the same camera that feeds the renderer, so the strips follow the view.
// Templates have to be registered before the boss can be found and spawned, and the render system
// lives in an inner block so that it ends before the shared viewport and sprite library are reset.
TEST(BossBarRender, TheFillShowsTheHealthLeftInsideTheFrame) {
    testing_support::HeadlessWorld world;
    SkeletonSystem skeletons{&world.engine};
    SpriteLibrary::Get().Clear();
    EnemyHooks::Reset();
    GameObject* cameraObj = world.scene().CreateObject("Main Camera");
    Camera* camera = cameraObj->AddComponent<Camera>();
    camera->isMain = true;
    cameraObj->transform().localPosition = {0.0f, 1.0f, 0.0f};
    EnemyTemplates::RegisterFromAssets();
    ASSERT_EQ(BossTemplates::RegisterFromAssets(), 4);

    VideoDef def;
    def.offscreen = true;
    def.width = 960;
    def.height = 540;
    auto video = VideoBackendSdl::Create(def);
    ASSERT_NE(video, nullptr);
    {
        RenderSystem system(*video);
        system.SetBackground(Color::FromHex(0x6A8CB0FF));
        // The callback reads the camera through a captured reference, so the camera has to outlive
        // the render system.
        system.SetViewSource([&](glm::vec2* centre, float* zoom) {
            *centre = camera->Center();
            *zoom = camera->EffectiveZoom();
            return true;
        });
        GameObject* object = ObjectPool::Get().Spawn(ObjectTemplate::Find("boss1"), {0.0f, 0.0f, 0.0f});
        ASSERT_NE(object, nullptr);
        auto* boss = object->GetComponent<Boss1>();
        ASSERT_NE(boss, nullptr);
        boss->Init(1, EnemyType::boss1);
        world.Step(40);  // grown in, idling
        DamageAttack hit;
        hit.canHurt = true;
        // Taking the loss from current health leaves 40 % whatever health the boss is tuned to,
        // which matches the 0.4 used for the strips.
        hit.damage = boss->currentHP * 0.6f;
        boss->TakeDamage(hit);
        world.Step(20);  // past the hit flash

        const std::string path = (std::filesystem::temp_directory_path() / "gb_boss_bar.png").string();
        ASSERT_TRUE(Screenshot::Save(path));
        gbtest::PngImage image;
        ASSERT_TRUE(image.Load(path));

        // World to pixels: the view is 12.8 world units across at zoom 1.
        const float perUnit = def.width / (Camera::kViewWidth * camera->EffectiveZoom());
        const glm::vec3 bar = boss->parentHeal->transform().position();
        const glm::vec2 view = camera->Center();
        const int cx = static_cast<int>(def.width / 2 + (bar.x - view.x) * perUnit);
        // World y grows upwards and pixel rows grow downwards, so the offset is subtracted here
        // but added for x.
        const int cy = static_cast<int>(def.height / 2 - (bar.y - view.y) * perUnit);
        const int half = static_cast<int>(0.8f * perUnit * 0.92f);  // inside the frame's rounded ends
        auto red = [](const Color& c) { return c.r > 0.55f && c.g < 0.4f && c.b < 0.4f; };
        // At zoom 1 a unit is 960 / 12.8 = 75 pixels, so half is 55 and the fill ends at cx - 55 +
        // 44 = cx - 11.
        const int shownEnd = cx - half + static_cast<int>(2 * half * 0.4f);
        const int x0 = cx - half + 4, x1 = shownEnd - 4;
        const int leftRed = image.Count(x0, cy - 2, x1, cy + 2, red);
        const int rightRed = image.Count(shownEnd + 6, cy - 2, cx + half, cy + 2, red);
        // With those numbers the strip is 36 pixels wide, and more than 36 * 4 * 2 / 3 = 96 of
        // them must be red.
        EXPECT_GT(leftRed, (x1 - x0) * 4 * 2 / 3);
        EXPECT_EQ(rightRed, 0);
        if (!std::getenv("GB_KEEP_SCREENSHOTS")) std::filesystem::remove(path);
    }
    WindowViewport::Main() = WindowViewport();
    SpriteLibrary::Get().Clear();
}

}  // namespace
}  // namespace gb
