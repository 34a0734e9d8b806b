// Every vector sprite of the game by name. The packed sprite files
// (assets/ui/*.json) are read and tessellated once, the first time a sprite
// is asked for (or when Load is called); after that Find is a hash lookup.
//
//     const Sprite* coin = SpriteLibrary::Get().Find("icon_coin");
//
// An unknown name logs one warning (per name) and gives null, which images
// and sprite shapes draw as nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/Sprite.h"

namespace gb {

class Storage;

class SpriteLibrary {
public:
    /// The game's library.
    static SpriteLibrary& Get();

    /// The sprite called `name`, or null (logged once per name). Loads the
    /// packed sprites from the live storage first if nothing was loaded yet.
    const Sprite* Find(std::string_view name);
    /// Like Find, without loading or logging.
    const Sprite* Peek(std::string_view name) const;

    /// Reads every sprite file under `folder` of the packed resources.
    /// Errors are logged with the file and field; good sprites still load.
    /// Returns the number of sprites added.
    int Load(const Storage& storage, const std::string& folder = "ui");
    /// Adds the sprites of one file's text; `fileLabel` names it in messages.
    /// False when anything in it was wrong (each problem is logged).
    bool LoadText(const std::string& text, const std::string& fileLabel);
    /// Adds (or replaces, by name) one sprite.
    void Add(std::unique_ptr<Sprite> sprite);
    /// Forgets everything (tests); the next Find loads again.
    void Clear();

    size_t size() const { return sprites_.size(); }
    /// Changes whenever Clear drops sprites, so holders of pointers know to look again.
    uint64_t generation() const { return generation_; }
    bool loaded() const { return loaded_; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<Sprite>, Hash, std::equal_to<>> sprites_;
    std::unordered_set<std::string, Hash, std::equal_to<>> reportedMissing_;
    bool loaded_ = false;
    uint64_t generation_ = 1;
};

}  // namespace gb
