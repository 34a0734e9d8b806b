#include "platform/physics/Box2DReplacements.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

// Box2D times every phase of every step and island with a wall clock, for a
// profile the game never reads: at a few hundred islands that is thousands
// of clock reads a step. The library calls its timer through its exported
// symbols, so these definitions, linked into the program, stand in for the
// library's own and read no clock.
// Its fields depend on the platform (none in the WebAssembly build).
#if defined(__linux__) || defined(__APPLE__)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
#else
b2Timer::b2Timer() {}
#endif
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

// Box2D's memory comes through b2Alloc_Default and b2Free_Default, which the
// library, like its timer, calls through its exported symbols and invites
// programs to replace. Its step allocator is a fixed 100 KiB: a world with a
// few thousand bodies overflows it and allocates and frees its island arrays
// on the heap in every step. Freed blocks are kept here by size class and
// handed out again, so a world that has reached its size allocates nothing.
namespace {

struct BlockCache {
    // Four classes per power of two, each block headed by its class.
    static constexpr int kClasses = 4 * 40;
    // The chunks of the library's block allocator, which it keeps for good,
    // have a class of their own: they would otherwise use up the blocks kept
    // for arrays of about the same size.
    static constexpr size_t kChunk = 16 * 1024;
    static constexpr int kChunkClass = kClasses - 1;
    static constexpr size_t kHeader = alignof(std::max_align_t);
    std::mutex mutex;
    void* free[kClasses] = {};
    int count[kClasses] = {};

    /// Blocks of this class made ahead, so that the world's first growth past
    /// a new peak in the middle of a level takes a kept block, not the heap.
    void TopUp(size_t bytes, int atLeast) {
        size_t rounded = 0;
        const int cls = ClassOf(bytes, &rounded);
        std::lock_guard<std::mutex> lock(mutex);
        while (count[cls] < atLeast) {
            char* block = static_cast<char*>(std::malloc(kHeader + rounded));
            if (!block) return;
            *reinterpret_cast<int*>(block) = cls;
            *reinterpret_cast<void**>(block + kHeader) = free[cls];
            free[cls] = block;
            ++count[cls];
        }
    }

    static int ClassOf(size_t bytes, size_t* rounded) {
        if (bytes == kChunk) {
            *rounded = kChunk;
            return kChunkClass;
        }
        size_t top = 16;
        while (top < bytes) top <<= 1;
        const size_t quarter = top / 8;  // steps of an eighth of the octave's top, four per octave
        size_t size = top / 2;
        int step = 0;
        while (size < bytes) size += quarter, ++step;
        *rounded = size;
        int octave = 0;
        for (size_t t = 16; t < top; t <<= 1) ++octave;
        return octave * 4 + step;
    }
};

BlockCache& Blocks() {
    static BlockCache* cache = new BlockCache;  // never destroyed: worlds may be freed at exit
    return *cache;
}

}  // namespace

// The WebAssembly build links Box2D statically, where these two would clash
// with the library's own definitions; it keeps Box2D's plain allocation.
#ifndef __EMSCRIPTEN__
void* b2Alloc_Default(int32 size) {
    BlockCache& cache = Blocks();
    size_t rounded = 0;
    const int cls = BlockCache::ClassOf(static_cast<size_t>(std::max(size, 1)), &rounded);
    char* block = nullptr;
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        if (void* head = cache.free[cls]) {
            block = static_cast<char*>(head);
            cache.free[cls] = *reinterpret_cast<void**>(block + BlockCache::kHeader);
            --cache.count[cls];
        }
    }
    if (!block) {
        block = static_cast<char*>(std::malloc(BlockCache::kHeader + rounded));
        if (!block) throw std::bad_alloc();
        *reinterpret_cast<int*>(block) = cls;
    }
    return block + BlockCache::kHeader;
}

void b2Free_Default(void* mem) {
    if (!mem) return;
    char* block = static_cast<char*>(mem) - BlockCache::kHeader;
    const int cls = *reinterpret_cast<int*>(block);
    BlockCache& cache = Blocks();
    std::lock_guard<std::mutex> lock(cache.mutex);
    *reinterpret_cast<void**>(mem) = cache.free[cls];
    cache.free[cls] = block;
    ++cache.count[cls];
}
#endif

// Box2D pairs shapes in one tree whatever their layers and asks the contact
// filter only after it has buffered the pair and walked a body's contact
// list for it. A shape moving through a crowd of layers it never meets (an
// enemy walking past other enemies, into a stack of them) would buffer and
// walk one pair per crowd member each time its bounds move. The library
// finds pairs through this exported member, so this definition, linked into
// the program, stands in for its own and asks the live world's filter first
// (the WebAssembly build, linked statically, keeps the library's own). A
// pair the filter turns down makes no contact either way, and the pairs it
// keeps reach the library in the same order, so the simulation is the same.
namespace {
const b2BroadPhase* g_filteredPhase = nullptr;  // the broadphase of the live world
b2ContactFilter* g_phaseFilter = nullptr;       // and that world's filter
}  // namespace

namespace gb {
void FilterBroadPhase(const b2BroadPhase* phase, b2ContactFilter* filter) {
    g_filteredPhase = phase;
    g_phaseFilter = filter;
}

void StopFilteringBroadPhase(const b2ContactFilter* filter) {
    if (g_phaseFilter == filter) g_filteredPhase = nullptr, g_phaseFilter = nullptr;
}
}  // namespace gb

#ifndef __EMSCRIPTEN__
bool b2BroadPhase::QueryCallback(int32 proxyId) {
    // A proxy cannot form a pair with itself.
    if (proxyId == m_queryProxyId) return true;
    // Both proxies moved: the pair comes from the other's query.
    const bool moved = m_tree.WasMoved(proxyId);
    if (moved && proxyId > m_queryProxyId) return true;
    if (this == g_filteredPhase) {
        b2Fixture* found = static_cast<b2FixtureProxy*>(m_tree.GetUserData(proxyId))->fixture;
        b2Fixture* query = static_cast<b2FixtureProxy*>(m_tree.GetUserData(m_queryProxyId))->fixture;
        if (!g_phaseFilter->ShouldCollide(found, query)) return true;
    }
    if (m_pairCount == m_pairCapacity) {
        b2Pair* oldBuffer = m_pairBuffer;
        m_pairCapacity = m_pairCapacity + (m_pairCapacity >> 1);
        m_pairBuffer = static_cast<b2Pair*>(b2Alloc(m_pairCapacity * static_cast<int32>(sizeof(b2Pair))));
        std::memcpy(m_pairBuffer, oldBuffer, static_cast<size_t>(m_pairCount) * sizeof(b2Pair));
        b2Free(oldBuffer);
    }
    m_pairBuffer[m_pairCount].proxyIdA = b2Min(proxyId, m_queryProxyId);
    m_pairBuffer[m_pairCount].proxyIdB = b2Max(proxyId, m_queryProxyId);
    ++m_pairCount;
    return true;
}
#endif

namespace gb {

// Box2D's small objects come from 16 KiB chunks, its growing arrays (tree
// nodes, move and pair buffers, island arrays) in sizes that grow by half or
// double: a few blocks of every size up to 64 KiB cover a level's peaks.
void WarmBox2DMemory() {
#ifdef __EMSCRIPTEN__
    return;  // nothing hands these blocks out there (see b2Alloc_Default)
#endif
    BlockCache& cache = Blocks();
    cache.TopUp(BlockCache::kChunk, 16);
    for (size_t bytes = 16; bytes <= 64 * 1024; bytes += std::max<size_t>(16, bytes / 8)) cache.TopUp(bytes, 2);
}

// Each step the library gives every awake body and contact a slot in one
// set of island arrays (a body stack, bodies, contacts, velocities and
// positions) taken from its fixed step allocator; a world of a few thousand
// bodies overflows it onto the heap with arrays of a size the warm-up above
// keeps too few of (other arrays of the library hold some). Blocks for
// half to all of `colliders` bodies and up to twice as many contacts are
// made ahead; up to three of the arrays can share a size.
void WarmIslandMemory(size_t colliders) {
#ifdef __EMSCRIPTEN__
    return;
#endif
    constexpr size_t kStepAllocator = 100 * 1024;
    if (48 * colliders < kStepAllocator) return;  // 40 bytes a body and 8 a contact: all fit
    const size_t smallest = 4 * colliders, largest = 16 * colliders;
    for (size_t bytes = smallest; bytes <= largest + largest / 8; bytes += bytes / 8) Blocks().TopUp(bytes, 3);
}

}  // namespace gb
