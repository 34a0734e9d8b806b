// The entrance both result popups play: the two halves of the panel slide in
// from the sides, the title drops and the hero portrait slides in, then the
// three buttons arrive one after another. Positions are the parts' local
// positions in canvas pixels from the popup's centre (y down).
#pragma once

#include <array>
#include <functional>

#include "platform/scene/Object.h"

namespace gb {

class GameObject;

/// The moving parts of a result popup; buttons from top to bottom.
struct ResultParts {
    Handle<GameObject> left, right, logo, iconHero;
    std::array<Handle<GameObject>, 3> buttons;
};

class ResultEntrance {
public:
    /// Seconds every part takes to reach its place.
    static constexpr float kMoveSeconds = 0.4f;
    static constexpr float kHalfStartX = 952.5f;
    static constexpr float kHalfEndX = 317.5f;
    static constexpr float kLogoStartX = 104.0f;
    static constexpr float kLogoStartY = -477.0f;
    static constexpr float kLogoEndY = -218.0f;
    static constexpr float kIconStartX = -862.0f;
    static constexpr float kIconY = 11.0f;
    static constexpr float kIconEndX = -477.0f;
    /// Title and portrait wait this long (seconds).
    static constexpr float kLogoDelay = 0.3f;
    static constexpr float kButtonStartX = -853.0f;
    static constexpr std::array<float, 3> kButtonY{-46.0f, 75.0f, 207.0f};
    static constexpr std::array<float, 3> kButtonEndX{26.0f, -42.0f, -125.0f};
    static constexpr std::array<float, 3> kButtonDelay{0.5f, 0.7f, 0.9f};
    /// From the start until the last button is in place.
    static constexpr float kTotalSeconds = 0.9f + kMoveSeconds;

    /// Puts every part at its starting place.
    static void Place(const ResultParts& parts);
    /// Places the parts and starts the moves; `onDone` runs when the last
    /// button has arrived. `unscaled` moves on real time (a frozen world).
    static void Play(const ResultParts& parts, bool unscaled, std::function<void()> onDone);
    /// Stops every move (a popup closed halfway must not finish later).
    static void Stop(const ResultParts& parts);
};

}  // namespace gb
