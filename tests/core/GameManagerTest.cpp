/*
 * Checks the level formulas, the life of the single GameManager instance and the rotation that
 * turns a character round. The formulas are static and need no scene, whereas the instance tests
 * add components to an engine and follow the Ins pointer.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/Config.h"
#include "core/GameManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace gb {
namespace {

TEST(GameManagerFormulas, WorkedNumbersAndZeroCases) {
    struct Case {
        int level;
        float start;
        float hp;
        float damage;
    };
    // Worked for level 2: 100 plus 15 % is 115, times 1.15 once gives 132.25 health; with 8 % the
    // damage is 108 * 1.08 = 116.64. Level 0 uses the power -1, so 115 / 1.15 leads back to 100.
    const Case cases[] = {
        {1, 100.0f, 115.0f, 108.0f},
        {2, 100.0f, 132.25f, 116.64f},
        {1, 0.0f, 0.0f, 0.0f},
        {5, 0.0f, 0.0f, 0.0f},
        // Level 0 divides once by the growth factor rather than giving the base.
        {0, 100.0f, 100.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " start " << c.start);
        EXPECT_NEAR(GameManager::GetHp(c.level, c.start), c.hp, 1e-3f);
        EXPECT_NEAR(GameManager::GetDamage(c.level, c.start), c.damage, 1e-3f);
    }
    // Single-precision power, exactly as the game computes it.
    EXPECT_EQ(GameManager::GetHp(10, 250.0f), (250.0f * 15.0f / 100.0f + 250.0f) * std::pow(1.15f, 9.0f));

    EXPECT_EQ(GameManager::GetNextExp(0), 0.0f);
    EXPECT_EQ(GameManager::GetNextExp(1), 52.0f);
    EXPECT_EQ(GameManager::GetNextExp(10), 700.0f);
}

TEST(GameManagerLifecycle, FirstInstanceWinsAndAsksForFrameRate) {
    Engine engine;
    GameObject* first = engine.scene().CreateObject("GameManager");
    auto* gm = first->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Ins, gm);
    EXPECT_EQ(Time::TargetFrameRate(), GameManager::kTargetFrameRate);
    EXPECT_EQ(gm->gameState, GameState::menu);

    // A second one is neither registered nor destroyed.
    GameObject* second = engine.scene().CreateObject("GameManager 2");
    second->AddComponent<GameManager>();
    engine.StepFrames(1);
    EXPECT_EQ(GameManager::Ins, gm);
    EXPECT_FALSE(second->destroyRequested());

    engine.scene().DestroyImmediate(first);
    // No frame is stepped in between, so the pointer must be cleared within the destruction
    // itself.
    EXPECT_EQ(GameManager::Ins, nullptr);
}

TEST(ConfigFlip, TurnsACharacterAboutTheVerticalAxis) {
    const glm::vec3 facing = Config::flipCharacter() * glm::vec3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(facing.x, -1.0f, 1e-6f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-6f);
    const glm::vec3 up = Config::flipCharacter() * glm::vec3(0.0f, 1.0f, 0.0f);
    // Up has to stay up: a half turn about the z axis would also send x to -1, but would stand the
    // character on its head.
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace gb
