// Every vector sprite of the game by name. The packed sprite files
// (assets/ui/*.json) are read and tessellated once, the first time a sprite
// is asked for (or when Load is called); after that Find is a hash lookup.
//
//     const Sprite* coin = SpriteLibrary::Get().Find("icon_coin");
//
// An unknown name logs one warning (per name) and gives null, which images
// and sprite shapes draw as nothing.
//
// The start path calls ParseAhead, so the files are parsed on threads of
// their own while the scene is built; the first Find (or Load of one of
// those folders) takes what they made, waiting only for files not done yet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/system/LoadAhead.h"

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
    /// Reads the sprite files of these packed folders now and parses them on
    /// `threads` threads of their own. A later Load of one of the folders,
    /// from the same storage, takes the results in file order and logs each
    /// file's problems, as if it had parsed them itself.
    void ParseAhead(const Storage& storage, const std::vector<std::string>& folders, int threads);
    /// Takes every result of ParseAhead not taken yet, waiting for them.
    void FinishAhead();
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
    // One file parsed ahead: its text until a thread parses it, then what it made.
    struct AheadFile {
        std::string folder;
        std::string path;
        std::string text;
        std::vector<std::unique_ptr<Sprite>> sprites;
        std::vector<std::string> errors;
        size_t job = 0;
        bool taken = false;
    };
    // Adds what the file made and logs its problems (on the calling thread).
    void TakeAhead(size_t index);

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<Sprite>, Hash, std::equal_to<>> sprites_;
    std::unordered_set<std::string, Hash, std::equal_to<>> reportedMissing_;
    bool loaded_ = false;
    uint64_t generation_ = 1;
    const Storage* aheadStorage_ = nullptr;
    std::vector<AheadFile> aheadFiles_;
    LoadAhead ahead_;  // last, so its threads stop before the files they fill go
};

}  // namespace gb
