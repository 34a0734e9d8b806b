// Every clip of the game by name, made from the packed recipes in sounds/
// (effects) and music/ (looping songs). A recipe's file name without ".json"
// is its clip's name. Loading reads and checks every recipe; the samples are
// synthesised after that on a thread of the library's own, so that the game
// starts without waiting for them (a clip played before its turn is rendered
// at once by the thread that plays it).
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace gb {

class AudioBackend;
class Storage;

class AudioLibrary {
public:
    AudioLibrary() = default;
    /// Stops the background synthesis after the clip under way.
    ~AudioLibrary();
    AudioLibrary(const AudioLibrary&) = delete;
    AudioLibrary& operator=(const AudioLibrary&) = delete;

    /// The game's library.
    static AudioLibrary& Get();

    /// Reads every packed recipe under sounds/ and music/, adding (or
    /// replacing) clips by name, and starts synthesising them in the
    /// background. A recipe that cannot be read is skipped with an error line
    /// naming the file and field. Returns the number of clips made.
    int Load(const Storage& storage);
    /// Reads one recipe text into a clip rendered on first need; `music`
    /// selects the song format. Throws SynthError on a bad recipe.
    std::shared_ptr<const AudioClip> LoadRecipe(const std::string& name, const std::string& text, bool music);
    /// Waits until the background synthesis has made every clip.
    void WaitForSynthesis();

    /// Hands every clip whose samples are made to `backend` for conversion
    /// now rather than at first play.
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
    int LoadPackedFolder(const Storage& storage, const std::string& folder, bool music,
                         std::vector<std::shared_ptr<const AudioClip>>* made);

    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::thread synthesis_;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> rendered_{0};  // clips of the last Load the thread has made
};

}  // namespace gb
