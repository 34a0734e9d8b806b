#include <algorithm>

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/GameObject.h"

// The world's pairs: which colliders may touch, the trigger overlaps and
// solid contacts held from one step to the next, and the enter, exit and
// contact notifications delivered from their differences after each step.

namespace gb {

using namespace physics_internal;

bool PhysicsWorld::Impl::Touches(const Collider* a, const Collider* b) {
    const Registry& r = Reg();
    if (!(r.collide[EffectiveLayer(a->layer_)] & (1u << EffectiveLayer(b->layer_)))) return false;
    return r.ignoredPairs.empty() || !r.ignoredPairs.count(PairKey(a->serial_, b->serial_));
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider* a = ColliderOf(fa);
    const Collider* b = ColliderOf(fb);
    return !a || !b || Touches(a, b);  // shapes without a collider only warm the pools
}

void PhysicsWorld::Impl::Refilter(Collider* c) {
    for (void* f : c->fixtures_) {
        NativeFixture(f)->Refilter();
        NativeFixture(f)->GetBody()->SetAwake(true);
    }
}

bool PhysicsWorld::Impl::Overlap(const b2Fixture* fa, const b2Fixture* fb) {
    return b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(),
                         fb->GetBody()->GetTransform());
}

bool PhysicsWorld::Impl::AnyOverlap(const Collider* a, const Collider* b) {
    for (void* fa : a->fixtures_)
        for (void* fb : b->fixtures_)
            if (Overlap(NativeFixture(fa), NativeFixture(fb))) return true;
    return false;
}

PhysicsWorld::Impl::Pair PhysicsWorld::Impl::MakePair(Collider* a, Collider* b) {
    if (a->serial_ > b->serial_) std::swap(a, b);
    return {PairKey(a->serial_, b->serial_), a, b};
}

void PhysicsWorld::Impl::Reserve(size_t colliders) {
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

void PhysicsWorld::Impl::CollectPairs() {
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

void PhysicsWorld::Impl::Diff(std::vector<Pair>& held, const std::vector<Pair>& now, std::vector<Pending>* gone, std::vector<Pending>& added) {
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

void PhysicsWorld::Impl::Deliver() {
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

void PhysicsWorld::Impl::FlushDeferredExits() {
    delivering = true;
    // Handlers may remove more colliders and so append more exits.
    for (size_t i = 0; i < deferredExits.size(); ++i) {
        const Pending e = deferredExits[i];
        NotifyPair(Note::TriggerExit, e);
    }
    deferredExits.clear();
    delivering = false;
}

void PhysicsWorld::Impl::ForgetPairsOf(Collider* c) {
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

void PhysicsWorld::Impl::NotifyPair(Note note, const Pending& e) {
    NotifySide(note, e.a, e.b);
    NotifySide(note, e.b, e.a);
}

void PhysicsWorld::Impl::NotifySide(Note note, const Handle<Collider>& self, const Handle<Collider>& other) {
    Collider* s = self.Get();
    if (!s || !other) return;
    const Handle<GameObject> own(&s->gameObject());
    Handle<GameObject> bodyObject;
    if (s->body_ && &s->body_->gameObject() != &s->gameObject()) bodyObject = &s->body_->gameObject();
    NotifyObject(note, own, other);
    if (bodyObject) NotifyObject(note, bodyObject, other);
}

void PhysicsWorld::Impl::NotifyObject(Note note, const Handle<GameObject>& object, const Handle<Collider>& other) {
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

}  // namespace gb
