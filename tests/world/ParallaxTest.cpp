/*
 * Checks background strips and layers that move with the camera. Tests place the camera, step one
 * frame so the components take their starting values, then move it again and compare positions
 * with worked results. Two different classes named ParaModel are covered: the one in namespace
 * paralax wraps a row of tiles round the camera, while the one in gb drifts the whole strip by a
 * share of the camera's movement. ScrollBG drives the tiles of strips below it, and the last two
 * tests cover layers without tiles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShape.h"
#include "world/ParaModel.h"
#include "world/Paralax.h"
#include "world/ParalaxParaModel.h"
#include "world/ParralaxScrolling.h"
#include "world/ScrollBG.h"

namespace gb {
namespace {

constexpr float kTile = 12.8f;

// The camera exists and is marked as main before a test adds its components, so those that are
// given no camera can find this one. The members depend on each other in order: the scene comes
// from engine, and camera from cameraObj.
struct StripWorld : ::testing::Test {
    Engine engine;
    GameObject* cameraObj = engine.scene().CreateObject("Main Camera");
    Camera* camera = cameraObj->AddComponent<Camera>();

    StripWorld() { camera->isMain = true; }
    Scene& scene() { return engine.scene(); }

    /// Tiles at 0, 12.8, 25.6 … under `strip`.
    std::vector<Handle<GameObject>> AddTiles(GameObject* strip, int count) {
        std::vector<Handle<GameObject>> tiles;
        for (int i = 0; i < count; ++i) {
            GameObject* t = scene().CreateObject("Tile", &strip->transform());
            // Only the height is taken from the strip, so place the strip before adding tiles; x
            // counts from zero, not from the strip.
            t->transform().SetPosition({kTile * static_cast<float>(i), strip->transform().position().y, 0.0f});
            tiles.emplace_back(t);
        }
        return tiles;
    }
    void MoveCamera(float x) {
        cameraObj->transform().localPosition.x = x;
        // One frame for each move, so a component sees the whole jump as a single camera step.
        engine.StepFrames(1);
    }
};

// The strip holds together as one row: tiles bgSize apart, the indices naming
// the true ends, and a tile under the whole view.
void ExpectCoherentStrip(const std::vector<Handle<GameObject>>& tiles, int32_t left, int32_t right, float cameraX) {
    std::vector<float> xs;
    for (const auto& t : tiles) xs.push_back(t->transform().position().x);
    // lo and hi point into xs, whose order still matches tiles here, so the indices can be looked
    // up directly.
    const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
    EXPECT_FLOAT_EQ(xs[static_cast<size_t>(left)], *lo) << "camera " << cameraX;
    EXPECT_FLOAT_EQ(xs[static_cast<size_t>(right)], *hi) << "camera " << cameraX;
    // Must come after the index checks: sorting breaks the match between xs and tiles and changes
    // the values lo and hi point at.
    std::sort(xs.begin(), xs.end());
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], kTile, 1e-3f) << "camera " << cameraX;
    // Positions are tile centres, hence the half tile. With tiles at 12.8, 25.6 and 38.4 the row
    // covers 6.4 to 44.8, and the view must lie inside that.
    EXPECT_LE(xs.front() - kTile / 2, cameraX - Camera::kViewWidth / 2) << "camera " << cameraX;
    EXPECT_GE(xs.back() + kTile / 2, cameraX + Camera::kViewWidth / 2) << "camera " << cameraX;
}

// The model is given no layers; it collects the strip's three children by its first frame.
TEST_F(StripWorld, StripKeepsATileAheadOfACameraGoingRightThenBack) {
    GameObject* strip = scene().CreateObject("Strip");
    auto tiles = AddTiles(strip, 3);
    auto* model = strip->AddComponent<paralax::ParaModel>();
    model->cameraFollow = cameraObj;
    // 12.8 is short of the 15.6 at which the right end calls for another tile, so the first frame
    // moves nothing.
    cameraObj->transform().localPosition.x = kTile;  // over the middle tile
    engine.StepFrames(1);
    EXPECT_EQ(model->layers.size(), 3u);
    EXPECT_EQ(model->leftIndex, 0);
    EXPECT_EQ(model->rightIndex, 2);

    // Within viewZone (10) of the right tile's centre (25.6): the left tile goes round.
    MoveCamera(15.7f);
    // 25.6 - 10 = 15.6, and the camera is just past it, so tile 0 goes one tile beyond the right
    // end: 25.6 + 12.8 = 38.4. Tile 1 is then the left end and tile 0 the right.
    EXPECT_FLOAT_EQ(tiles[0]->transform().position().x, 38.4f);
    EXPECT_EQ(model->leftIndex, 1);
    EXPECT_EQ(model->rightIndex, 0);

    for (float x = 15.7f; x < 400.0f; x += 0.35f) {
        MoveCamera(x);
        ExpectCoherentStrip(tiles, model->leftIndex, model->rightIndex, x);
    }
    // The way back makes tiles wrap from right to left, and going on to -300 covers negative
    // positions as well.
    for (float x = 400.0f; x > -300.0f; x -= 0.35f) {
        MoveCamera(x);
        ExpectCoherentStrip(tiles, model->leftIndex, model->rightIndex, x);
    }
    EXPECT_EQ(strip->transform().childCount(), 3u);  // the same three tiles all the way
}

TEST_F(StripWorld, SetBgSwitchesEveryTileAndTheStripHeight) {
    GameObject* strip = scene().CreateObject("Strip");
    AddTiles(strip, 3);
    // "a" belongs to neither look, so a tile that SetBG missed would stand out.
    for (Transform* t : strip->transform().children()) t->gameObject().AddComponent<SpriteShape>()->SetSprite("a");
    auto* model = strip->AddComponent<paralax::ParaModel>();
    model->materialBG = {{"day", Color(1, 1, 1, 1)}, {"dusk", Color(0.5f, 0.4f, 0.6f, 1)}};
    model->offsetY = 1.5f;

    struct Case {
        int index;
        const char* sprite;
        float red;
        float y;
    };
    // The cases share one model and their order matters: 2 and -1 must leave behind what index 0
    // set. Look 0 raises the strip to offsetY, 1.5, while look 1 has it at 0.
    for (const Case& c : {Case{1, "dusk", 0.5f, 0.0f}, Case{0, "day", 1.0f, 1.5f}, Case{2, "day", 1.0f, 1.5f},
                          Case{-1, "day", 1.0f, 1.5f}}) {
        model->SetBG(c.index);  // 2 and -1 have no look: nothing changes
        for (Transform* t : strip->transform().children()) {
            SpriteShape* s = t->gameObject().GetComponent<SpriteShape>();
            EXPECT_EQ(s->spriteName(), c.sprite) << c.index;
            EXPECT_FLOAT_EQ(s->color.r, c.red) << c.index;
        }
        EXPECT_FLOAT_EQ(strip->transform().position().y, c.y) << c.index;
    }
}

TEST_F(StripWorld, DriftingStripFollowsAFractionOfTheCameraAndMeasuresItsTiles) {
    // The library is shared by the whole process, so it is emptied before the test and again at
    // its end to keep the sprite from other tests.
    SpriteLibrary::Get().Clear();
    auto sprite = std::make_unique<Sprite>();
    sprite->name = "test_tile_640";
    sprite->pixelsPerUnit = 100.0f;
    // The mesh is 640 pixels wide, which at 100 pixels per unit makes 6.4 units. The tiles stand
    // 12.8 apart, so a bgSize of 6.4 can come only from the sprite.
    sprite->meshMin = {-320.0f, 0.0f};
    sprite->meshMax = {320.0f, 100.0f};
    sprite->triangles = {{{-320, 0}, Color::White(), {}}, {{320, 0}, Color::White(), {}}, {{0, 100}, Color::White(), {}}};
    SpriteLibrary::Get().Add(std::move(sprite));

    GameObject* strip = scene().CreateObject("Drift");
    strip->transform().SetPosition({0.0f, 2.0f, 0.0f});
    auto tiles = AddTiles(strip, 4);
    tiles[0]->AddComponent<SpriteShape>()->SetSprite("test_tile_640");
    auto* model = strip->AddComponent<ParaModel>();
    model->layers = tiles;
    model->speedMove = 0.5f;
    // Set before the first frame, so movement is counted from 3 and the strip does not jump at the
    // start.
    cameraObj->transform().localPosition.x = 3.0f;
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(model->bgSize, 6.4f);
    EXPECT_FLOAT_EQ(model->posY, 2.0f);
    EXPECT_FLOAT_EQ(model->lastCameraX, 3.0f);
    EXPECT_EQ(model->cameraFollow.Get(), cameraObj);  // the main camera by default

    MoveCamera(7.0f);
    EXPECT_FLOAT_EQ(strip->transform().position().x, 2.0f);  // half of the camera's 4
    MoveCamera(-1.0f);
    // The camera went from 7 to -1, and half of -8 takes the strip from 2 to -2: steps add up from
    // the last camera position.
    EXPECT_FLOAT_EQ(strip->transform().position().x, -2.0f);
    EXPECT_FLOAT_EQ(model->lastCameraX, -1.0f);

    // Without a sprite on the first tile the width falls back to one view.
    GameObject* bare = scene().CreateObject("Bare");
    auto* plain = bare->AddComponent<ParaModel>();
    plain->layers = AddTiles(bare, 2);
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(plain->bgSize, 12.8f);
    SpriteLibrary::Get().Clear();
}

TEST_F(StripWorld, ScrollBgMovesTheTilesOfItsStripsButLeavesTheirIndices) {
    GameObject* driver = scene().CreateObject("Drift");
    auto* scroll = driver->AddComponent<ScrollBG>();
    GameObject* strip = scene().CreateObject("Strip", &driver->transform());
    auto tiles = AddTiles(strip, 3);
    auto* model = strip->AddComponent<ParaModel>();
    model->layers = tiles;
    model->cameraFollow = cameraObj;
    cameraObj->transform().localPosition.x = kTile;
    engine.StepFrames(1);
    ASSERT_EQ(scroll->para.size(), 1u);
    EXPECT_EQ(scroll->para[0], model);

    // With the strip's own component off, the wrap below must come from ScrollBG. It moves tile 0
    // as the strip would, but the indices stay 0 and 2 although tile 0 is now the rightmost.
    model->SetEnabled(false);  // only the driver acts now
    MoveCamera(20.0f);
    EXPECT_FLOAT_EQ(tiles[0]->transform().position().x, 38.4f);
    EXPECT_EQ(model->leftIndex, 0);
    EXPECT_EQ(model->rightIndex, 2);
}

TEST_F(StripWorld, ParalaxMovesEachLayerByItsDepth) {
    struct Case {
        float smooth;
        float expectedFraction;  // of the layer's depth factor applied per frame
    };
    // The fractions fit smooth times a frame of 1/60 s, capped at 1: 600 gives 10 and so 1, 30
    // gives 0.5, and 0 holds the layers still.
    for (const Case& c : {Case{600.0f, 1.0f}, Case{30.0f, 0.5f}, Case{0.0f, 0.0f}}) {
        auto* paralax = cameraObj->AddComponent<Paralax>();
        paralax->smooth = c.smooth;
        const float depths[] = {0.0f, 0.5f, 1.0f, -0.5f};
        std::vector<GameObject*> layers;
        for (float z : depths) {
            GameObject* layer = scene().CreateObject("Layer");
            layer->transform().SetPosition({1.0f, 2.0f, z});
            layers.push_back(layer);
            paralax->BG.emplace_back(layer);
        }
        // The case before left the camera at 6. Going back before the first frame makes 0 the new
        // component's starting position.
        cameraObj->transform().localPosition.x = 0.0f;
        engine.StepFrames(1);
        ASSERT_EQ(paralax->paralaxScales.size(), 4u);
        // The scale is the layer's negated depth.
        EXPECT_FLOAT_EQ(paralax->paralaxScales[1], -0.5f);

        MoveCamera(4.0f);
        for (size_t i = 0; i < layers.size(); ++i) {
            const glm::vec3 p = layers[i]->transform().position();
            // At depth 0.5 and smooth 30 the layer goes to 1 + 4 * 0.5 * 0.5 = 2. Depth 0 stays
            // put, and a negative depth moves against the camera.
            EXPECT_NEAR(p.x, 1.0f + 4.0f * depths[i] * c.expectedFraction, 1e-4f) << "smooth " << c.smooth;
            EXPECT_FLOAT_EQ(p.y, 2.0f);
            EXPECT_FLOAT_EQ(p.z, depths[i]);
        }
        scene().DestroyImmediate(layers[2]);  // a destroyed layer is skipped
        MoveCamera(6.0f);
        EXPECT_FLOAT_EQ(paralax->prePosCamera.x, 6.0f);
        // Each case adds another Paralax to the same camera, so the finished one is switched off.
        // layers[2] is already destroyed and must stay out of the loop below.
        paralax->SetEnabled(false);
        for (GameObject* g : {layers[0], layers[1], layers[3]}) scene().DestroyImmediate(g);
    }
}

TEST_F(StripWorld, ParralaxScrollingSitsAtAFractionOfTheCameraX) {
    GameObject* holder = scene().CreateObject("Far");
    holder->transform().SetPosition({0.0f, 1.0f, 3.0f});
    auto* scrolling = holder->AddComponent<ParralaxScrolling>();
    scrolling->xOffset = 2.0f;
    EXPECT_FLOAT_EQ(scrolling->ParallaxScale, -0.3f);
    MoveCamera(10.0f);
    EXPECT_EQ(scrolling->mainCam.Get(), camera);
    // 10 * -0.3 + 2 = -1. The position is computed from the camera's x, not added up over frames.
    EXPECT_FLOAT_EQ(holder->transform().position().x, -1.0f);
    EXPECT_FLOAT_EQ(holder->transform().position().y, 1.0f);
    EXPECT_FLOAT_EQ(holder->transform().position().z, 3.0f);

    // Without a camera it stays where it is.
    scene().DestroyImmediate(cameraObj);
    holder->transform().SetPosition({5.0f, 1.0f, 3.0f});
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(holder->transform().position().x, 5.0f);
}

}  // namespace
}  // namespace gb
