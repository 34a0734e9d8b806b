/*
 * Caches the library's answer for a name, null included, until the name or the library's
 * generation changes.
 */
#include "platform/render/SpriteRef.h"

#include "platform/render/SpriteLibrary.h"

namespace gb {

void SpriteRef::SetName(const std::string& name) {
    if (name == name_) return;
    name_ = name;
    sprite_ = nullptr;
    // Library generations start at 1, so 0 forces a lookup.
    resolvedGeneration_ = 0;
}

const Sprite* SpriteRef::Get() {
    if (name_.empty()) return nullptr;
    SpriteLibrary& library = SpriteLibrary::Get();
    if (resolvedGeneration_ != library.generation()) {
        sprite_ = library.Find(name_);
        resolvedGeneration_ = library.generation();
    }
    return sprite_;
}

}  // namespace gb
