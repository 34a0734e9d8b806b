#include "platform/audio/AudioLibrary.h"

#include <filesystem>
#include <optional>

#include "platform/audio/AudioBackend.h"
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

int AudioLibrary::Load(const Storage& storage) {
    return LoadPackedFolder(storage, "sounds", false) + LoadPackedFolder(storage, "music", true);
}

int AudioLibrary::LoadPackedFolder(const Storage& storage, const std::string& folder, bool music) {
    const std::vector<std::string> files = storage.ListPacked(folder, ".json");
    if (files.empty()) Log::Warning("Audio: no recipes in the packed folder ", folder, "/");
    int made = 0;
    for (const std::string& file : files) {
        const std::string path = folder + "/" + file;
        const std::optional<std::string> text = storage.ReadPacked(path);
        if (!text) {
            Log::Error("Audio: cannot read ", path);
            continue;
        }
        try {
            auto clip = LoadRecipe(fs::path(file).stem().string(), *text, music);
            if (clip->Peak() <= 0.0f) Log::Warning("Audio: ", path, " renders silent");
            ++made;
        } catch (const SynthError& e) {
            Log::Error("Audio: ", folder, "/", e.what());
        }
    }
    return made;
}

std::shared_ptr<const AudioClip> AudioLibrary::LoadRecipe(const std::string& name, const std::string& text, bool music) {
    const std::string fileName = name + ".json";
    std::shared_ptr<const AudioClip> clip =
        music ? std::make_shared<const AudioClip>(Synth::Render(SynthParser::ParseSong(text, fileName), name))
              : std::make_shared<const AudioClip>(Synth::Render(SynthParser::ParseRecipe(text, fileName), name));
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

void AudioLibrary::Prepare(AudioBackend& backend) const {
    for (const auto& [name, clip] : clips_) backend.Prepare(*clip);
}

void AudioLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    clips_[clip->name()] = std::move(clip);
}

std::vector<std::string> AudioLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

}  // namespace gb
