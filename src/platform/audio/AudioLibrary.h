// Every clip of the game by name, synthesised once at start-up from the
// packed recipes in sounds/ (effects) and music/ (looping songs). A recipe's
// file name without ".json" is its clip's name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace gb {

class AudioBackend;
class Storage;

class AudioLibrary {
public:
    /// The game's library.
    static AudioLibrary& Get();

    /// Synthesises every packed recipe under sounds/ and music/, adding (or
    /// replacing) clips by name. A recipe that cannot be read is skipped with
    /// an error line naming the file and field. Returns the number of clips made.
    int Load(const Storage& storage);
    /// Synthesises one recipe text; `music` selects the song format. Throws
    /// SynthError on a bad recipe.
    std::shared_ptr<const AudioClip> LoadRecipe(const std::string& name, const std::string& text, bool music);

    /// Hands every clip to `backend` for conversion now rather than at first play.
    void Prepare(AudioBackend& backend) const;

    /// The clip of that name, or null (with a warning) when there is none.
    std::shared_ptr<const AudioClip> Find(const std::string& name) const;
    /// True when a clip of that name exists.
    bool Has(const std::string& name) const { return clips_.count(name) != 0; }
    /// Adds or replaces a clip under its own name.
    void Add(std::shared_ptr<const AudioClip> clip);
    /// Names of every clip, sorted.
    std::vector<std::string> Names() const;
    size_t size() const { return clips_.size(); }
    void Clear() { clips_.clear(); }

private:
    int LoadPackedFolder(const Storage& storage, const std::string& folder, bool music);

    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace gb
