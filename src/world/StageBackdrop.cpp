/*
 * Builds a stage's scrolling background as a tree of scene objects and later switches its look or
 * lays it out again. Build reads the layout, loads the sprites, then adds the tile layers and the
 * ambient emitters, and ends by activating the tree and calling SetBG. The lists filled during
 * building are what SetBG and Recenter work on afterwards. A look number serves as a direct index
 * into each layer's materials and into the emitters, so those lists must keep one slot per look in
 * layout order.
 */
#include "world/StageBackdrop.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShape.h"
#include "platform/system/Storage.h"
#include "world/EndlessStrip.h"
#include "world/ParaModel.h"
#include "world/Paralax.h"
#include "world/ParalaxParaModel.h"
#include "world/ParralaxScrolling.h"
#include "world/ScrollBG.h"

namespace gb {

namespace {
// Time step of the ambient prewarm; coarse is fine for slow drifting motes.
constexpr float kPrewarmStep = 1.0f / 30.0f;
}  // namespace

// Runs before any tile is built, because the tiles refer to their sprites by name.
void StageBackdrop::EnsureSprites(const Storage& storage) {
    // The library loads the interface sprites by itself on first use; the
    // backdrop's live in their own folder and are added once per library
    // generation (tests clear it).
    static uint64_t loadedGeneration = 0;
    SpriteLibrary& library = SpriteLibrary::Get();
    if (!library.loaded()) library.Load(storage);
    if (loadedGeneration == library.generation()) return;
    if (library.Load(storage, kSpriteFolder) == 0) Log::Error("No backdrop sprites found in ", kSpriteFolder);
    // Read after loading and stored even when the folder gave nothing, so one generation logs that
    // error once instead of on each build.
    loadedGeneration = library.generation();
}

StageBackdrop* StageBackdrop::Build(Scene& scene, Transform* parent, int stage, int look, Camera* camera) {
    if (stage < 0 || stage >= BackdropLayout::kStageCount) {
        Log::Warning("Backdrop for stage ", stage, " does not exist; using stage 0");
        stage = 0;
    }
    if (look < 0 || look >= BackdropLayout::kLookCount) {
        Log::Warning("Backdrop look ", look, " does not exist; using look 0");
        look = 0;
    }
    // The fallback happens once, here. Without any camera the layers are laid out around x = 0.
    if (!camera) camera = Camera::Main();
    if (!camera) Log::Warning("Backdrop built without a camera; its strips will follow the first main camera");

    // Built inactive so no hook runs on a half-made tree.
    GameObject* root = scene.CreateObject("Backdrop", parent, false);
    root->transform().localPosition = glm::vec3(0.0f);
    StageBackdrop* backdrop = root->AddComponent<StageBackdrop>();
    backdrop->stage_ = stage;
    backdrop->look_ = look;
    // Must be set before BuildLayers, which reads camera_ to find the Paralax and to bind each
    // model.
    if (camera) backdrop->camera_ = &camera->gameObject();

    // The caller still gets a usable object: with no layers or emitters, SetBG only records the
    // look and Recenter has nothing to move.
    if (!Storage::Exists()) {
        // The stage is printed counting from 1 here, so stage 0 appears as 1, while the range
        // warning above prints the raw index.
        Log::Error("Backdrop for stage ", stage + 1, " needs the packed resources; building none");
        root->SetActive(true);
        return backdrop;
    }
    const Storage& storage = Storage::Get();
    if (BackdropLayout::Load(storage, stage, backdrop->layout_)) {
        EnsureSprites(storage);
        const float cameraX = camera ? camera->transform().position().x : 0.0f;
        backdrop->BuildLayers(scene, cameraX);
        backdrop->BuildAmbient(scene, storage);
    }
    root->SetActive(true);
    // Comes after activation because SetBG prewarms an emitter only when it is active in the
    // hierarchy. Under an inactive parent the right emitter is still switched on, but without the
    // prewarm.
    backdrop->SetBG(look);
    return backdrop;
}

// Turns each layer definition into a row of tiles plus the model that moves it. Strips go to
// paraModel and to the camera's Paralax; drift layers go to drift_ under a shared ScrollBG parent.
void StageBackdrop::BuildLayers(Scene& scene, float cameraX) {
    Transform* root = &transform();
    GameObject* cameraObj = camera_.Get();
    const size_t lookCount = layout_.looks.size();

    // The camera's Paralax exists before the strips, so its late update runs
    // first each frame and the strips recycle tiles where they now stand.
    Paralax* paralax = nullptr;
    if (cameraObj) {
        paralax = cameraObj->GetComponent<Paralax>();
        if (!paralax) paralax = cameraObj->AddComponent<Paralax>();
        // The component may be shared with an earlier backdrop, so the values of the newest layout
        // win.
        paralax->smooth = layout_.smooth;
        // Layers of backdrops destroyed since (or going at the end of this frame) drop out here.
        paralax->BG.erase(std::remove_if(paralax->BG.begin(), paralax->BG.end(),
                                         [](const Handle<GameObject>& h) { return !h || h->destroyRequested(); }),
                          paralax->BG.end());
    }

    // Made by the first drift layer, so a layout without one gets no Drift object.
    GameObject* driftRoot = nullptr;
    for (const BackdropLayerDef& def : layout_.layers) {
        // The padding and the choice of the first material below both need at least one entry.
        if (def.tiles < 1 || def.materials.empty()) continue;
        const bool drift = def.type == "drift";
        if (!drift && def.type != "strip") continue;  // reported by the layout check
        // Padded with the last entry up to one material per look: with two looks and a single
        // material, both looks show the same one.
        std::vector<TileMaterial> materials;
        for (const BackdropMaterialDef& m : def.materials) materials.push_back(BackdropLayout::ToMaterial(m));
        while (materials.size() < lookCount) materials.push_back(materials.back());
        // The clamp matters when the layout lists fewer looks than look_ allows: look 1 with a
        // single material uses index 0.
        const TileMaterial& first = materials[std::min(static_cast<size_t>(look_), materials.size() - 1)];

        Transform* holder = root;
        if (drift) {
            if (!driftRoot) {
                driftRoot = scene.CreateObject("Drift", root);
                driftRoot->AddComponent<ScrollBG>();
            }
            holder = &driftRoot->transform();
        }
        GameObject* layer = scene.CreateObject(def.name, holder);
        layer->transform().SetPosition({0.0f, 0.0f, drift ? 0.0f : def.depth});
        std::vector<Handle<GameObject>> tiles;
        for (int i = 0; i < def.tiles; ++i) {
            GameObject* tile = scene.CreateObject("Tile" + std::to_string(i), &layer->transform());
            SpriteShape* shape = tile->AddComponent<SpriteShape>();
            shape->SetSprite(first.sprite);
            shape->color = first.tint;
            shape->SetSortingOrder(def.sortingOrder);
            tiles.emplace_back(tile);
        }
        int32_t left = 0, right = 0;
        // Drift tiles get their height from the definition; strips lie at 0.
        const float h = drift ? def.y : 0.0f;
        EndlessStrip::LayOut(tiles, cameraX, layout_.tileSize, h, left, right);

        if (drift) {
            ParaModel* model = layer->AddComponent<ParaModel>();
            model->layers = tiles;
            model->viewZone = layout_.viewZone;
            model->speedMove = def.speedMove;
            model->cameraFollow = camera_;
            drift_.push_back({model, std::move(materials)});
        } else {
            auto* model = layer->AddComponent<paralax::ParaModel>();
            model->bgSize = layout_.tileSize;
            model->viewZone = layout_.viewZone;
            model->cameraFollow = camera_;
            model->materialBG = std::move(materials);
            model->offsetY = 0.0f;  // strips carry their height in their sprites
            paraModel.push_back(model);
            // Only strips are registered here. Drift layers are moved by their own components, so
            // adding them would move them twice.
            if (paralax) paralax->BG.emplace_back(layer);
        }
    }
    // Called once, after the stale layers are gone and the new strips are in the list.
    if (paralax) paralax->Rebind();
}

// Creates one inactive emitter per look. ambient_ must stay parallel to layout_.ambient, so a look
// with no preset, or one that cannot be read, stores an empty handle. If look 0 has none, look 1
// still sits at index 1.
void StageBackdrop::BuildAmbient(Scene& scene, const Storage& storage) {
    if (layout_.ambient.empty()) return;
    GameObject* holder = scene.CreateObject("Ambient", &transform());
    ParralaxScrolling* ride = holder->AddComponent<ParralaxScrolling>();
    ride->ParallaxScale = 1.0f;  // the emitter stays over the view
    ride->xOffset = 0.0f;
    const float cameraX = camera_ ? camera_->transform().position().x : 0.0f;
    holder->transform().SetPosition({cameraX, 0.0f, 0.0f});

    for (size_t i = 0; i < layout_.ambient.size(); ++i) {
        const BackdropAmbientDef& def = layout_.ambient[i];
        if (def.preset.empty()) {
            ambient_.emplace_back();
            continue;
        }
        const std::string path = std::string(kParticleFolder) + "/" + def.preset + ".json";
        ParticleSystemDef particles;
        auto text = storage.ReadPacked(path);
        if (!text || !ParticlePresets::Parse(def.preset + ".json", *text, &particles)) {
            Log::Error("Backdrop ambient preset unreadable: ", path);
            ambient_.emplace_back();
            continue;
        }
        // Inactive until SetBG picks its look, so only one look's air plays.
        GameObject* emitter = scene.CreateObject(def.preset, &holder->transform(), false);
        emitter->transform().SetPosition({cameraX, def.y, 0.0f});
        emitter->AddComponent<ParticleSystem>(particles);
        ambient_.emplace_back(emitter);
    }
}

// Calling this again with the current look leaves a running emitter alone, as its active state
// already matches. Strips are reached through raw pointers and must live as long as the backdrop,
// while drift models and emitters are checked through their handles.
void StageBackdrop::SetBG(int index) {
    if (index < 0 || index >= BackdropLayout::kLookCount) {
        Log::Warning("Backdrop look ", index, " does not exist; keeping look ", look_);
        return;
    }
    look_ = index;
    for (paralax::ParaModel* model : paraModel) model->SetBG(index);
    for (DriftLayer& layer : drift_) {
        ParaModel* model = layer.model.Get();
        // A layer without a material for this look keeps what it shows.
        if (!model || static_cast<size_t>(index) >= layer.materials.size()) continue;
        const TileMaterial& m = layer.materials[static_cast<size_t>(index)];
        for (const Handle<GameObject>& tile : model->layers)
            if (GameObject* g = tile.Get())
                if (SpriteShape* shape = g->GetComponent<SpriteShape>()) {
                    shape->SetSprite(m.sprite);
                    shape->color = m.tint;
                }
    }
    for (size_t i = 0; i < ambient_.size(); ++i) {
        GameObject* emitter = ambient_[i].Get();
        if (!emitter) continue;
        const bool on = static_cast<int>(i) == index;
        if (emitter->activeSelf() == on) continue;
        emitter->SetActive(on);
        if (!on) continue;
        // Fill the air at once rather than letting the first motes trickle in.
        ParticleSystem* system = emitter->GetComponent<ParticleSystem>();
        if (!system || !emitter->activeInHierarchy()) continue;
        system->Play();
        const float prewarm = layout_.ambient[i].prewarm;
        // Steps are whole, so the time is rounded up: a prewarm of 0.05 s takes two steps, about
        // 0.067 s, and 0 takes none.
        for (float t = 0.0f; t < prewarm; t += kPrewarmStep) system->Simulate(kPrewarmStep);
    }
}

void StageBackdrop::Recenter() {
    const GameObject* camera = camera_.Get();
    if (!camera) return;
    const float x = camera->transform().position().x;
    for (paralax::ParaModel* model : paraModel) model->Recenter(x);
    for (DriftLayer& layer : drift_) {
        ParaModel* model = layer.model.Get();
        if (!model) continue;
        EndlessStrip::LayOut(model->layers, x, model->bgSize, model->posY, model->leftIndex, model->rightIndex);
        // Storing the new x as the last one seen keeps the jump from counting as camera travel on
        // the next update; the Paralax position below is reset for the same reason.
        model->lastCameraX = x;
    }
    if (Paralax* paralax = camera->GetComponent<Paralax>()) paralax->prePosCamera = camera->transform().position();
}

}  // namespace gb
