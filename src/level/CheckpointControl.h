// Lays the wave gates out along the level, and builds them for the scene.
// Checkpoint i sits at x = i × offsetTwoCheckpoint; inside it the right
// barrier stands distanceInCheckpoint to the right of the left one, and the
// start trigger distanceCheckLeft to the right of the left one.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class Checkpoint;
class Scene;
class Transform;

class CheckpointControl : public Behaviour {
public:
    /// Gates the level scene holds: the most waves a level may have.
    static constexpr int kSceneCheckpoints = 5;
    /// Skeleton of the gate animations.
    static constexpr const char* kGateSkeleton = "gates/gate";

    std::vector<Handle<Checkpoint>> checkpoints;
    /// World units between two checkpoints.
    float offsetTwoCheckpoint = 16.0f;
    /// World units from the left barrier to the right one.
    float distanceInCheckpoint = 19.2f;
    /// World units from the left barrier to the start trigger.
    float distanceCheckLeft = 1.0f;

    /// Puts every checkpoint, its right barrier and its trigger where the
    /// three distances say (each keeps its y; z becomes 0). The gate
    /// animations follow their barriers.
    void Apply();

    /// Builds `count` inactive checkpoints under `parent` with barriers,
    /// gate animations and start triggers, adds them to `checkpoints` and
    /// lays them out. `leftX` is the left barrier's x inside its checkpoint
    /// and `groundY` the height the barriers stand on.
    void Build(Scene& scene, int count, Transform* parent, float leftX, float groundY);
};

}  // namespace gb
