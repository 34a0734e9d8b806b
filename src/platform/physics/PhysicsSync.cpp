/*
 * Carries state between the scene's transforms and the simulation in both directions. Sync runs
 * before a step and handles gravity, bodies, colliders, filters and masses in that order. A world
 * matrix is split into the position and angle a simulated body can hold and a leftover 2x2
 * residual, which is baked into the collider shapes. Change stamps and the last agreed pose let
 * unchanged objects be skipped and keep WriteBack's own moves from being taken for teleports.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"

// The world's sync: bodies and colliders of the scene made, moved and
// rebuilt in the simulation before a step, and the simulated bodies' moves
// written back to their transforms after it.

namespace gb {

using namespace physics_internal;

namespace {


// A transform that moved less than this (radians) is not teleported: the
// angle read back from a quaternion differs from the simulated one by
// rounding alone.
constexpr float kAngleTolerance = 1e-5f;
// Shape placements closer than this count as unchanged, so a spinning body
// does not rebuild its shapes every step over rounding noise.
constexpr float kPlacementTolerance = 1e-5f;
constexpr float kTwoPi = 6.28318530717958647692f;

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
           glm::scale(glm::mat4(1.0f), t.localScale);
}

// Brings an angle into the range from -pi up to pi. The simulation counts full turns while atan2
// does not, so differences need this: 6.3 becomes about 0.017, not a whole turn.
float WrapAngle(float a) { return a - kTwoPi * std::floor((a + 0.5f * kTwoPi) / kTwoPi); }

// Takes the rotation out of the matrix; what is left of its axes is the residual. A quarter turn
// with scale (2, 1) has axes (0, 2) and (-1, 0), giving an angle of 90 degrees and the residual
// (2, 0, 0, 1).
Pose2D PoseFromMatrix(const glm::mat4& w) {
    Pose2D p;
    const glm::vec2 xAxis(w[0][0], w[0][1]);
    const glm::vec2 yAxis(w[1][0], w[1][1]);
    // The y axis sets the angle, so an object mirrored in x keeps its angle and the flip lands in
    // the residual as a negative x scale. The x axis steps in when y is squashed to almost
    // nothing.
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

// Positive when o, a, b turn left: (0, 0), (1, 0), (0, 1) gives 1. Zero means they lie on one
// line.
float Cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

/// Convex hull, counter-clockwise, with corners closer than the simulation's
/// tolerance merged. `pts` is reordered; `hull` receives the result.
void ConvexHull(std::vector<glm::vec2>& pts, std::vector<glm::vec2>& hull) {
    hull.clear();
    std::sort(pts.begin(), pts.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const size_t n = pts.size();
    if (n < 3) return;
    // The lower and upper chains share this buffer, so it needs room beyond n until the final
    // resize. Popping on a cross product of zero also drops corners in the middle of a straight
    // edge.
    hull.resize(2 * n);
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    // Walks back for the upper chain; `lower` stops the popping from eating into the finished
    // lower chain.
    for (size_t i = n - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
        hull[k++] = pts[i];
    }
    // The upper chain ends on the point the lower one began with, so the last entry is a repeat.
    hull.resize(k > 0 ? k - 1 : 0);
    const float weld = kMinExtent * kMinExtent;
    // Welds in place: `w` is the count kept so far, and a corner is measured against the last one
    // kept, not against its old neighbour.
    size_t w = 0;
    for (size_t i = 0; i < hull.size(); ++i) {
        const glm::vec2 d = hull[i] - (w > 0 ? hull[w - 1] : hull.back());
        if (w == 0 || glm::dot(d, d) > weld) hull[w++] = hull[i];
    }
    if (w > 1) {
        // The loop compared neighbours along the list only; this closes the ring between last and
        // first.
        const glm::vec2 d = hull[w - 1] - hull[0];
        if (glm::dot(d, d) <= weld) --w;
    }
    hull.resize(w);
}

// Shoelace sum, positive for counter-clockwise corners: a 2 by 1 rectangle sums to 4 and gives 2.
// An empty hull gives 0.
float PolygonArea(const std::vector<glm::vec2>& hull) {
    float area = 0.0f;
    for (size_t i = 0; i < hull.size(); ++i) {
        const glm::vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return 0.5f * area;
}

}  // namespace

// Recording the pose and stamp right away means the next SyncBody sees no move. The velocity comes
// from the definition, where DestroyBodyNative and DetachComponents save it, so motion survives a
// change of world.
void PhysicsWorld::Impl::CreateBodyNative(Body* b) {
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

void PhysicsWorld::Impl::DestroyBodyNative(Body* b) {
    if (!b->native_) return;
    b2Body* nb = NativeBody(b->native_);
    const b2Vec2 v = nb->GetLinearVelocity();
    b->def_.velocity = {v.x, v.y};
    // Shapes go before the body, because destroying a Box2D body frees its fixtures and the
    // colliders would keep dangling pointers. Parked colliders still have shapes on it and need
    // the same care.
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

// The version tells SyncCollider to work out placements again. Exact comparison is enough here:
// rounding noise may raise the version, but the tolerance there still prevents a rebuild.
void PhysicsWorld::Impl::SetResidual(Body* b, const Pose2D& pose) {
    const glm::vec2 r0(pose.residual.a[0], pose.residual.a[1]), r1(pose.residual.a[2], pose.residual.a[3]);
    if (r0 == b->residual_[0] && r1 == b->residual_[1]) return;
    b->residual_[0] = r0;
    b->residual_[1] = r1;
    ++b->residualVersion_;
}

void PhysicsWorld::Impl::SyncBody(Body* b) {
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
    // Position is compared exactly, which works because WriteBack stores the value it reads back
    // from the transform. The angle goes through a quaternion and needs the tolerance.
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
        // Updated only on a teleport, so turns too small to count add up against the old angle
        // until they do.
        b->syncedAngle_ = pose.angle;
    }
    // The z stored here is what WriteBack puts back, since the simulation knows only x and y.
    b->syncedPosition_ = glm::vec3(w[3]);
}

void PhysicsWorld::Impl::WriteBack() {
    for (Body* b : Reg().bodies) {
        b2Body* nb = NativeBody(b->native_);
        if (!nb || !nb->IsEnabled() || !nb->IsAwake()) continue;
        const b2Vec2 p = nb->GetPosition();
        const float angle = nb->GetAngle();
        if (p.x == b->syncedPosition_.x && p.y == b->syncedPosition_.y && angle == b->syncedAngle_) continue;
        Transform& t = b->transform();
        t.SetPosition(glm::vec3(p.x, p.y, b->syncedPosition_.z));
        const bool turned = !b->def_.fixedRotation && angle != b->syncedAngle_;
        // Applies just the difference about z on top of the current rotation, so a tilt about the
        // other axes is kept.
        if (turned) t.SetRotation(glm::angleAxis(angle - b->syncedAngle_, glm::vec3(0, 0, 1)) * t.rotation());
        // Under a parent the position is read back from the matrix, since the trip through the
        // parent's transform rounds it; storing the simulated value could make the next sync see a
        // move.
        b->syncedPosition_ = t.parent() ? glm::vec3(t.localToWorld()[3]) : t.localPosition;
        b->syncedAngle_ = angle;
        // A move alone leaves the axes, and so the residual, as they
        // were: the next sync has nothing to take over. A turn is read
        // back from the matrix then.
        b->syncedStamp_ = turned ? 0 : t.worldStamp();
    }
}

// Needs the fixtures in place, as ResetMassData starts from their areas. Without a native body it
// returns with the dirty flag unchanged.
void PhysicsWorld::Impl::ApplyMass(Body& body) {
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
    // Box2D gives inertia about the body's origin; taking off mass times squared offset leaves the
    // part about the centre of mass, the only part that scales with the ratio. Mass 2, inertia 3
    // and squared offset 1 leave 1; for a wanted mass of 6 the ratio is 3 and the new inertia 1 *
    // 3 + 6 * 1 = 9.
    const float centralInertia = md.I - md.mass * r2;
    const float ratio = md.mass > 0.0f ? body.def_.mass / md.mass : 1.0f;
    md.mass = body.def_.mass;
    md.I = centralInertia > 0.0f ? centralInertia * ratio + md.mass * r2 : 0.0f;
    nb->SetMassData(&md);
}

void PhysicsWorld::Impl::DestroyFixtures(Collider* c) {
    for (void* f : c->fixtures_) {
        b2Fixture* fx = NativeFixture(f);
        fx->GetBody()->DestroyFixture(fx);
    }
    // Must run before `c->body_` is changed, so that the body losing the shapes is the one weighed
    // again.
    if (!c->fixtures_.empty() && c->body_) c->body_->massDirty_ = true;
    c->fixtures_.clear();
    c->builtVersion_ = 0;
}

void PhysicsWorld::Impl::DestroyColliderNative(Collider* c) {
    DestroyFixtures(c);
    if (c->ownBody_) {
        world.DestroyBody(NativeBody(c->ownBody_));
        c->ownBody_ = nullptr;
    }
    c->body_ = nullptr;
    c->bodyResolved_ = false;
}

// The nearest registered body wins, starting at the collider's own object; an unregistered one is
// passed over and the search goes on upwards.
Body* PhysicsWorld::Impl::FindBody(const Collider* c) {
    for (const Transform* t = &c->transform(); t; t = t->parent())
        if (Body* b = t->gameObject().GetComponent<Body>(); b && b->registryIndex_ >= 0) return b;
    return nullptr;
}

void PhysicsWorld::Impl::SyncCollider(Collider* c) {
    const Transform& t = c->transform();
    if (!c->bodyResolved_ || t.parent() != c->parent_) {
        Body* body = FindBody(c);
        if (body != c->body_ || (!body && !c->ownBody_)) {
            DestroyFixtures(c);
            // A collider that joins a body gives up the static body it had of its own.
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
    // The newest stamp alone can miss a link taken out: with stamps 7 and 5 the maximum stays 7
    // when the 5 goes, but the chain length drops from 2 to 1.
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
    // Stored before the placement is known to be usable, so a non-finite one is not tried again
    // until something changes.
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
        // The simulated body has no scale, so its residual is applied to the local chain here.
        // With residual columns (2, 0) and (0, 1), a local offset of (3, 1) lands at (6, 1).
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
        // Position and angle go to the collider's own static body, so moving or turning it needs
        // no new shapes; only the residual is baked in.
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

    // Compared with the placement last built, not last seen, so slow changes add up and do cause a
    // rebuild in the end.
    bool changed = c->builtVersion_ != c->shapeVersion_;
    for (int i = 0; i < 6 && !changed; ++i)
        changed = std::fabs(placement.a[i] - c->builtAffine_[i]) > kPlacementTolerance;
    if (changed) Rebuild(c, target, placement);
}

void PhysicsWorld::Impl::Rebuild(Collider* c, b2Body* target, const Affine& placement) {
    // Must be read before DestroyFixtures, which sets `builtVersion_` to 0.
    const bool newGeometry = c->builtVersion_ != c->shapeVersion_;
    DestroyFixtures(c);
    // Recorded even if no fixture comes out of this, so a degenerate shape is not rebuilt and
    // reported each step.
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
    // With the same density for solid shapes, area sets their share of the weight; ApplyMass then
    // scales the total to the body's mass.
    fd.density = c->isTrigger_ ? 0.0f : 1.0f;  // triggers do not weigh
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);

    switch (c->shape_) {
        case ColliderShape::Box: {
            const auto* box = static_cast<const BoxCollider*>(c);
            // Corners are transformed one by one, so skew and uneven scale are kept. A mirrored
            // placement reverses their order, which ConvexHull puts right.
            const glm::vec2 h = box->size() * 0.5f, o = box->offset();
            points.clear();
            for (glm::vec2 corner : {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)})
                points.push_back(placement.Apply(o + corner));
            AddPolygon(c, target, fd, report);
            break;
        }
        case ColliderShape::Circle: {
            const auto* circle = static_cast<const CircleCollider*>(c);
            // A circle stays a circle under uneven scale: one factor is applied to the radius.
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
            // Only the hull of these points is used, so dents in the outline are filled.
            points.clear();
            for (glm::vec2 p : polygon->points()) points.push_back(placement.Apply(p));
            AddPolygon(c, target, fd, report);
            break;
        }
    }
}

void PhysicsWorld::Impl::AddPolygon(Collider* c, b2Body* target, b2FixtureDef& fd, bool report) {
    ConvexHull(points, hull);
    if (hull.size() < 3 || PolygonArea(hull) < kMinExtent * kMinExtent) {
        if (report) Log::Warning("Physics: collider on ", c->gameObject().name, " has no area and touches nothing");
        return;
    }
    b2Vec2 corners[b2_maxPolygonVertices];
    b2PolygonShape shape;
    // Points at a local shape, which is fine because CreateFixture copies it.
    fd.shape = &shape;
    const size_t n = hull.size();
    // A fan from corner 0; consecutive pieces share an edge.
    for (size_t first = 1; first + 1 < n; first += b2_maxPolygonVertices - 2) {
        // With Box2D's usual limit of 8 corners, a hull of 10 gives the pieces 0 to 7 and 0, 7, 8,
        // 9. The loop condition leaves at least two corners besides corner 0, so no piece is less
        // than a triangle.
        const size_t last = std::min(n - 1, first + b2_maxPolygonVertices - 2);
        int count = 0;
        corners[count++].Set(hull[0].x, hull[0].y);
        for (size_t i = first; i <= last; ++i) corners[count++].Set(hull[i].x, hull[i].y);
        shape.Set(corners, count);
        c->fixtures_.push_back(target->CreateFixture(&fd));
    }
}

void PhysicsWorld::Impl::Sync() {
    Registry& r = Reg();
    // WorldGravity hands out a plain reference, so a change is noticed by comparing. Sleeping
    // bodies are woken, or they would hang where they rest under the new gravity.
    if (WorldGravity() != gravity) {
        gravity = WorldGravity();
        world.SetGravity(b2Vec2(gravity.x, gravity.y));
        for (Body* b : r.bodies)
            if (b->native_) NativeBody(b->native_)->SetAwake(true);
    }
    // Bodies come before colliders, which read the residual version and native body set here.
    for (Body* b : r.bodies) SyncBody(b);
    if (r.bodiesChanged) {
        // A body added or removed can change which one is nearest for colliders below it, so
        // ownership is looked up afresh.
        for (Collider* c : r.colliders) c->bodyResolved_ = false;
        r.bodiesChanged = false;
    }
    for (Collider* c : r.colliders) SyncCollider(c);
    if (r.filterDirty) {
        for (Collider* c : r.colliders) Refilter(c);
        r.filterDirty = false;
    }
    // Runs after the colliders, whose rebuilds mark bodies dirty; a body with several changed
    // shapes is weighed once here.
    for (Body* b : r.bodies)
        if (b->massDirty_) ApplyMass(*b);
    Reserve(r.colliders.size());
    r.structureDirty = false;
}

}  // namespace gb
