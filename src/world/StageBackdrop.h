// The background of a level: builds a stage's parallax backdrop in one of
// its looks under a parent object, binds it to the camera, and switches the
// look later. The object tree it builds:
//
//   Backdrop (StageBackdrop)
//     <strip layer> (paralax::ParaModel, z = depth, moved by the camera's Paralax)
//       Tile0 … TileN (SpriteShape)
//     Drift (ScrollBG)
//       <drift layer> (ParaModel) → Tile0 … TileN
//     Ambient (ParralaxScrolling at scale 1) → one ParticleSystem per look
//
// The camera object gets a Paralax (or keeps the one it has) whose layers
// are this backdrop's strips.
//
//     StageBackdrop* bg = StageBackdrop::Build(scene, levelRoot, stage, Random::Get().Range(0, 2));
//     bg->SetBG(1);
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "world/BackdropLayout.h"
#include "world/TileMaterial.h"

namespace gb {

class Camera;
class ParaModel;
class Paralax;
class ParticleSystem;
class Scene;
class Storage;
class Transform;
namespace paralax {
class ParaModel;
}

class StageBackdrop : public Behaviour {
public:
    /// Builds the backdrop of `stage` (0 to 3) in `look` (0 or 1) under
    /// `parent` (a root when null) and binds it to `camera` (the main camera
    /// when null), laid out around the camera's x. A stage or look out of
    /// range is logged and replaced by 0; a missing layout file is logged
    /// and gives an empty backdrop. Loads the backdrop sprites on first use.
    static StageBackdrop* Build(Scene& scene, Transform* parent, int stage, int look, Camera* camera = nullptr);

    /// The folder of the backdrop sprite files, under the packed resources.
    static constexpr const char* kSpriteFolder = "backgrounds/sprites";
    /// The folder of the ambient particle presets.
    static constexpr const char* kParticleFolder = "backgrounds/particles";

    /// The strips whose look SetBG switches (the level screen's models).
    std::vector<paralax::ParaModel*> paraModel;

    /// Switches every layer and the ambient particles to look `index`
    /// (0 or 1); any other index is logged and ignored.
    void SetBG(int index);
    /// Lays every strip out around the camera again: call after the camera
    /// jumped (a level restart) so no gap shows while tiles catch up.
    void Recenter();

    int stage() const { return stage_; }
    int look() const { return look_; }
    const BackdropLayout& layout() const { return layout_; }
    /// The camera this backdrop follows (null once it is gone).
    GameObject* cameraObject() const { return camera_.Get(); }

private:
    struct DriftLayer {
        Handle<ParaModel> model;
        std::vector<TileMaterial> materials;
    };
    static void EnsureSprites(const Storage& storage);
    void BuildLayers(Scene& scene, float cameraX);
    void BuildAmbient(Scene& scene, const Storage& storage);

    BackdropLayout layout_;
    int stage_ = 0;
    int look_ = 0;
    Handle<GameObject> camera_;
    std::vector<DriftLayer> drift_;
    std::vector<Handle<GameObject>> ambient_;
};

}  // namespace gb
