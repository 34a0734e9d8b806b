// The line across the top of the screen that tells the player when progress
// cannot be saved (a full or read-only disk) and again when saving works
// once more. The game keeps running meanwhile; the storage retries. In a
// browser that keeps no saves at all (no IndexedDB) it says so at start.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace gb {

class GameObject;
class Scene;
class UiText;

class SaveNotice : public Behaviour {
public:
    /// Seconds the "saved again" line stays up.
    static constexpr float kRecoveredSeconds = 4.0f;
    /// Seconds the "nothing is kept here" line stays up at start.
    static constexpr float kMemoryOnlySeconds = 12.0f;
    /// The banner's name for scripts and the page's tests.
    static constexpr const char* kElementName = "saveNotice";

    /// Adds the notice (hidden) under `canvasRoot`.
    static SaveNotice* Create(Scene& scene, GameObject* canvasRoot);

    /// The text shown now, or empty when hidden.
    const std::string& shown() const { return shown_; }

    /// The two texts, in the current language.
    static std::string FailingText();
    static std::string RecoveredText();
    static std::string MemoryOnlyText();

protected:
    void OnUpdate() override;

private:
    void Show(const std::string& text);

    UiText* text_ = nullptr;
    GameObject* banner_ = nullptr;
    std::string shown_;
    bool failing_ = false;
    bool toldMemoryOnly_ = false;
    float hideAt_ = -1.0f;
};

}  // namespace gb
