#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_set>

#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PolygonCollider.h"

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

namespace {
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
}  // namespace

namespace gb {

namespace {

// A transform that moved less than this (radians) is not teleported: the
// angle read back from a quaternion differs from the simulated one by
// rounding alone.
constexpr float kAngleTolerance = 1e-5f;
// Shape placements closer than this count as unchanged, so a spinning body
// does not rebuild its shapes every step over rounding noise.
constexpr float kPlacementTolerance = 1e-5f;
// Shapes thinner than this cannot be simulated; they are left out until
// they grow (a pop-in tween starts at scale 0).
constexpr float kMinExtent = b2_linearSlop;
constexpr float kTwoPi = 6.28318530717958647692f;

/// Project-wide physics settings and the components taking part. They live
/// outside any world so components can come and go while none exists.
struct Registry {
    std::vector<Body*> bodies;
    std::vector<Collider*> colliders;
    /// Switched-off triggers that keep their shapes in the world (parked):
    /// not taking part, but switching one on again costs no new pairing.
    std::vector<Collider*> parked;
    /// Bit j of entry i: layer i touches layer j.
    std::array<uint32_t, Layers::kCount> collide;
    std::unordered_set<uint64_t> ignoredPairs;
    bool structureDirty = true;  // a body or collider came or went
    bool bodiesChanged = true;   // colliders must look for their body again
    bool filterDirty = false;    // the collision matrix changed

    Registry() {
        collide.fill(Layers::kAllLayers);
        bodies.reserve(256);
        colliders.reserve(512);
    }
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

PhysicsWorld* g_world = nullptr;

uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }
int EffectiveLayer(int layer) { return ValidLayer(layer) ? layer : 0; }

Collider* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }
b2Body* NativeBody(void* p) { return static_cast<b2Body*>(p); }
b2Fixture* NativeFixture(void* p) { return static_cast<b2Fixture*>(p); }

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
           glm::scale(glm::mat4(1.0f), t.localScale);
}

float WrapAngle(float a) { return a - kTwoPi * std::floor((a + 0.5f * kTwoPi) / kTwoPi); }

/// Placement of a 2D shape: columns (a[0], a[1]) and (a[2], a[3]) are the
/// images of the local x and y axes, (a[4], a[5]) the translation.
struct Affine {
    float a[6] = {1, 0, 0, 1, 0, 0};
    glm::vec2 Apply(glm::vec2 p) const { return {a[0] * p.x + a[2] * p.y + a[4], a[1] * p.x + a[3] * p.y + a[5]}; }
    float Det() const { return a[0] * a[3] - a[2] * a[1]; }
    float MaxScale() const {
        return std::max(std::sqrt(a[0] * a[0] + a[1] * a[1]), std::sqrt(a[2] * a[2] + a[3] * a[3]));
    }
};

/// A world matrix split into what the simulation can hold (position and a
/// turn about the view axis) and the rest (scale, mirroring), which is baked
/// into the shapes. The turn is read from the local y axis so that the
/// characters' half turn about the vertical axis becomes a mirror in x.
struct Pose2D {
    b2Vec2 position;
    float angle = 0.0f;
    Affine residual;
};

Pose2D PoseFromMatrix(const glm::mat4& w) {
    Pose2D p;
    const glm::vec2 xAxis(w[0][0], w[0][1]);
    const glm::vec2 yAxis(w[1][0], w[1][1]);
    if (glm::dot(yAxis, yAxis) > 1e-12f)
        p.angle = std::atan2(-yAxis.x, yAxis.y);
    else if (glm::dot(xAxis, xAxis) > 1e-12f)
        p.angle = std::atan2(xAxis.y, xAxis.x);
    const float c = std::cos(p.angle), s = std::sin(p.angle);
    p.residual.a[0] = c * xAxis.x + s * xAxis.y;
    p.residual.a[1] = -s * xAxis.x + c * xAxis.y;
    p.residual.a[2] = c * yAxis.x + s * yAxis.y;
    p.residual.a[3] = -s * yAxis.x + c * yAxis.y;
    p.position.Set(w[3][0], w[3][1]);
    return p;
}

bool Finite(const Pose2D& p) { return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.angle); }

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

/// Convex hull, counter-clockwise, with corners closer than the simulation's
/// tolerance merged. `pts` is reordered; `hull` receives the result.
void ConvexHull(std::vector<glm::vec2>& pts, std::vector<glm::vec2>& hull) {
    hull.clear();
    std::sort(pts.begin(), pts.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const size_t n = pts.size();
    if (n < 3) return;
    hull.resize(2 * n);
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = n - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    const float weld = kMinExtent * kMinExtent;
    size_t w = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const glm::vec2 d = hull[i] - (w > 0 ? hull[w - 1] : hull.back());
        if (w == 0 || glm::dot(d, d) > weld) hull[w++] = hull[i];
    }
    if (w > 1) {
        const glm::vec2 d = hull[w - 1] - hull[0];
        if (glm::dot(d, d) <= weld) --w;
    }
    hull.resize(w);
}

float PolygonArea(const std::vector<glm::vec2>& hull) {
    float area = 0.0f;
    for (size_t i = 0; i < hull.size(); ++i) {
        const glm::vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return 0.5f * area;
}

enum class Note { TriggerEnter, TriggerExit, ContactEnter };

}  // namespace

// ---------------------------------------------------------------------------
// World state

struct PhysicsWorld::Impl final : public b2ContactFilter, public b2QueryCallback {
    /// Two colliders, the one created first in `a`.
    struct Pair {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    struct Pending {
        Handle<Collider> a;
        Handle<Collider> b;
    };

    explicit Impl(const PhysicsWorldDef& d) : def(d), world(b2Vec2(WorldGravity().x, WorldGravity().y)) {
        gravity = WorldGravity();
        world.SetContactFilter(this);
        world.SetAllowSleeping(def.allowSleep);
        world.SetContinuousPhysics(def.continuous);
        for (auto* v : {&inside, &touching, &scratchTriggers, &scratchSolids, &kept}) v->reserve(256);
        for (auto* v : {&exits, &enters, &starts, &deferredExits}) v->reserve(128);
        found.reserve(64);
        points.reserve(16);
        hull.reserve(32);
        hits.reserve(32);
    }

    PhysicsWorldDef def;
    b2World world;
    glm::vec2 gravity{0.0f};
    std::vector<Pair> inside;    // trigger overlaps whose enter was delivered
    std::vector<Pair> touching;  // solid contacts whose start was delivered
    std::vector<Pair> scratchTriggers, scratchSolids, kept;
    std::vector<Pending> exits, enters, starts, deferredExits;
    std::vector<b2Fixture*> found;
    std::vector<glm::vec2> points, hull;
    std::vector<Collider*> hits;
    bool delivering = false;

    // --- filtering --------------------------------------------------------

    static bool Touches(const Collider* a, const Collider* b) {
        const Registry& r = Reg();
        if (!(r.collide[EffectiveLayer(a->layer_)] & (1u << EffectiveLayer(b->layer_)))) return false;
        return r.ignoredPairs.empty() || !r.ignoredPairs.count(PairKey(a->serial_, b->serial_));
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider* a = ColliderOf(fa);
        const Collider* b = ColliderOf(fb);
        return !a || !b || Touches(a, b);  // shapes without a collider only warm the pools
    }

    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }

    /// In the world with a shape, switched on, on an active object that is
    /// not being destroyed, and on a simulated body.
    static bool Live(const Collider* c) {
        return c->registryIndex_ >= 0 && !c->fixtures_.empty() && c->isActiveAndEnabled() &&
               (!c->body_ || c->body_->def_.simulated);
    }

    /// Re-checks the collider's contacts at the next step. Its body is woken:
    /// a resting body would otherwise keep stale contacts.
    static void Refilter(Collider* c) {
        for (void* f : c->fixtures_) {
            NativeFixture(f)->Refilter();
            NativeFixture(f)->GetBody()->SetAwake(true);
        }
    }

    /// Takes a collider off the parked list; false if it was not on it.
    static bool Unpark(Collider* c) {
        std::vector<Collider*>& parked = Reg().parked;
        const int index = c->parkedIndex_;
        if (index < 0) return false;
        parked[index] = parked.back();
        parked[index]->parkedIndex_ = index;
        parked.pop_back();
        c->parkedIndex_ = -1;
        return true;
    }

    static bool Overlap(const b2Fixture* fa, const b2Fixture* fb) {
        return b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(),
                             fb->GetBody()->GetTransform());
    }

    static bool AnyOverlap(const Collider* a, const Collider* b) {
        for (void* fa : a->fixtures_)
            for (void* fb : b->fixtures_)
                if (Overlap(NativeFixture(fa), NativeFixture(fb))) return true;
        return false;
    }

    static Pair MakePair(Collider* a, Collider* b) {
        if (a->serial_ > b->serial_) std::swap(a, b);
        return {PairKey(a->serial_, b->serial_), a, b};
    }

    // --- bodies -----------------------------------------------------------

    void CreateBodyNative(Body* b) {
        const glm::mat4& w = b->transform().localToWorld();
        const Pose2D pose = PoseFromMatrix(w);
        b2BodyDef bd;
        bd.type = b->def_.kinematic ? b2_kinematicBody : b2_dynamicBody;
        bd.position = pose.position;
        bd.angle = pose.angle;
        bd.linearVelocity.Set(b->def_.velocity.x, b->def_.velocity.y);
        bd.gravityScale = b->def_.gravityScale;
        bd.linearDamping = b->def_.linearDamping;
        bd.angularDamping = b->def_.angularDamping;
        bd.fixedRotation = b->def_.fixedRotation;
        bd.enabled = b->def_.simulated;
        bd.userData.pointer = reinterpret_cast<uintptr_t>(b);
        b->native_ = world.CreateBody(&bd);
        b->syncedPosition_ = glm::vec3(w[3]);
        b->syncedAngle_ = pose.angle;
        b->syncedStamp_ = b->transform().worldStamp();
        SetResidual(b, pose);
        ApplyMass(*b);  // a new body weighs nothing until told
    }

    void DestroyBodyNative(Body* b) {
        if (!b->native_) return;
        b2Body* nb = NativeBody(b->native_);
        const b2Vec2 v = nb->GetLinearVelocity();
        b->def_.velocity = {v.x, v.y};
        for (auto* list : {&Reg().colliders, &Reg().parked})
            for (Collider* c : *list) {
                if (c->body_ != b) continue;
                DestroyFixtures(c);
                c->body_ = nullptr;
                c->bodyResolved_ = false;
            }
        world.DestroyBody(nb);
        b->native_ = nullptr;
    }

    static void SetResidual(Body* b, const Pose2D& pose) {
        const glm::vec2 r0(pose.residual.a[0], pose.residual.a[1]), r1(pose.residual.a[2], pose.residual.a[3]);
        if (r0 == b->residual_[0] && r1 == b->residual_[1]) return;
        b->residual_[0] = r0;
        b->residual_[1] = r1;
        ++b->residualVersion_;
    }

    void SyncBody(Body* b) {
        if (!b->native_) {
            CreateBodyNative(b);
            return;
        }
        // Nothing moved it since the world last agreed with its transform.
        const uint64_t stamp = b->transform().worldStamp();
        if (stamp == b->syncedStamp_) return;
        b->syncedStamp_ = stamp;
        const glm::mat4& w = b->transform().localToWorld();
        const Pose2D pose = PoseFromMatrix(w);
        SetResidual(b, pose);
        bool moved = w[3][0] != b->syncedPosition_.x || w[3][1] != b->syncedPosition_.y ||
                           std::fabs(WrapAngle(pose.angle - b->syncedAngle_)) > kAngleTolerance;
        if (moved && !Finite(pose)) {
            Log::Warning("Physics: ", b->gameObject().name, " was moved to a non-finite position; its body stays put");
            moved = false;
        }
        if (moved) {
            // Moved by code or a tween since the last step: teleport, keeping
            // the velocity.
            b2Body* nb = NativeBody(b->native_);
            nb->SetTransform(pose.position, pose.angle);
            nb->SetAwake(true);
            b->syncedAngle_ = pose.angle;
        }
        b->syncedPosition_ = glm::vec3(w[3]);
    }

    void WriteBack() {
        for (Body* b : Reg().bodies) {
            b2Body* nb = NativeBody(b->native_);
            if (!nb || !nb->IsEnabled() || !nb->IsAwake()) continue;
            const b2Vec2 p = nb->GetPosition();
            const float angle = nb->GetAngle();
            if (p.x == b->syncedPosition_.x && p.y == b->syncedPosition_.y && angle == b->syncedAngle_) continue;
            Transform& t = b->transform();
            t.SetPosition(glm::vec3(p.x, p.y, b->syncedPosition_.z));
            const bool turned = !b->def_.fixedRotation && angle != b->syncedAngle_;
            if (turned) t.SetRotation(glm::angleAxis(angle - b->syncedAngle_, glm::vec3(0, 0, 1)) * t.rotation());
            b->syncedPosition_ = t.parent() ? glm::vec3(t.localToWorld()[3]) : t.localPosition;
            b->syncedAngle_ = angle;
            // A move alone leaves the axes, and so the residual, as they
            // were: the next sync has nothing to take over. A turn is read
            // back from the matrix then.
            b->syncedStamp_ = turned ? 0 : t.worldStamp();
        }
    }

    static void ApplyMass(Body& body) {
        b2Body* nb = NativeBody(body.native_);
        if (!nb) return;
        body.massDirty_ = false;
        nb->ResetMassData();
        if (nb->GetType() != b2_dynamicBody) return;
        // The simulation derives mass from area; the game gives it directly,
        // so scale mass and inertia together to keep the shape's balance.
        b2MassData md;
        nb->GetMassData(&md);
        const float r2 = b2Dot(md.center, md.center);
        const float centralInertia = md.I - md.mass * r2;
        const float ratio = md.mass > 0.0f ? body.def_.mass / md.mass : 1.0f;
        md.mass = body.def_.mass;
        md.I = centralInertia > 0.0f ? centralInertia * ratio + md.mass * r2 : 0.0f;
        nb->SetMassData(&md);
    }

    // --- colliders --------------------------------------------------------

    void DestroyFixtures(Collider* c) {
        for (void* f : c->fixtures_) {
            b2Fixture* fx = NativeFixture(f);
            fx->GetBody()->DestroyFixture(fx);
        }
        if (!c->fixtures_.empty() && c->body_) c->body_->massDirty_ = true;
        c->fixtures_.clear();
        c->builtVersion_ = 0;
    }

    void DestroyColliderNative(Collider* c) {
        DestroyFixtures(c);
        if (c->ownBody_) {
            world.DestroyBody(NativeBody(c->ownBody_));
            c->ownBody_ = nullptr;
        }
        c->body_ = nullptr;
        c->bodyResolved_ = false;
    }

    static Body* FindBody(const Collider* c) {
        for (const Transform* t = &c->transform(); t; t = t->parent())
            if (Body* b = t->gameObject().GetComponent<Body>(); b && b->registryIndex_ >= 0) return b;
        return nullptr;
    }

    void SyncCollider(Collider* c) {
        const Transform& t = c->transform();
        if (!c->bodyResolved_ || t.parent() != c->parent_) {
            Body* body = FindBody(c);
            if (body != c->body_ || (!body && !c->ownBody_)) {
                DestroyFixtures(c);
                if (body && c->ownBody_) {
                    world.DestroyBody(NativeBody(c->ownBody_));
                    c->ownBody_ = nullptr;
                }
                c->body_ = body;
            }
            c->parent_ = t.parent();
            c->bodyResolved_ = true;
        }

        const int layer = c->gameObject().layer;
        if (layer != c->layer_) {
            if (!ValidLayer(layer))
                Log::Warning("Physics: ", c->gameObject().name, " is on layer ", layer, ", which does not exist; layer 0 used");
            c->layer_ = layer;
            Refilter(c);
        }

        // Unchanged since the last placement: same shape, same body residual,
        // no local change between the collider and its body (or, without a
        // body, no change anywhere above it).
        uint64_t placedStamp = 0;
        int chain = 0;
        if (Body* body = c->body_) {
            for (const Transform* x = &t; x && &x->gameObject() != &body->gameObject(); x = x->parent(), ++chain)
                placedStamp = std::max(placedStamp, x->localStamp());
        } else {
            placedStamp = t.worldStamp();
        }
        const uint32_t residual = c->body_ ? c->body_->residualVersion_ : 0;
        if (c->builtVersion_ == c->shapeVersion_ && placedStamp == c->placedStamp_ && chain == c->placedChain_ &&
            residual == c->placedResidual_ && (c->body_ ? c->body_->native_ != nullptr : c->ownBody_ != nullptr))
            return;
        c->placedStamp_ = placedStamp;
        c->placedChain_ = chain;
        c->placedResidual_ = residual;

        Affine placement;
        b2Body* target = nullptr;
        if (Body* body = c->body_) {
            if (!body->native_) CreateBodyNative(body);
            target = NativeBody(body->native_);
            // Only the transforms between the collider and its body matter, so
            // the placement stays exactly the same while the body moves.
            glm::mat4 chain(1.0f);
            for (const Transform* x = &t; x && &x->gameObject() != &body->gameObject(); x = x->parent())
                chain = LocalMatrix(*x) * chain;
            const glm::vec2 r0 = body->residual_[0], r1 = body->residual_[1];
            auto apply = [&](float x, float y) { return r0 * x + r1 * y; };
            const glm::vec2 cx = apply(chain[0][0], chain[0][1]);
            const glm::vec2 cy = apply(chain[1][0], chain[1][1]);
            const glm::vec2 ct = apply(chain[3][0], chain[3][1]);
            placement.a[0] = cx.x, placement.a[1] = cx.y, placement.a[2] = cy.x, placement.a[3] = cy.y;
            placement.a[4] = ct.x, placement.a[5] = ct.y;
        } else {
            const Pose2D pose = PoseFromMatrix(t.localToWorld());
            if (!Finite(pose)) return;  // keep the last good placement
            placement = pose.residual;
            if (!c->ownBody_) {
                b2BodyDef bd;
                bd.type = b2_staticBody;
                bd.position = pose.position;
                bd.angle = pose.angle;
                c->ownBody_ = world.CreateBody(&bd);
            } else {
                b2Body* own = NativeBody(c->ownBody_);
                if (own->GetPosition() != pose.position ||
                    std::fabs(WrapAngle(own->GetAngle() - pose.angle)) > kAngleTolerance) {
                    own->SetTransform(pose.position, pose.angle);
                    c->freshThisStep_ = true;  // a moved static trigger looks for new partners
                }
            }
            target = NativeBody(c->ownBody_);
        }

        bool changed = c->builtVersion_ != c->shapeVersion_;
        for (int i = 0; i < 6 && !changed; ++i)
            changed = std::fabs(placement.a[i] - c->builtAffine_[i]) > kPlacementTolerance;
        if (changed) Rebuild(c, target, placement);
    }

    void Rebuild(Collider* c, b2Body* target, const Affine& placement) {
        const bool newGeometry = c->builtVersion_ != c->shapeVersion_;
        DestroyFixtures(c);
        c->builtVersion_ = c->shapeVersion_;
        std::copy(placement.a, placement.a + 6, c->builtAffine_);
        c->freshThisStep_ = true;
        if (c->body_) c->body_->massDirty_ = true;
        // A squashed placement (scale 0 during a pop-in) is expected and
        // silent; a shape that is degenerate by itself is a data problem.
        const bool report = newGeometry && std::fabs(placement.Det()) > 1e-8f;

        b2FixtureDef fd;
        fd.friction = c->friction_;
        fd.restitution = c->bounciness_;
        fd.isSensor = c->isTrigger_;
        fd.density = c->isTrigger_ ? 0.0f : 1.0f;  // triggers do not weigh
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c);

        switch (c->shape_) {
            case ColliderShape::Box: {
                const auto* box = static_cast<const BoxCollider*>(c);
                const glm::vec2 h = box->size() * 0.5f, o = box->offset();
                points.clear();
                for (glm::vec2 corner : {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)})
                    points.push_back(placement.Apply(o + corner));
                AddPolygon(c, target, fd, report);
                break;
            }
            case ColliderShape::Circle: {
                const auto* circle = static_cast<const CircleCollider*>(c);
                const float radius = circle->radius() * placement.MaxScale();
                if (radius < kMinExtent) {
                    if (report) Log::Warning("Physics: circle collider on ", c->gameObject().name, " has radius ", circle->radius());
                    break;
                }
                b2CircleShape shape;
                const glm::vec2 centre = placement.Apply(circle->offset());
                shape.m_p.Set(centre.x, centre.y);
                shape.m_radius = radius;
                fd.shape = &shape;
                c->fixtures_.push_back(target->CreateFixture(&fd));
                break;
            }
            case ColliderShape::Polygon: {
                const auto* polygon = static_cast<const PolygonCollider*>(c);
                points.clear();
                for (glm::vec2 p : polygon->points()) points.push_back(placement.Apply(p));
                AddPolygon(c, target, fd, report);
                break;
            }
        }
    }

    /// Builds the convex hull of `points` as one or more pieces of at most
    /// the simulation's corner limit.
    void AddPolygon(Collider* c, b2Body* target, b2FixtureDef& fd, bool report) {
        ConvexHull(points, hull);
        if (hull.size() < 3 || PolygonArea(hull) < kMinExtent * kMinExtent) {
            if (report) Log::Warning("Physics: collider on ", c->gameObject().name, " has no area and touches nothing");
            return;
        }
        b2Vec2 corners[b2_maxPolygonVertices];
        b2PolygonShape shape;
        fd.shape = &shape;
        const size_t n = hull.size();
        // A fan from corner 0; consecutive pieces share an edge.
        for (size_t first = 1; first + 1 < n; first += b2_maxPolygonVertices - 2) {
            const size_t last = std::min(n - 1, first + b2_maxPolygonVertices - 2);
            int count = 0;
            corners[count++].Set(hull[0].x, hull[0].y);
            for (size_t i = first; i <= last; ++i) corners[count++].Set(hull[i].x, hull[i].y);
            shape.Set(corners, count);
            c->fixtures_.push_back(target->CreateFixture(&fd));
        }
    }

    void Sync() {
        Registry& r = Reg();
        if (WorldGravity() != gravity) {
            gravity = WorldGravity();
            world.SetGravity(b2Vec2(gravity.x, gravity.y));
            for (Body* b : r.bodies)
                if (b->native_) NativeBody(b->native_)->SetAwake(true);
        }
        for (Body* b : r.bodies) SyncBody(b);
        if (r.bodiesChanged) {
            for (Collider* c : r.colliders) c->bodyResolved_ = false;
            r.bodiesChanged = false;
        }
        for (Collider* c : r.colliders) SyncCollider(c);
        if (r.filterDirty) {
            for (Collider* c : r.colliders) Refilter(c);
            r.filterDirty = false;
        }
        for (Body* b : r.bodies)
            if (b->massDirty_) ApplyMass(*b);
        Reserve(r.colliders.size());
        r.structureDirty = false;
    }

    // --- overlaps and notifications ---------------------------------------

    /// Grows the per-step lists ahead of need, so that steps in a settled
    /// scene never allocate.
    void Reserve(size_t colliders) {
        // Any of them may be a trigger that is switched off next.
        std::vector<Collider*>& parked = Reg().parked;
        if (parked.capacity() < colliders + parked.size()) parked.reserve(2 * (colliders + parked.size()));
        size_t pairs = 2 * colliders + 64;
        if (scratchSolids.capacity() >= pairs) return;
        pairs = std::max(pairs, 2 * scratchSolids.capacity());
        for (auto* v : {&inside, &touching, &scratchTriggers, &scratchSolids, &kept}) v->reserve(pairs);
        for (auto* v : {&exits, &enters, &starts, &deferredExits}) v->reserve(pairs);
        found.reserve(pairs);  // a query over a wide static shape sees everything
    }

    void CollectPairs() {
        scratchTriggers.clear();
        scratchSolids.clear();
        for (b2Contact* k = world.GetContactList(); k; k = k->GetNext()) {
            b2Fixture* fa = k->GetFixtureA();
            b2Fixture* fb = k->GetFixtureB();
            Collider* a = ColliderOf(fa);
            Collider* b = ColliderOf(fb);
            if (!Live(a) || !Live(b)) continue;
            if (fa->IsSensor() || fb->IsSensor()) {
                // Tested again at the new positions: the engine's own flag is
                // from before the step moved anything.
                if (Overlap(fa, fb)) scratchTriggers.push_back(MakePair(a, b));
            } else if (k->IsTouching()) {
                scratchSolids.push_back(MakePair(a, b));
            }
        }

        // The engine only pairs shapes when one body is dynamic; triggers
        // between kinematic and static colliders are found here, from the
        // side that moves (or has just appeared or been moved).
        for (Collider* c : Reg().colliders) {
            const bool fresh = c->freshThisStep_;
            c->freshThisStep_ = false;
            if (c->body_ && !c->body_->def_.kinematic) continue;  // dynamic: paired by the engine
            if (!Live(c)) continue;
            const b2Body* own = NativeFixture(c->fixtures_[0])->GetBody();
            if (own->GetType() == b2_dynamicBody) continue;
            if (own->GetType() != b2_kinematicBody && !fresh) continue;
            for (void* f : c->fixtures_) {
                b2Fixture* fx = NativeFixture(f);
                found.clear();
                world.QueryAABB(this, fx->GetAABB(0));
                for (b2Fixture* g : found) {
                    if (g->GetBody() == own || g->GetBody()->GetType() == b2_dynamicBody) continue;
                    if (!fx->IsSensor() && !g->IsSensor()) continue;
                    Collider* other = ColliderOf(g);
                    if (other == c || !Live(other) || !Touches(c, other)) continue;
                    if (Overlap(fx, g)) scratchTriggers.push_back(MakePair(c, other));
                }
            }
        }
        // Such pairs that were already inside stay inside while they overlap,
        // even once both sides are at rest.
        for (const Pair& p : inside) {
            if (!Live(p.a) || !Live(p.b)) continue;
            if (NativeFixture(p.a->fixtures_[0])->GetBody()->GetType() == b2_dynamicBody ||
                NativeFixture(p.b->fixtures_[0])->GetBody()->GetType() == b2_dynamicBody)
                continue;
            if (Touches(p.a, p.b) && AnyOverlap(p.a, p.b)) scratchTriggers.push_back(p);
        }

        for (auto* v : {&scratchTriggers, &scratchSolids}) {
            std::sort(v->begin(), v->end());
            v->erase(std::unique(v->begin(), v->end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                     v->end());
        }
    }

    /// Splits `held` against `now` (both sorted): pairs only in `held` go to
    /// `gone`, pairs only in `now` to `added`; `held` keeps the common ones.
    void Diff(std::vector<Pair>& held, const std::vector<Pair>& now, std::vector<Pending>* gone, std::vector<Pending>& added) {
        kept.clear();
        size_t i = 0, j = 0;
        while (i < held.size() || j < now.size()) {
            if (j == now.size() || (i < held.size() && held[i].key < now[j].key)) {
                if (gone)
                    gone->push_back({held[i].a, held[i].b});
                else
                    --held[i].a->touchingPairs_, --held[i].b->touchingPairs_;
                ++i;
            } else if (i == held.size() || now[j].key < held[i].key) {
                added.push_back({now[j].a, now[j].b});
                ++j;
            } else {
                kept.push_back(held[i]);
                ++i, ++j;
            }
        }
        held.swap(kept);
    }

    void Deliver() {
        exits.clear();
        enters.clear();
        starts.clear();
        Diff(inside, scratchTriggers, &exits, enters);
        Diff(touching, scratchSolids, nullptr, starts);

        delivering = true;
        for (const Pending& e : exits) NotifyPair(Note::TriggerExit, e);
        // Enters and starts are entered in the held lists as their turn
        // comes, so a collider that a handler removed meanwhile is skipped
        // and never gets an exit without an enter.
        for (const Pending& e : enters) {
            Collider* a = e.a.Get();
            Collider* b = e.b.Get();
            if (!a || !b || !Live(a) || !Live(b)) continue;
            const Pair p = MakePair(a, b);
            inside.insert(std::upper_bound(inside.begin(), inside.end(), p), p);
            NotifyPair(Note::TriggerEnter, e);
        }
        for (const Pending& e : starts) {
            Collider* a = e.a.Get();
            Collider* b = e.b.Get();
            if (!a || !b || !Live(a) || !Live(b)) continue;
            const Pair p = MakePair(a, b);
            touching.insert(std::upper_bound(touching.begin(), touching.end(), p), p);
            ++a->touchingPairs_, ++b->touchingPairs_;
            NotifyPair(Note::ContactEnter, e);
        }
        FlushDeferredExits();
    }

    void FlushDeferredExits() {
        delivering = true;
        // Handlers may remove more colliders and so append more exits.
        for (size_t i = 0; i < deferredExits.size(); ++i) {
            const Pending e = deferredExits[i];
            NotifyPair(Note::TriggerExit, e);
        }
        deferredExits.clear();
        delivering = false;
    }

    /// Takes a collider out of the held pairs; its trigger partners hear the
    /// exit now, or after the running batch of notifications.
    void ForgetPairsOf(Collider* c) {
        for (auto* held : {&inside, &touching}) {
            // A hit box switched off in a crowd touches nothing solid: no
            // walk through every standing enemy's contact with the ground.
            if (held == &touching && c->touchingPairs_ == 0) continue;
            auto out = held->begin();
            for (auto it = held->begin(); it != held->end(); ++it) {
                if (it->a == c || it->b == c) {
                    if (held == &inside)
                        deferredExits.push_back({it->a, it->b});
                    else
                        --it->a->touchingPairs_, --it->b->touchingPairs_;
                } else {
                    *out++ = *it;
                }
            }
            held->erase(out, held->end());
        }
        if (!delivering && !deferredExits.empty()) FlushDeferredExits();
    }

    void NotifyPair(Note note, const Pending& e) {
        NotifySide(note, e.a, e.b);
        NotifySide(note, e.b, e.a);
    }

    /// Tells the listeners of `self` (its object, and its body's object when
    /// that is another one) about `other`.
    static void NotifySide(Note note, const Handle<Collider>& self, const Handle<Collider>& other) {
        Collider* s = self.Get();
        if (!s || !other) return;
        const Handle<GameObject> own(&s->gameObject());
        Handle<GameObject> bodyObject;
        if (s->body_ && &s->body_->gameObject() != &s->gameObject()) bodyObject = &s->body_->gameObject();
        NotifyObject(note, own, other);
        if (bodyObject) NotifyObject(note, bodyObject, other);
    }

    static void NotifyObject(Note note, const Handle<GameObject>& object, const Handle<Collider>& other) {
        // Indices and handles: a handler may add components or destroy things.
        for (size_t i = 0;; ++i) {
            GameObject* go = object.Get();
            Collider* o = other.Get();
            if (!go || !o || i >= go->components().size()) return;
            auto* behaviour = dynamic_cast<Behaviour*>(go->components()[i].get());
            if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
            switch (note) {
                case Note::TriggerEnter: behaviour->OnTriggerEntered(*o); break;
                case Note::TriggerExit: behaviour->OnTriggerExited(*o); break;
                case Note::ContactEnter: behaviour->OnContactEntered(*o); break;
            }
        }
    }

    /// Makes the components forget the engine objects of the current world
    /// (before that world frees them, or another takes over).
    static void DetachComponents() {
        Registry& r = Reg();
        for (auto* list : {&r.colliders, &r.parked})
            for (Collider* c : *list) {
                c->touchingPairs_ = 0;  // the held lists go with the world
                c->fixtures_.clear();
                c->ownBody_ = nullptr;
                c->body_ = nullptr;
                c->bodyResolved_ = false;
                c->builtVersion_ = 0;
            }
        for (Body* b : r.bodies) {
            if (b->native_) {
                const b2Vec2 v = NativeBody(b->native_)->GetLinearVelocity();
                b->def_.velocity = {v.x, v.y};
            }
            b->native_ = nullptr;
        }
        r.structureDirty = true;
    }

    // --- queries ----------------------------------------------------------

    static bool Accept(const Collider* c, uint32_t mask, bool includeTriggers) {
        return Live(c) && (mask & (1u << EffectiveLayer(c->gameObject().layer))) && (includeTriggers || !c->isTrigger_);
    }

    void Gather(const b2AABB& box) {
        found.clear();
        world.QueryAABB(this, box);
    }

    /// Colliders overlapping `shape` (in world space), in creation order.
    int OverlapShape(const b2Shape& shape, std::vector<Collider*>& out, uint32_t mask, bool includeTriggers) {
        b2Transform identity;
        identity.SetIdentity();
        b2AABB box;
        shape.ComputeAABB(&box, identity, 0);
        Gather(box);
        const size_t start = out.size();
        for (b2Fixture* f : found) {
            Collider* c = ColliderOf(f);
            if (!Accept(c, mask, includeTriggers)) continue;
            if (std::find(out.begin() + start, out.end(), c) != out.end()) continue;
            if (b2TestOverlap(&shape, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) out.push_back(c);
        }
        std::sort(out.begin() + start, out.end(), [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
        return static_cast<int>(out.size() - start);
    }

    Collider* FirstOverlap(const b2Shape& shape, uint32_t mask, bool includeTriggers) {
        hits.clear();
        return OverlapShape(shape, hits, mask, includeTriggers) > 0 ? hits.front() : nullptr;
    }

    static bool Better(float distance, const Collider* c, const CastHit& best) {
        return !best.collider || distance < best.distance ||
               (distance == best.distance && c->serial_ < best.collider->serial_);
    }
};

// ---------------------------------------------------------------------------
// PhysicsWorld


PhysicsWorld::PhysicsWorld(const PhysicsWorldDef& def) : def_(def), impl_(std::make_unique<Impl>(def)) {
    WarmBox2DMemory();
    if (g_world) {
        Log::Warning("Physics: a second physics world takes over from the first");
        Impl::DetachComponents();
    }
    g_world = this;
    g_filteredPhase = &impl_->world.GetContactManager().m_broadPhase;
    g_phaseFilter = impl_.get();
    Registry& r = Reg();
    for (Body* b : r.bodies) impl_->CreateBodyNative(b);
    for (Collider* c : r.colliders) c->bodyResolved_ = false;
    r.structureDirty = true;
}

PhysicsWorld::~PhysicsWorld() {
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    if (g_phaseFilter == impl_.get()) g_filteredPhase = nullptr, g_phaseFilter = nullptr;
    if (g_world == this) {
        // The components outlive the world.
        Impl::DetachComponents();
        g_world = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Get() {
    assert(g_world && "no PhysicsWorld exists");
    return *g_world;
}

PhysicsWorld* PhysicsWorld::Current() { return g_world; }

glm::vec2 PhysicsWorld::gravity() { return WorldGravity(); }
void PhysicsWorld::SetGravity(glm::vec2 gravity) { WorldGravity() = gravity; }

void PhysicsWorld::OnPhysicsStep(float dt) {
    if (!(dt > 0.0f)) return;
    impl_->Sync();
    impl_->world.Step(dt, def_.velocityIterations, def_.positionIterations);
    impl_->WriteBack();
    impl_->CollectPairs();
    impl_->Deliver();
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::Reserve(int colliders) {
    if (colliders <= 0) return;
    impl_->Reserve(static_cast<size_t>(colliders));
    WarmIslandMemory(static_cast<size_t>(colliders));
    // The engine grows its proxy tree and its shape and contact pools only
    // as shapes and contacts appear, and never shrinks them: build and drop
    // that many shapes, each touching one other, so that hit boxes switched
    // on later reuse the room. The shapes sit far from any level.
    const b2Vec2 away(-1e5f, -1e5f);
    b2BodyDef bd;
    bd.position = away;
    b2Body* anchor = impl_->world.CreateBody(&bd);
    bd.type = b2_dynamicBody;
    b2Body* crowd = impl_->world.CreateBody(&bd);
    b2PolygonShape box;  // boxes are what most colliders are
    box.SetAsBox(0.1f, 0.1f);
    b2CircleShape circle;  // pickups are circles: their shapes and contacts come in sizes of their own
    circle.m_radius = 0.1f;
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = true;
    anchor->CreateFixture(&fd);
    for (int i = 0; i < colliders; ++i) crowd->CreateFixture(&fd);
    fd.shape = &circle;
    anchor->CreateFixture(&fd);
    for (int i = 0; i < std::max(1, colliders / 8); ++i) crowd->CreateFixture(&fd);
    impl_->world.Step(0.0f, 1, 1);  // makes the contacts without moving anything
    impl_->world.DestroyBody(crowd);
    impl_->world.DestroyBody(anchor);
}

// --- registration -----------------------------------------------------------

void PhysicsWorld::RegisterBody(Body* body) {
    Registry& r = Reg();
    if (body->registryIndex_ >= 0) return;
    body->registryIndex_ = static_cast<int>(r.bodies.size());
    r.bodies.push_back(body);
    r.bodiesChanged = r.structureDirty = true;
    if (g_world) g_world->impl_->CreateBodyNative(body);
}

void PhysicsWorld::UnregisterBody(Body* body) {
    Registry& r = Reg();
    const int index = body->registryIndex_;
    if (index < 0) return;
    if (g_world) g_world->impl_->DestroyBodyNative(body);
    r.bodies[index] = r.bodies.back();
    r.bodies[index]->registryIndex_ = index;
    r.bodies.pop_back();
    body->registryIndex_ = -1;
    r.bodiesChanged = r.structureDirty = true;
}

void PhysicsWorld::RegisterCollider(Collider* collider) {
    Registry& r = Reg();
    if (collider->registryIndex_ >= 0) return;
    if (Impl::Unpark(collider)) {
        // Its shapes are still in place: the sync checks that body and
        // placement did not change meanwhile, and a trigger that does not
        // move looks for its partners again.
        collider->freshThisStep_ = true;
    } else {
        collider->builtVersion_ = 0;
    }
    collider->bodyResolved_ = false;
    collider->registryIndex_ = static_cast<int>(r.colliders.size());
    r.colliders.push_back(collider);
    r.structureDirty = true;
}

void PhysicsWorld::UnregisterCollider(Collider* collider, bool switchedOff) {
    Registry& r = Reg();
    const int index = collider->registryIndex_;
    if (index < 0) {
        if (Impl::Unpark(collider) && g_world) g_world->impl_->DestroyColliderNative(collider);
        return;
    }
    r.colliders[index] = r.colliders.back();
    r.colliders[index]->registryIndex_ = index;
    r.colliders.pop_back();
    collider->registryIndex_ = -1;
    r.structureDirty = true;
    if (!g_world) return;
    // A trigger shape in the world touches nothing and costs a test per
    // overlapping neighbour and step; taking it out and back in costs a
    // search through every neighbour, which in a crowd is every enemy.
    bool park = switchedOff && !collider->fixtures_.empty();
    for (void* f : collider->fixtures_) park = park && NativeFixture(f)->IsSensor();
    if (park) {
        collider->parkedIndex_ = static_cast<int>(r.parked.size());
        r.parked.push_back(collider);
    } else {
        g_world->impl_->DestroyColliderNative(collider);
    }
    g_world->impl_->ForgetPairsOf(collider);
}

void PhysicsWorld::ForgetIgnoredPairs(Collider* collider) {
    auto& pairs = Reg().ignoredPairs;
    const uint64_t s = collider->serial_;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if ((*it >> 32) == s || (*it & 0xFFFFFFFFu) == s)
            it = pairs.erase(it);
        else
            ++it;
    }
}

void PhysicsWorld::ApplyMass(Body& body) { Impl::ApplyMass(body); }

void PhysicsWorld::ApplySimulated(Body& body) {
    if (body.native_) NativeBody(body.native_)->SetEnabled(body.def_.simulated);
}

int PhysicsWorld::BodyCount() { return static_cast<int>(Reg().bodies.size()); }
int PhysicsWorld::ColliderCount() { return static_cast<int>(Reg().colliders.size()); }

// --- collision matrix -------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Warning("Physics: IgnoreLayerCollision with layer ", layerA, " and ", layerB, " ignored (layers are 0 to 31)");
        return;
    }
    Registry& r = Reg();
    if (ignore) {
        r.collide[layerA] &= ~(1u << layerB);
        r.collide[layerB] &= ~(1u << layerA);
    } else {
        r.collide[layerA] |= 1u << layerB;
        r.collide[layerB] |= 1u << layerA;
    }
    r.filterDirty = r.structureDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return !(Reg().collide[layerA] & (1u << layerB));
}

void PhysicsWorld::ResetCollisionMatrix() {
    Registry& r = Reg();
    r.collide.fill(Layers::kAllLayers);
    r.filterDirty = r.structureDirty = true;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    auto& pairs = Reg().ignoredPairs;
    const uint64_t key = PairKey(a.serial_, b.serial_);
    const bool changed = ignore ? pairs.insert(key).second : pairs.erase(key) > 0;
    if (!changed) return;
    // Existing contacts are re-checked and lost pairs found again at the next step.
    Impl::Refilter(&a);
    Impl::Refilter(&b);
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) {
    return Reg().ignoredPairs.count(PairKey(a.serial_, b.serial_)) > 0;
}

// --- queries ----------------------------------------------------------------

namespace {
void SyncIfStale(PhysicsWorld& world) {
    if (Reg().structureDirty) world.SyncTransforms();
}
}  // namespace

CastHit PhysicsWorld::CircleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                                 uint32_t layerMask, bool includeTriggers) {
    if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius) || !std::isfinite(distance)) {
        Log::Warning("Physics: CircleCast with non-finite arguments ignored");
        return {};
    }
    SyncIfStale(*this);
    const float length = glm::length(direction);
    glm::vec2 dir = length > 1e-6f ? direction / length : glm::vec2(0.0f);
    if (!(distance > 0.0f) || length <= 1e-6f) distance = 0.0f;
    radius = std::max(std::fabs(radius), 0.0f);

    b2CircleShape circle;
    circle.m_radius = std::max(radius, b2_epsilon);
    const glm::vec2 end = origin + dir * distance;
    b2AABB sweep;
    sweep.lowerBound.Set(std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius);
    sweep.upperBound.Set(std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius);
    impl_->Gather(sweep);

    const b2Transform start(b2Vec2(origin.x, origin.y), b2Rot(0.0f));
    CastHit best;
    for (b2Fixture* f : impl_->found) {
        Collider* c = ColliderOf(f);
        if (!Impl::Accept(c, layerMask, includeTriggers)) continue;
        const b2Transform& xf = f->GetBody()->GetTransform();
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, start, xf)) {
            if (Impl::Better(0.0f, c, best)) best = {c, origin, -dir, 0.0f};
            continue;
        }
        if (distance <= 0.0f) continue;
        b2ShapeCastInput in;
        in.proxyA.Set(f->GetShape(), 0);
        in.proxyB.Set(&circle, 0);
        in.transformA = xf;
        in.transformB = start;
        in.translationB.Set(dir.x * distance, dir.y * distance);
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in)) continue;
        const float travelled = out.lambda * distance;
        if (Impl::Better(travelled, c, best)) best = {c, {out.point.x, out.point.y}, {out.normal.x, out.normal.y}, travelled};
    }
    return best;
}

CastHit PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask,
                              bool includeTriggers) {
    if (!Finite(origin) || !Finite(direction) || !std::isfinite(distance)) {
        Log::Warning("Physics: Raycast with non-finite arguments ignored");
        return {};
    }
    SyncIfStale(*this);
    const float length = glm::length(direction);
    const glm::vec2 dir = length > 1e-6f ? direction / length : glm::vec2(0.0f);
    // A ray that starts inside a collider hits it at once, like a cast.
    if (Collider* inside = OverlapPoint(origin, layerMask, includeTriggers)) return {inside, origin, -dir, 0.0f};
    if (!(distance > 0.0f) || length <= 1e-6f) return {};

    struct Callback final : b2RayCastCallback {
        uint32_t mask;
        bool triggers;
        float distance;
        CastHit best;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider* c = ColliderOf(f);
            if (!Impl::Accept(c, mask, triggers)) return -1.0f;  // look through it
            if (Impl::Better(fraction * distance, c, best))
                best = {c, {point.x, point.y}, {normal.x, normal.y}, fraction * distance};
            return fraction;
        }
    } callback;
    callback.mask = layerMask;
    callback.triggers = includeTriggers;
    callback.distance = distance;
    const glm::vec2 end = origin + dir * distance;
    impl_->world.RayCast(&callback, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    return callback.best;
}

namespace {
b2PolygonShape BoxShape(glm::vec2 center, glm::vec2 size, float angleDegrees) {
    b2PolygonShape box;
    const glm::vec2 h = glm::max(glm::abs(size) * 0.5f, glm::vec2(kMinExtent));
    box.SetAsBox(h.x, h.y, b2Vec2(center.x, center.y), glm::radians(angleDegrees));
    return box;
}
b2CircleShape CircleShape(glm::vec2 center, float radius) {
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = std::max(std::fabs(radius), b2_epsilon);
    return circle;
}
}  // namespace

Collider* PhysicsWorld::OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees, uint32_t layerMask,
                                   bool includeTriggers) {
    SyncIfStale(*this);
    return impl_->FirstOverlap(BoxShape(center, size, angleDegrees), layerMask, includeTriggers);
}

int PhysicsWorld::OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angleDegrees, std::vector<Collider*>& out,
                                uint32_t layerMask, bool includeTriggers) {
    SyncIfStale(*this);
    return impl_->OverlapShape(BoxShape(center, size, angleDegrees), out, layerMask, includeTriggers);
}

Collider* PhysicsWorld::OverlapCircle(glm::vec2 center, float radius, uint32_t layerMask, bool includeTriggers) {
    SyncIfStale(*this);
    return impl_->FirstOverlap(CircleShape(center, radius), layerMask, includeTriggers);
}

int PhysicsWorld::OverlapCircleAll(glm::vec2 center, float radius, std::vector<Collider*>& out, uint32_t layerMask,
                                   bool includeTriggers) {
    SyncIfStale(*this);
    return impl_->OverlapShape(CircleShape(center, radius), out, layerMask, includeTriggers);
}

Collider* PhysicsWorld::OverlapPoint(glm::vec2 point, uint32_t layerMask, bool includeTriggers) {
    SyncIfStale(*this);
    b2AABB box;
    box.lowerBound.Set(point.x, point.y);
    box.upperBound.Set(point.x, point.y);
    impl_->Gather(box);
    Collider* first = nullptr;
    const b2Vec2 p(point.x, point.y);
    for (b2Fixture* f : impl_->found) {
        Collider* c = ColliderOf(f);
        if (!Impl::Accept(c, layerMask, includeTriggers) || !f->TestPoint(p)) continue;
        if (!first || c->serial_ < first->serial_) first = c;
    }
    return first;
}

void PhysicsWorld::ForEachOutline(const std::function<void(const ColliderOutline&)>& visit) const {
    for (const Collider* c : Reg().colliders) {
        for (void* f : c->fixtures_) {
            const b2Fixture* fx = NativeFixture(f);
            const b2Transform& xf = fx->GetBody()->GetTransform();
            ColliderOutline outline;
            outline.collider = c;
            outline.isTrigger = fx->IsSensor();
            if (fx->GetType() == b2Shape::e_circle) {
                const auto* circle = static_cast<const b2CircleShape*>(fx->GetShape());
                const b2Vec2 centre = b2Mul(xf, circle->m_p);
                outline.isCircle = true;
                outline.center = {centre.x, centre.y};
                outline.radius = circle->m_radius;
            } else if (fx->GetType() == b2Shape::e_polygon) {
                const auto* polygon = static_cast<const b2PolygonShape*>(fx->GetShape());
                outline.pointCount = polygon->m_count;
                glm::vec2 sum(0.0f);
                for (int i = 0; i < polygon->m_count; ++i) {
                    const b2Vec2 v = b2Mul(xf, polygon->m_vertices[i]);
                    outline.points[i] = {v.x, v.y};
                    sum += outline.points[i];
                }
                outline.center = sum / float(std::max(1, polygon->m_count));
            } else {
                continue;
            }
            visit(outline);
        }
    }
}

}  // namespace gb
