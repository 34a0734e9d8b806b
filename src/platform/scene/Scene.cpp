/*
 * Keeps game objects in one owning list and their behaviours in a second, non-owning list that the
 * frame phases walk by index. Objects enter through CreateObject, and each stores its own position
 * in the list so that removal needs no search. Destroy only queues, while FlushDestroyed,
 * DestroyImmediate and DestroyAll end in DestroyTree, which runs the hooks and frees the memory. A
 * removed behaviour leaves a null in its slot until FlushDestroyed compacts the list, so positions
 * hold still while hooks run.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace gb {

Scene::Scene() {
    // Scenes nest: creating B while A is current makes B current, and destroying B brings A back.
    previous_ = current_;
    current_ = this;
    objects_.reserve(1024);
    behaviours_.reserve(1024);
    typed_.reserve(64);
}

Scene::~Scene() {
    tearingDown_ = true;
    // This runs before current_ changes, so the hooks of a current scene still find it through
    // Current().
    DestroyAll();
    if (current_ == this) current_ = previous_;
}

void Scene::DestroyAll() {
    routines_.Clear();
    // Destroy roots; each takes its children along.
    while (!objects_.empty()) {
        // The last object may be a child, so climb to its root first.
        GameObject* root = objects_.back().get();
        while (root->transform().parent()) root = &root->transform().parent()->gameObject();
        DestroyTree(root);
    }
    // The queued pointers refer to objects that are now freed, so they must go before
    // FlushDestroyed reads through them.
    pendingDestroy_.clear();
    // Hooks run above may have started new routines.
    routines_.Clear();
    FlushDestroyed();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent, bool active) {
    std::unique_ptr<GameObject> owned(new GameObject(this, std::move(name)));
    GameObject* obj = owned.get();
    obj->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    // Must be set before SetParent, which works out the hierarchy state from it.
    obj->activeSelf_ = active;
    if (parent) {
        obj->transform().SetParent(parent, false);  // also settles the hierarchy state
    } else {
        obj->hierarchyActive_ = active;
    }
    return obj;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyRequested_) return;
    // The whole subtree is marked but only its top is queued, so a later Destroy on a child
    // returns early.
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->destroyRequested_ = true;
        for (Transform* c : o->transform().children()) mark(&c->gameObject());
    };
    mark(object);
    pendingDestroy_.push_back(object);
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object) return;
    DestroyTree(object);
}

void Scene::DestroyTree(GameObject* object) {
    // Switch the subtree off first so OnDisabled hooks run before OnDestroyed.
    object->SetHierarchyActive(false);
    // Each call detaches the child from this list, which is what ends the loop. Children therefore
    // get OnDestroyed before their parent.
    while (!object->transform().children().empty())
        DestroyTree(&object->transform().children().back()->gameObject());
    for (auto& c : object->components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines_.StopAll(b);
        if (c->created_) c->OnDestroyed();
    }
    for (auto& c : object->components_) Unregister(c.get());
    // Off for good before leaving its (switched-off) parent: detached and
    // still marked active, it would switch itself back on and its destroyed
    // behaviours would run OnEnabled once more.
    object->activeSelf_ = false;
    object->transform().SetParent(nullptr, false);
    // Swap-remove from the owner list.
    const size_t index = object->sceneIndex_;
    assert(index < objects_.size() && objects_[index].get() == object);
    // Ownership is taken out first, so the object's destructor runs only once the list is
    // consistent again. With five objects and index 1, the object at 4 moves to 1 and its
    // sceneIndex_ becomes 1.
    std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
    if (index != objects_.size() - 1) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
    doomed.reset();
}

void Scene::FlushDestroyed() {
    // Destroying may ask for more destruction (OnDestroyed hooks).
    while (!pendingDestroy_.empty()) {
        std::vector<GameObject*> batch;
        // Requests made by hooks land in the emptied queue and are handled by the next turn of the
        // outer loop.
        batch.swap(pendingDestroy_);
        for (GameObject* o : batch) {
            // Skip objects already removed as part of a destroyed parent.
            bool alive = o->sceneIndex_ < objects_.size() && objects_[o->sceneIndex_].get() == o;
            if (alive) DestroyTree(o);
        }
    }
    if (behavioursDirty_) {
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
        behavioursDirty_ = false;
    }
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->transform().parent() && o->name == name) return o.get();
    for (const auto& o : objects_)
        if (o->name == name) return o.get();
    return nullptr;
}

// Scans in storage order, which DestroyTree's swap-remove can change, so which of several matches
// comes first is not fixed.
GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

// The counter is shared by all scenes, so a type has the same slot number in each of them.
size_t Scene::NextTypeSlot() {
    static size_t next = 0;
    return next++;
}

Scene::TypedList& Scene::TypedSlot(size_t slot) {
    if (slot >= typed_.size()) typed_.resize(slot + 1);
    // A new list's version is the largest uint64_t, which makes BehavioursOf fill it on first use.
    if (!typed_[slot]) typed_[slot] = std::make_unique<TypedList>();
    TypedList& list = *typed_[slot];
    if (list.items.capacity() < behaviours_.capacity()) list.items.reserve(behaviours_.capacity());
    return list;
}

void Scene::Register(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        behaviours_.push_back(b);
        ++behavioursVersion_;
        // Kind lists grow with the list they are cut from, in this (building)
        // frame rather than at their next use.
        for (const auto& list : typed_)
            if (list && list->items.capacity() < behaviours_.capacity()) list->items.reserve(behaviours_.capacity());
    }
}

void Scene::Unregister(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
    if (it != behaviours_.end()) {
        *it = nullptr;
        behavioursDirty_ = true;
        ++behavioursVersion_;
    }
}

void Scene::RunStartHooks() {
    // New behaviours created by an OnStart get theirs in the same pass.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->started_ && b->isActiveAndEnabled()) {
            // Set before the call, so a nested pass cannot start the same behaviour twice.
            // Inactive behaviours stay unstarted and are tried again in later passes.
            b->started_ = true;
            ++startCount_;
            b->OnStart();
        }
    }
}

void Scene::RunPhysicsStepHooks() {
    // The count is fixed up front, so behaviours added by a hook wait for a later pass. Indexing
    // is needed because such additions can reallocate the vector.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->OnPhysicsStep();
    }
}

void Scene::RunUpdateHooks() {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->OnUpdate();
    }
}

void Scene::RunLateUpdateHooks() {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->OnLateUpdate();
    }
}

}  // namespace gb
