// A sprite named by data, looked up in the sprite library on first use and
// again whenever the library has been reloaded; an empty name is no sprite.
#pragma once

#include <cstdint>
#include <string>

namespace gb {

class Sprite;

class SpriteRef {
public:
    /// Names the sprite; the lookup waits until it is first needed.
    void SetName(const std::string& name);
    const std::string& name() const { return name_; }
    /// The sprite, or null for an empty or unknown name.
    const Sprite* Get();

private:
    std::string name_;
    const Sprite* sprite_ = nullptr;
    uint64_t resolvedGeneration_ = 0;
};

}  // namespace gb
