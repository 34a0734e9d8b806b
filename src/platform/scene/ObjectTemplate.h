// Object templates: named factories for the things the game spawns many of
// (enemies, bullets, coins, effects, floating texts). A template builds one
// fresh hierarchy with all its components and tuning values; the object pool
// decides when to build and when to reuse.
//
//     ObjectTemplate::Register("coinInGame", [](Scene& scene) {
//         GameObject* root = ObjectTemplate::CreateRoot(scene, "coinInGame");
//         root->AddComponent<CoinInGame>(coinTuning);
//         return root;
//     });
//     const ObjectTemplate* coin = ObjectTemplate::Find("coinInGame");
//     ObjectPool::Get().Spawn(coin, position);
//
// The root is built inactive so that every component exists before the
// first OnCreated/OnEnabled hook runs; the pool switches it on.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace gb {

class GameObject;
class Scene;

/// Builds one instance: creates an inactive root in `scene` (CreateRoot),
/// adds components and children, and returns the root. Null means failure.
using ObjectBuilder = std::function<GameObject*(Scene& scene)>;

struct ObjectTemplateDef {
    /// Name game code and data files use to refer to the template.
    std::string name;
    /// The factory; required.
    ObjectBuilder build;
    /// Optional: loads what every instance shares (parsed skeletons and the
    /// like) without building one, so the first instance built mid-fight
    /// does not parse files.
    std::function<void()> preload = nullptr;
};

class ObjectTemplate {
public:
    explicit ObjectTemplate(ObjectTemplateDef def);
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;

    const std::string& name() const { return def_.name; }

    /// Builds a fresh, inactive instance in `scene` and marks it as coming
    /// from this template. Null (with an error line) if the factory is
    /// missing or fails. An active root is switched off with a warning:
    /// its hooks have already run before it was complete.
    GameObject* Build(Scene& scene) const;
    /// Runs the template's preload, if it has one (call it behind a loading
    /// screen). Builds nothing, so the scene is exactly as before.
    void Preload() const;

    /// A new inactive scene root named `name`: how factories should start.
    static GameObject* CreateRoot(Scene& scene, const std::string& name);

    // --- The registry of named templates, shared by the whole process.
    // Pointers it hands out stay valid until ClearRegistry.

    /// Registers (or, for a name already known, replaces the factory of) a
    /// template and returns it. Replacing keeps the pointer, so fields
    /// already holding it see the new factory.
    static const ObjectTemplate* Register(ObjectTemplateDef def);
    static const ObjectTemplate* Register(const std::string& name, ObjectBuilder build);
    /// The template registered under `name`, or null with a warning (an
    /// unknown name in data must not crash the game).
    static const ObjectTemplate* Find(const std::string& name);
    /// True if a template is registered under `name`; never logs.
    static bool Contains(const std::string& name);
    /// Forgets every registered template. Instances already built keep
    /// working, but the pool must not spawn from forgotten templates.
    static void ClearRegistry();

private:
    ObjectTemplateDef def_;
};

}  // namespace gb
