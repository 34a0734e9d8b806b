#include "platform/render/SpriteLibrary.h"

#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {

SpriteLibrary& SpriteLibrary::Get() {
    static SpriteLibrary library;
    return library;
}

const Sprite* SpriteLibrary::Peek(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
    if (!loaded_ && Storage::Exists()) Load(Storage::Get());
    if (const Sprite* s = Peek(name)) return s;
    if (!name.empty() && reportedMissing_.find(name) == reportedMissing_.end()) {
        reportedMissing_.emplace(name);
        Log::Warning("Sprite not found: \"", name, "\" (draws nothing)");
    }
    return nullptr;
}

int SpriteLibrary::Load(const Storage& storage, const std::string& folder) {
    loaded_ = true;
    const size_t before = sprites_.size();
    for (const std::string& file : storage.ListPacked(folder, ".json")) {
        const std::string path = folder + "/" + file;
        auto text = storage.ReadPacked(path);
        if (!text) {
            Log::Error("Sprite file unreadable: ", path);
            continue;
        }
        LoadText(*text, path);
    }
    return static_cast<int>(sprites_.size() - before);
}

bool SpriteLibrary::LoadText(const std::string& text, const std::string& fileLabel) {
    std::vector<std::unique_ptr<Sprite>> parsed;
    std::vector<std::string> errors;
    const bool ok = Sprite::ParseFile(text, fileLabel, parsed, &errors);
    for (const std::string& e : errors) Log::Error("Sprite file ", e);
    for (auto& sprite : parsed) Add(std::move(sprite));
    return ok;
}

void SpriteLibrary::Add(std::unique_ptr<Sprite> sprite) {
    if (!sprite) return;
    auto it = sprites_.find(sprite->name);
    if (it != sprites_.end()) {
        Log::Warning("Sprite \"", sprite->name, "\" from ", sprite->file, " replaces the one from ", it->second->file);
        *it->second = std::move(*sprite);  // keeps pointers held by images valid
        return;
    }
    reportedMissing_.erase(sprite->name);
    std::string key = sprite->name;
    sprites_.emplace(std::move(key), std::move(sprite));
}

void SpriteLibrary::Clear() {
    sprites_.clear();
    reportedMissing_.clear();
    loaded_ = false;
    ++generation_;
}

}  // namespace gb
