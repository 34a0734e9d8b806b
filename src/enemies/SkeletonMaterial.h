// The material of an enemy's skeleton: which EnemyShader it is drawn with.
// Sits on the object of the SkeletonAnimation it shades. The skeleton draws
// itself as usual; while the shader has an overlay, this component submits
// the same triangles once more, additively, in the overlay colour (keeping
// each vertex's alpha, so a blinking or fading body flashes with it).
#pragma once

#include <vector>

#include "enemies/EnemyShader.h"
#include "platform/scene/Component.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Object.h"

namespace gb {

class SkeletonAnimation;

class SkeletonMaterial : public Component, public Drawable {
public:
    /// Draws the skeleton with `shader` from the next frame on.
    void SetShader(const EnemyShader& shader);
    const EnemyShader& shader() const { return shader_; }
    /// True while the current shader lays an overlay over the skeleton.
    bool HasOverlay() const { return overlay_.a > 0.0f; }

    void AppendGeometry(Renderer& renderer) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    SkeletonAnimation* Skeleton();

    EnemyShader shader_;
    Color overlay_{0.0f, 0.0f, 0.0f, 0.0f};
    Handle<SkeletonAnimation> skeleton_;
};

}  // namespace gb
