/*
 * Lays a flat tint over a skeleton by submitting its mesh a second time. SetShader stores the
 * overlay colour, so AppendGeometry can return at once while its alpha is zero. Otherwise it
 * copies the skeleton's draw state, moves it one order up and recolours the repeated triangles.
 */
#include "enemies/SkeletonMaterial.h"

#include "platform/scene/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/animation/SkeletonAnimation.h"

namespace gb {

void SkeletonMaterial::SetShader(const EnemyShader& shader) {
    shader_ = shader;
    overlay_ = shader.OverlayColor();
}

SkeletonAnimation* SkeletonMaterial::Skeleton() {
    if (SkeletonAnimation* cached = skeleton_.Get()) return cached;
    SkeletonAnimation* found = GetComponent<SkeletonAnimation>();
    skeleton_ = found;
    return found;
}

void SkeletonMaterial::OnEnabled() {
    // Drawn just above the skeleton so the flash lies over its own body.
    if (SkeletonAnimation* skeleton = Skeleton()) SetSortingOrder(skeleton->sortingOrder() + 1);
    SetDrawing(true);
}

void SkeletonMaterial::OnDisabled() { SetDrawing(false); }

void SkeletonMaterial::AppendGeometry(Renderer& renderer) {
    if (!HasOverlay()) return;
    SkeletonAnimation* skeleton = Skeleton();
    if (!skeleton || !skeleton->valid() || !skeleton->drawing()) return;
    DrawState state = skeleton->drawState();
    state.order += 1;
    state.blend = BlendMode::Additive;
    const Color overlay = overlay_;
    renderer.Append(state, [skeleton, overlay](std::vector<Vertex2D>& out) {
        // `out` may already hold vertices, so recolouring starts where this mesh begins. Alphas
        // multiply: an overlay of 0.5 on a vertex of 0.4 gives 0.2.
        const size_t first = out.size();
        skeleton->AppendMesh(out);
        for (size_t i = first; i < out.size(); ++i) {
            Color& c = out[i].color;
            c = Color(overlay.r, overlay.g, overlay.b, overlay.a * c.a);
        }
    });
}

}  // namespace gb
