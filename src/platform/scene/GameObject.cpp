/*
 * Spreads activity changes down the object tree and turns them into component hooks. Attaching,
 * SetActive and re-parenting all lead to ActivateComponent or DeactivateComponent, whose flags
 * limit OnCreated to one run and make OnEnabled and OnDisabled alternate. hierarchyActive_ caches
 * the combined state of an object and its parents, so it is updated on the parent before its
 * children. Hooks may re-enter these methods, which is why state is checked again after them.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

namespace gb {

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Must precede registration and hooks, since the component reaches its object and scene
    // through this pointer.
    c->owner_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
    if (hierarchyActive_ && !destroyRequested_) ActivateComponent(c);
}

void GameObject::ActivateComponent(Component* c) {
    if (!c->created_) {
        // Marked before the call, so a nested activation from inside OnCreated cannot run it
        // twice.
        c->created_ = true;
        c->OnCreated();
    }
    // A hook may have switched the object off again.
    if (hierarchyActive_ && c->enabled_ && !c->enabledHookRan_) {
        c->enabledHookRan_ = true;
        c->OnEnabled();
    }
}

void GameObject::DeactivateComponent(Component* c) {
    // Done even for a disabled component, because SetEnabled(false) does not stop its routines.
    if (auto* b = dynamic_cast<Behaviour*>(c)) scene_->routines().StopAll(b);
    if (c->enabledHookRan_) {
        c->enabledHookRan_ = false;
        c->OnDisabled();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_.parent();
    const bool parentActive = !parent || parent->gameObject().hierarchyActive_;
    // Under an inactive parent, SetActive(true) only records the wish; the object comes on with
    // the parent.
    SetHierarchyActive(active && parentActive);
}

void GameObject::OnHierarchyActivityMaybeChanged(bool /*wasActive*/) {
    const Transform* parent = transform_.parent();
    const bool parentActive = !parent || parent->gameObject().hierarchyActive_;
    SetHierarchyActive(activeSelf_ && parentActive);
}

void GameObject::SetHierarchyActive(bool active) {
    if (hierarchyActive_ == active) return;
    hierarchyActive_ = active;
    // Indices, not iterators: hooks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The nested call has already walked the components with the newer state, so continuing
        // would apply an outdated one.
        if (hierarchyActive_ != active) return;  // a hook flipped us back
        Component* c = components_[i].get();
        if (active)
            ActivateComponent(c);
        else
            DeactivateComponent(c);
    }
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        if (hierarchyActive_ != active) return;
        GameObject& child = transform_.children()[i]->gameObject();
        // A child switched off by itself stays off when its parent comes on, and the unchanged
        // state ends the descent there.
        child.SetHierarchyActive(active && child.activeSelf_);
    }
}

GameObject* GameObject::FindChild(const std::string& path) const {
    const Transform* t = &transform_;
    size_t start = 0;
    // For "Arm/Hand" the first pass looks up "Arm" and moves start to 4; the second looks up
    // "Hand" and breaks. A failed lookup ends the loop with null.
    while (t && start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        t = t->Find(part.c_str());
        if (end == path.size()) break;
        start = end + 1;
    }
    return t ? &const_cast<Transform*>(t)->gameObject() : nullptr;
}

}  // namespace gb
