// A named node of the scene: transform, tag, layer, active flag, components
// and children. Created and destroyed only through the Scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace gb {

class Scene;
class ObjectTemplate;

class GameObject final : public Object {
public:
    ~GameObject() override;

    std::string name;
    /// Collision tag compared as exact text ("Enemy", "Player" …).
    std::string tag;
    /// Physics layer, 0 to 31.
    int layer = 0;
    /// The template this object was built from, if the pool made it.
    const ObjectTemplate* templateOrigin = nullptr;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active and every parent active.
    bool activeInHierarchy() const { return hierarchyActive_; }
    /// Switches the object on or off, running enable/disable hooks of every
    /// component whose hierarchy state changes. Deactivation stops routines.
    void SetActive(bool active);
    /// True once Scene::Destroy was asked for this object (or a parent).
    bool destroyRequested() const { return destroyRequested_; }

    /// Adds a component built from `args`. Its OnCreated/OnEnabled run at
    /// once when the object is active in the hierarchy.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    /// First component of type T (or derived), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// All components of type T on this object.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    /// First component of type T on this object or a descendant (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !hierarchyActive_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// All components of type T on this object and its descendants.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !hierarchyActive_) return;
        GetComponents<T>(out);
        for (const Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    /// First component of type T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Descendant found by a "/"-separated path of names, or null.
    GameObject* FindChild(const std::string& path) const;

    /// Engine only: re-evaluates the hierarchy state after a re-parent.
    void OnHierarchyActivityMaybeChanged(bool wasActive);

private:
    friend class Scene;
    GameObject(Scene* scene, std::string name);
    void Attach(std::unique_ptr<Component> component);
    void SetHierarchyActive(bool active);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    size_t sceneIndex_ = 0;
    bool activeSelf_ = true;
    bool hierarchyActive_ = false;
    bool destroyRequested_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace gb
