/*
 * Answers where things are in the simulation and hands collider shapes to a drawing callback.
 * Casts and overlaps first bring a stale world up to date; then Gather fills the shared `found`
 * list from the broad phase and exact shape tests narrow it, while the ray itself goes through a
 * Box2D callback. Accept filters by liveness, layer and trigger flag. Ties go to the lower serial,
 * so results do not depend on the order in which the tree reports fixtures. The scratch lists are
 * reused, so one query must finish before the next starts.
 */
#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/system/Log.h"

// The world's queries: casts and overlaps against layer masks, and the
// colliders' outlines for drawing them.

namespace gb {

using namespace physics_internal;

bool PhysicsWorld::Impl::ReportFixture(b2Fixture* fixture) {
    found.push_back(fixture);
    return true;
}

// Live is asked first, so the game object is read only for a collider that passed it. The mask
// holds one bit per layer: mask 5 (binary 101) lets layers 0 and 2 through and stops layer 1.
bool PhysicsWorld::Impl::Accept(const Collider* c, uint32_t mask, bool includeTriggers) {
    return Live(c) && (mask & (1u << EffectiveLayer(c->gameObject().layer))) && (includeTriggers || !c->isTrigger_);
}

// The tree stores boxes with a margin, so the list can hold fixtures that do not touch `box`;
// callers must test the real shapes. A new call wipes the previous result.
void PhysicsWorld::Impl::Gather(const b2AABB& box) {
    found.clear();
    world.QueryAABB(this, box);
}

// Appends to `out` and returns how many were added. The shape is given in world coordinates, hence
// the identity transform.
int PhysicsWorld::Impl::OverlapShape(const b2Shape& shape, std::vector<Collider*>& out, uint32_t mask, bool includeTriggers) {
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    Gather(box);
    // The duplicate search and the sort work from here on, leaving the caller's earlier entries
    // alone. With 3 entries beforehand and 2 hits, positions 3 and 4 are sorted and 2 is returned.
    const size_t start = out.size();
    for (b2Fixture* f : found) {
        Collider* c = ColliderOf(f);
        if (!Accept(c, mask, includeTriggers)) continue;
        // One collider can own several fixtures, as a polygon with many corners does, but counts
        // once.
        if (std::find(out.begin() + start, out.end(), c) != out.end()) continue;
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) out.push_back(c);
    }
    std::sort(out.begin() + start, out.end(), [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
    return static_cast<int>(out.size() - start);
}

Collider* PhysicsWorld::Impl::FirstOverlap(const b2Shape& shape, uint32_t mask, bool includeTriggers) {
    hits.clear();
    return OverlapShape(shape, hits, mask, includeTriggers) > 0 ? hits.front() : nullptr;
}

// An empty `best` loses to anything. Equal distances, as when several colliders hold the start
// point at distance 0, fall to the lower serial.
bool PhysicsWorld::Impl::Better(float distance, const Collider* c, const CastHit& best) {
    return !best.collider || distance < best.distance ||
           (distance == best.distance && c->serial_ < best.collider->serial_);
}

// --- queries ----------------------------------------------------------------

namespace {
// Registration and matrix changes raise the flag and Sync lowers it, so a run of queries with no
// such change in between syncs at most once.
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
    // Distance is in world units whatever the length of `direction`: (3, 4) becomes (0.6, 0.8). A
    // direction too short to normalise becomes zero.
    glm::vec2 dir = length > 1e-6f ? direction / length : glm::vec2(0.0f);
    // A cast that cannot travel becomes a plain overlap test at the origin.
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
        // A starting overlap is settled before the sweep: it is a hit at distance 0 with the
        // normal facing back along the cast.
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
        // `lambda` is the fraction of the translation covered at contact: 0.25 of a cast of 8
        // gives 2.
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
    // Box2D's ray cast needs a ray with some length; without one, only the inside test above can
    // give a hit.
    if (!(distance > 0.0f) || length <= 1e-6f) return {};

    struct Callback final : b2RayCastCallback {
        uint32_t mask;
        bool triggers;
        float distance;
        CastHit best;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider* c = ColliderOf(f);
            if (!Impl::Accept(c, mask, triggers)) return -1.0f;  // look through it
            // Fixtures do not arrive nearest first, so each is compared with the best so far. A
            // fraction of 0.5 on a ray of 10 is a distance of 5.
            if (Impl::Better(fraction * distance, c, best))
                best = {c, {point.x, point.y}, {normal.x, normal.y}, fraction * distance};
            // Clips the ray at this hit, which spares Box2D the fixtures beyond it.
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
    // Box2D takes half sizes: (4, -2) becomes (2, 1). The lower limit keeps a zero size from
    // making a polygon without area.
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

// The search box has no extent, so TestPoint decides on the exact shape. Keeping the lowest serial
// in one pass gives the same preference as the sort in OverlapShape.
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

// Reads the fixtures as the last sync or step left them, without syncing first. A polygon split
// into pieces gives one call per piece. The loop runs over the live registry, so `visit` must not
// register or unregister colliders.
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
