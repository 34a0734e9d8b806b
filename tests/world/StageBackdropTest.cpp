#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/system/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShape.h"
#include "platform/window/VideoBackendSdl.h"
#include "platform/window/WindowViewport.h"
#include "support/HeadlessWorld.h"
#include "window/PngImage.h"
#include "world/Paralax.h"
#include "world/ParalaxParaModel.h"
#include "world/StageBackdrop.h"

namespace gb {
namespace {

struct BackdropWorld : testing_support::HeadlessWorld {
    GameObject* cameraObj = scene().CreateObject("Main Camera");
    Camera* camera = cameraObj->AddComponent<Camera>();

    BackdropWorld() {
        camera->isMain = true;
        SpriteLibrary::Get().Clear();
    }
    ~BackdropWorld() { SpriteLibrary::Get().Clear(); }
};

// Every strip has a tile under each edge of the view.
void ExpectViewCovered(StageBackdrop& backdrop, float cameraX, const std::string& what) {
    for (paralax::ParaModel* model : backdrop.paraModel) {
        bool left = false, right = false;
        for (const Handle<GameObject>& tile : model->layers) {
            const Rect r = tile->GetComponent<SpriteShape>()->SpriteBounds();
            left |= r.x <= cameraX - Camera::kViewWidth / 2 && r.xMax() > cameraX - Camera::kViewWidth / 2;
            right |= r.x < cameraX + Camera::kViewWidth / 2 && r.xMax() >= cameraX + Camera::kViewWidth / 2;
        }
        EXPECT_TRUE(left && right) << what << " strip " << model->gameObject().name << " at camera x " << cameraX;
    }
}

TEST(StageBackdrop, EveryStageBuildsInEachLookAndKeepsTheViewCovered) {
    for (int stage = 0; stage < BackdropLayout::kStageCount; ++stage) {
        for (int look = 0; look < BackdropLayout::kLookCount; ++look) {
            BackdropWorld world;
            const std::string what = "stage " + std::to_string(stage + 1) + " look " + std::to_string(look);
            const int problemsBefore = Log::ProblemCount();
            StageBackdrop* backdrop = StageBackdrop::Build(world.scene(), nullptr, stage, look);
            world.Step();
            EXPECT_EQ(Log::ProblemCount(), problemsBefore) << what << ": " << Log::LastProblem();
            EXPECT_TRUE(backdrop->layout().Check().empty()) << what;
            EXPECT_EQ(backdrop->stage(), stage);
            EXPECT_EQ(backdrop->look(), look);
            ASSERT_GE(backdrop->paraModel.size(), 4u) << what;

            // Bound to the camera: its Paralax moves exactly these strips.
            Paralax* paralax = world.cameraObj->GetComponent<Paralax>();
            ASSERT_NE(paralax, nullptr);
            EXPECT_EQ(paralax->BG.size(), backdrop->paraModel.size());
            for (paralax::ParaModel* model : backdrop->paraModel) {
                EXPECT_EQ(model->cameraFollow.Get(), world.cameraObj);
                ASSERT_EQ(model->materialBG.size(), 2u);
                for (const Handle<GameObject>& tile : model->layers) {
                    SpriteShape* shape = tile->GetComponent<SpriteShape>();
                    EXPECT_EQ(shape->spriteName(), model->materialBG[static_cast<size_t>(look)].sprite) << what;
                    EXPECT_NE(shape->sprite(), nullptr) << what << " " << shape->spriteName();
                }
            }
            // Only this look's air moves, and it is already full.
            GameObject* ambient = backdrop->gameObject().FindChild("Ambient");
            ASSERT_NE(ambient, nullptr);
            int playing = 0;
            for (Transform* t : ambient->transform().children()) {
                if (!t->gameObject().activeInHierarchy()) continue;
                ++playing;
                EXPECT_GT(t->gameObject().GetComponent<ParticleSystem>()->particleCount(), 0) << what;
            }
            EXPECT_EQ(playing, 1) << what;

            // A long walk right, then a run back past the start.
            float x = 0.0f;
            for (int f = 0; f < 1500; ++f) {
                x += 0.2f;
                world.cameraObj->transform().localPosition.x = x;
                world.Step();
                if (f % 50 == 0) ExpectViewCovered(*backdrop, x, what);
            }
            for (int f = 0; f < 1000; ++f) {
                x -= 0.45f;
                world.cameraObj->transform().localPosition.x = x;
                world.Step();
                if (f % 50 == 0) ExpectViewCovered(*backdrop, x, what);
            }

            backdrop->SetBG(1 - look);
            for (paralax::ParaModel* model : backdrop->paraModel)
                EXPECT_EQ(model->layers[0]->GetComponent<SpriteShape>()->spriteName(),
                          model->materialBG[static_cast<size_t>(1 - look)].sprite);
            EXPECT_EQ(backdrop->look(), 1 - look);
        }
    }
}

TEST(StageBackdrop, UnknownStageOrLookFallsBackAndACameraJumpIsCoveredAtOnce) {
    BackdropWorld world;
    StageBackdrop* backdrop = StageBackdrop::Build(world.scene(), nullptr, 7, -2);
    EXPECT_EQ(backdrop->stage(), 0);
    EXPECT_EQ(backdrop->look(), 0);
    EXPECT_FALSE(backdrop->paraModel.empty());
    backdrop->SetBG(3);  // ignored
    EXPECT_EQ(backdrop->look(), 0);
    world.Step();

    // A restart teleports the camera far away; one tile per frame cannot
    // follow, Recenter lays every strip out at once.
    world.cameraObj->transform().localPosition.x = 500.0f;
    world.Step();
    backdrop->Recenter();
    ExpectViewCovered(*backdrop, 500.0f, "after a jump");
    world.Step();
    ExpectViewCovered(*backdrop, 500.0f, "a frame after a jump");

    // A second backdrop (the next stage) replaces the first one's layers on the camera.
    world.scene().Destroy(&backdrop->gameObject());
    StageBackdrop* next = StageBackdrop::Build(world.scene(), nullptr, 1, 1);
    EXPECT_EQ(world.cameraObj->GetComponent<Paralax>()->BG.size(), next->paraModel.size());
}

// Offscreen pictures of every stage in both looks. The clear colour is a
// magenta no backdrop uses, so any pixel of it is a gap between tiles or
// layers. Set GB_KEEP_SCREENSHOTS to keep the PNGs in the temp folder.
TEST(StageBackdrop, RendersWithoutGapsInEveryLook) {
    for (int stage = 0; stage < BackdropLayout::kStageCount; ++stage) {
        for (int look = 0; look < BackdropLayout::kLookCount; ++look) {
            BackdropWorld world;
            VideoDef def;
            def.offscreen = true;
            def.width = 960;
            def.height = 540;
            auto video = VideoBackendSdl::Create(def);
            ASSERT_NE(video, nullptr);
            {
                RenderSystem system(*video);
                system.SetBackground(Color::FromHex(0xFF00FFFF));
                system.SetViewSource([&](glm::vec2* centre, float* zoom) {
                    *centre = world.camera->Center();
                    *zoom = world.camera->EffectiveZoom();
                    return true;
                });
                StageBackdrop* backdrop = StageBackdrop::Build(world.scene(), nullptr, stage, look);
                // Walk far enough that every strip has recycled tiles. The view is
                // one tile wide, so a seam of the world-fixed ground is always in it.
                float x = 0.0f;
                for (int f = 0; f < 600; ++f) {
                    x += 0.1f;
                    world.cameraObj->transform().localPosition.x = x;
                    world.Step();
                }
                const std::string name = "gb_backdrop_stage" + std::to_string(stage + 1) + "_" +
                                         backdrop->layout().looks[static_cast<size_t>(look)] + ".png";
                const std::string path = (std::filesystem::temp_directory_path() / name).string();
                ASSERT_TRUE(Screenshot::Save(path));
                gbtest::PngImage image;
                ASSERT_TRUE(image.Load(path));
                const int gaps = image.Count(0, 0, image.width, image.height, [](const Color& c) {
                    return c.r > 0.95f && c.g < 0.05f && c.b > 0.95f;
                });
                EXPECT_EQ(gaps, 0) << name;
                // The sky sits above the ground and differs from it.
                const Color top = image.At(480, 20), bottom = image.At(480, 520);
                EXPECT_FALSE(gbtest::Near(top, bottom, 0.1f)) << name;
                if (!std::getenv("GB_KEEP_SCREENSHOTS")) std::filesystem::remove(path);
            }
            WindowViewport::Main() = WindowViewport();
        }
    }
}

}  // namespace
}  // namespace gb
