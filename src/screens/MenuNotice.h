// The short line that tells the player why something they asked for did not
// happen: a purchase the store refused or they cancelled, no advert to
// watch, a screen that has nothing to show yet. It floats over every screen
// for a few seconds in the player's language and never takes a touch.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace gb {

class GameObject;
class Scene;
class UiText;

class MenuNotice : public Behaviour {
public:
    /// Seconds a notice stays up (real time: a paused world does not hold it).
    static constexpr float kSeconds = 3.0f;

    /// The notice of the running game, or null (then Tell only logs).
    static inline MenuNotice* Ins = nullptr;

    /// Builds the notice, hidden, on a canvas of its own drawn at `order`.
    static MenuNotice* Create(Scene& scene, int order);

    /// Shows the string of `key` (`english` while no language is loaded),
    /// with `{0}` replaced by `arg`, and writes it to the log.
    static void Tell(const std::string& key, const std::string& english, const std::string& arg = "");

    /// The text shown now, or empty when hidden.
    const std::string& shown() const { return shown_; }

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void Show(const std::string& text);

    UiText* text_ = nullptr;
    GameObject* banner_ = nullptr;
    std::string shown_;
    float hideAt_ = -1.0f;
};

}  // namespace gb
