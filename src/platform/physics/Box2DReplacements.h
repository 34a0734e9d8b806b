// Box2D's timer, its allocator and its broadphase pair callback are replaced
// at link time by definitions in Box2DReplacements.cpp (the library calls
// them through its exported symbols). What the physics world needs of them:
// the allocator's blocks made ahead, and its filter asked before a pair is
// buffered. The world calls these, which also ties the file into every
// program that has a physics world.
#pragma once

#include <cstddef>

class b2BroadPhase;
class b2ContactFilter;

namespace gb {

/// Makes ahead a few blocks of every size Box2D's pools and arrays take, up
/// to 64 KiB, so that a level's first peaks take kept blocks.
void WarmBox2DMemory();
/// Makes ahead the island arrays of a world of `colliders` colliders, when
/// they overflow Box2D's step allocator.
void WarmIslandMemory(size_t colliders);
/// Asks `filter` before `phase` buffers a pair (the live world's).
void FilterBroadPhase(const b2BroadPhase* phase, b2ContactFilter* filter);
/// Stops asking `filter`, if it is the one asked.
void StopFilteringBroadPhase(const b2ContactFilter* filter);

}  // namespace gb
