/*
 * Keeps rendered audio clips in one map keyed by name. LoadFolder goes through the sounds and
 * music folders, where each JSON text is parsed, rendered to a clip and stored through Add; Find
 * then hands out shared ownership of the stored clip. A recipe that fails to parse is logged and
 * skipped, and the rest still load.
 */
#include "platform/AudioLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/Synth.h"
#include "platform/SynthParser.h"

namespace gb {

namespace fs = std::filesystem;

AudioLibrary& AudioLibrary::Get() {
    static AudioLibrary library;
    return library;
}

int AudioLibrary::LoadFolder(const std::string& assetsDir) {
    const fs::path root(assetsDir);
    return LoadDirectory((root / "sounds").string(), false) + LoadDirectory((root / "music").string(), true);
}

int AudioLibrary::LoadDirectory(const std::string& dir, bool music) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // A folder that cannot be listed is logged and counts as 0 clips, so the other folder can
    // still load.
    if (ec) {
        Log::Error("Audio: cannot list ", dir, ": ", ec.message());
        return 0;
    }
    // Directory iteration has no defined order; sorting keeps the load order and the log the same
    // between runs.
    std::sort(files.begin(), files.end());

    int made = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Log::Error("Audio: cannot read ", file.string());
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        try {
            auto clip = LoadRecipe(file.stem().string(), text.str(), music);
            // A silent clip only earns a warning: it is already stored and still counts as made.
            if (clip->Peak() <= 0.0f) Log::Warning("Audio: ", file.filename().string(), " renders silent");
            ++made;
        } catch (const SynthError& e) {
            Log::Error("Audio: ", e.what());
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

void AudioLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    // A clip with a name already in the map replaces the old one, which lives on while a caller
    // still holds it. std::move is only a cast here, so clip->name() can still be read in the same
    // statement.
    clips_[clip->name()] = std::move(clip);
}

std::vector<std::string> AudioLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

}  // namespace gb
