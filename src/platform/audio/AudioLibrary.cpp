/*
 * Load parses the packed recipes into clips that know their length but hold no samples yet, then
 * hands them to one background thread that renders them in turn. That thread works from its own
 * list of shared pointers and does not touch clips_, so the map can be read or changed meanwhile.
 * LoadRecipe is the step that turns text into a clip and registers it through Add.
 */
#include "platform/audio/AudioLibrary.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/audio/AudioBackend.h"
#include "platform/system/Browser.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthParser.h"

namespace gb {

namespace fs = std::filesystem;

AudioLibrary& AudioLibrary::Get() {
    static AudioLibrary library;
    return library;
}

AudioLibrary::~AudioLibrary() {
    // The thread checks this flag between clips. It uses stop_ and rendered_ through this, so it
    // has to be joined before the members go.
    stop_ = true;
    if (synthesis_.joinable()) synthesis_.join();
}

int AudioLibrary::Load(const Storage& storage) {
    // Assigning to a std::thread that is still joinable ends the process, so the thread of an
    // earlier Load must finish before synthesis_ is set again.
    WaitForSynthesis();
    std::vector<std::shared_ptr<const AudioClip>> effects, made;
    const int count = LoadPackedFolder(storage, "sounds", false, &effects) + LoadPackedFolder(storage, "music", true, &made);
    // Songs first: a level or menu starts its music at once, effects come later.
    made.insert(made.end(), effects.begin(), effects.end());
    rendered_ = 0;
    stop_ = false;
    // A browser page has no threads: there each clip renders when first needed.
    if (Browser::kInBrowser) return count;
    synthesis_ = std::thread([this, clips = std::move(made)] {
        for (const auto& clip : clips) {
            if (stop_) return;
            clip->Render();
            ++rendered_;
        }
    });
    return count;
}

void AudioLibrary::WaitForSynthesis() {
    if (synthesis_.joinable()) synthesis_.join();
}

int AudioLibrary::LoadPackedFolder(const Storage& storage, const std::string& folder, bool music,
                                   std::vector<std::shared_ptr<const AudioClip>>* made) {
    const std::vector<std::string> files = storage.ListPacked(folder, ".json");
    if (files.empty()) Log::Warning("Audio: no recipes in the packed folder ", folder, "/");
    int count = 0;
    for (const std::string& file : files) {
        const std::string path = folder + "/" + file;
        const std::optional<std::string> text = storage.ReadPacked(path);
        if (!text) {
            Log::Error("Audio: cannot read ", path);
            continue;
        }
        // A parse error costs only the one file: it is logged, not counted, and the loop goes on
        // to the next.
        try {
            made->push_back(LoadRecipe(fs::path(file).stem().string(), *text, music));
            ++count;
        } catch (const SynthError& e) {
            Log::Error("Audio: ", folder, "/", e.what());
        }
    }
    return count;
}

std::shared_ptr<const AudioClip> AudioLibrary::LoadRecipe(const std::string& name, const std::string& text, bool music) {
    const std::string fileName = name + ".json";
    // Parsed now, so a bad recipe is reported at load; rendered on first need.
    std::function<AudioClip()> render;
    size_t sampleCount = 0;
    const std::string path = (music ? "music/" : "sounds/") + fileName;
    // Runs on whichever thread renders the clip, long after this call has returned, hence the path
    // captured by value.
    auto checked = [path](AudioClip clip) {
        if (clip.Peak() <= 0.0f) Log::Warning("Audio: ", path, " renders silent");
        return clip;
    };
    if (music) {
        // ParseSong throws before anything is added, so a bad recipe leaves an existing clip of
        // that name in place. The sample count has to be taken before the song is moved into the
        // lambda.
        SynthSong song = SynthParser::ParseSong(text, fileName);
        sampleCount = Synth::SampleCount(song);
        render = [song = std::move(song), name, checked] { return checked(Synth::Render(song, name)); };
    } else {
        SynthRecipe recipe = SynthParser::ParseRecipe(text, fileName);
        sampleCount = Synth::SampleCount(recipe);
        render = [recipe = std::move(recipe), name, checked] { return checked(Synth::Render(recipe, name)); };
    }
    auto clip = std::make_shared<const AudioClip>(name, AudioClip::kSampleRate, sampleCount, std::move(render));
    Add(clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioLibrary::Find(const std::string& name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log::Warning("Audio: no clip named ", name);
        return nullptr;
    }
    return it->second;
}

// Clips still to be rendered are passed over, since converting one may need its samples and would
// hold the caller up until they are made.
void AudioLibrary::Prepare(AudioBackend& backend) const {
    for (const auto& [name, clip] : clips_)
        if (clip->rendered()) backend.Prepare(*clip);
}

void AudioLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    // std::move is only a cast here, so name() is read while clip still owns the object. A clip
    // replaced under this name lives on for whoever still holds it.
    clips_[clip->name()] = std::move(clip);
}

std::vector<std::string> AudioLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

}  // namespace gb
