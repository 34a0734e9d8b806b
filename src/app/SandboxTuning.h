// The numbers of the training yard in one record: the floor and fence, where
// the hero and the dummies stand, the camera, and how tough the dummies are
// and how fast they get up. The shipped values live in the packed resource
// "sandbox" (assets/sandbox.json); a missing key keeps the built-in value.
#pragma once

#include <string>
#include <vector>

#include "platform/system/Json.h"

namespace gb {

struct SandboxDummyTuning {
    /// A dummy's full health as a multiple of the hero's attack, so training
    /// takes about as many hits at every hero level and with every hero. Zero
    /// or less falls back to the enemy level formula with `hpStart`.
    float hpPerHeroAttack = 10.0f;
    float hpStart = 2600.0f;
    int level = 1;
    /// Seconds a beaten dummy lies before it gets up again.
    float respawnSeconds = 1.0f;
    /// Seconds a knocked-down (but not beaten) dummy lies before it rises.
    float downSeconds = 0.8f;
    /// Speed of the little slide away from a blow (world units per second).
    float pushSpeed = 1.2f;

    GB_JSON_RECORD(SandboxDummyTuning, hpPerHeroAttack, hpStart, level, respawnSeconds, downSeconds, pushSpeed)
};

struct SandboxTuning {
    /// The floor's top and thickness (world units).
    float floorTop = 0.0f;
    float floorDepth = 1.0f;
    /// The fence keeps the hero within ±yardHalfWidth.
    float yardHalfWidth = 9.0f;
    float heroStartX = -1.0f;
    /// Where the dummies stand: a close row ahead of the hero, so it goes
    /// from one to the next without a walk, and one behind it to turn for.
    std::vector<float> dummyX{1.0f, 2.0f, 3.0f, -3.0f};
    /// The camera looks at a point this far above the floor, so the floor
    /// sits in the lower part of the view; it follows the hero sideways only.
    float cameraHeight = 2.2f;
    /// How far past the fence the camera may look.
    float cameraBoundMargin = 1.0f;
    /// The level-start zoom in before the hero's entrance (seconds).
    float zoomInSeconds = 0.01f;
    SandboxDummyTuning dummy;

    GB_JSON_RECORD(SandboxTuning, floorTop, floorDepth, yardHalfWidth, heroStartX, dummyX, cameraHeight,
                   cameraBoundMargin, zoomInSeconds, dummy)

    /// Reads the packed "sandbox" resource when a Storage exists; the
    /// built-in values otherwise, or (with a log line) when it is missing or
    /// unreadable.
    static SandboxTuning Load();
    /// Parses `text`; the built-in values (and a log line) when it is not a
    /// valid record. Impossible values are corrected with a log line.
    static SandboxTuning Parse(const std::string& text);

    /// Puts impossible values right (a yard with no room, dummies outside
    /// the fence, negative times or health), with a log line for each.
    void Sanitize();
};

}  // namespace gb
