// The engine replaces Box2D's timer and allocator at link time. A static
// library member is linked only when something asks for it, so moving or
// dropping the file would silently bring back the library's own: a clock
// read per phase of every step, and heap traffic every step in a crowd.
// These checks use nothing but Box2D's own interface, so they see whichever
// definitions the link chose.
#include <box2d/box2d.h>

#include <chrono>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"

namespace gb {
namespace {

TEST(Box2DReplacements, TheTimerReadsNoClock) {
    PhysicsWorld world;  // a program with a world, as the game is
    b2Timer timer;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(3)) {
    }
    EXPECT_EQ(timer.GetMilliseconds(), 0.0f);
}

TEST(Box2DReplacements, FreedBlocksAreKeptBySizeClass) {
    PhysicsWorld world;
    // 700 and 760 bytes share a size class of the kept blocks, so the second
    // request gets the block the first returned; the C library's allocator
    // keeps blocks of those sizes apart.
    void* first = b2Alloc(700);
    b2Free(first);
    void* second = b2Alloc(760);
    EXPECT_EQ(first, second);
    b2Free(second);
}

}  // namespace
}  // namespace gb
