/*
 * Keeps sprites by name and fills itself from packed JSON files, either directly or from results
 * parsed ahead on other threads. Load takes a folder's finished results if there are any and
 * otherwise reads and parses the files itself; both ways end in Add, which runs on the calling
 * thread. Worker jobs write only to their own AheadFile, so the name map needs no lock against
 * them. The pending files must stay in place while jobs run, which is why the jobs are stopped
 * before that list is cleared.
 */
#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <functional>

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

// Without a live storage nothing is loaded and loaded_ stays false, so a later call tries again.
// An empty name gives null without a warning.
const Sprite* SpriteLibrary::Find(std::string_view name) {
    if (!loaded_ && Storage::Exists()) Load(Storage::Get());
    if (const Sprite* s = Peek(name)) return s;
    if (!name.empty() && reportedMissing_.find(name) == reportedMissing_.end()) {
        reportedMissing_.emplace(name);
        Log::Warning("Sprite not found: \"", name, "\" (draws nothing)");
    }
    return nullptr;
}

// Any call sets loaded_, even for another folder or one without files, and Find then no longer
// loads by itself. The result is the growth of the map, so a sprite that replaces another of the
// same name is not counted.
int SpriteLibrary::Load(const Storage& storage, const std::string& folder) {
    loaded_ = true;
    const size_t before = sprites_.size();
    if (&storage == aheadStorage_) {
        // Once taken, the folder loads afresh, as a second Load always did.
        bool ahead = false;
        for (size_t i = 0; i < aheadFiles_.size(); ++i) {
            if (aheadFiles_[i].folder != folder || aheadFiles_[i].taken) continue;
            ahead = true;
            TakeAhead(i);
        }
        if (ahead) return static_cast<int>(sprites_.size() - before);
    }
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

// Files are read here on the calling thread; only parsing is left to the jobs. The storage is kept
// as a plain pointer that FinishAhead uses, so it must live until then.
void SpriteLibrary::ParseAhead(const Storage& storage, const std::vector<std::string>& folders, int threads) {
    ahead_.Stop();
    aheadFiles_.clear();
    aheadStorage_ = &storage;
    for (const std::string& folder : folders) {
        for (const std::string& file : storage.ListPacked(folder, ".json")) {
            AheadFile entry;
            entry.folder = folder;
            entry.path = folder + "/" + file;
            if (auto text = storage.ReadPacked(entry.path)) {
                entry.text = std::move(*text);
            } else {
                entry.errors.push_back("unreadable: " + entry.path);
            }
            aheadFiles_.push_back(std::move(entry));
        }
    }
    // The biggest files first, so the last one to finish ends soonest.
    std::vector<size_t> order(aheadFiles_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices, not the files: aheadFiles_ keeps its file order, which decides which of two
    // sprites with the same name wins.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return aheadFiles_[a].text.size() > aheadFiles_[b].text.size(); });
    std::vector<std::function<void()>> jobs;
    for (size_t i : order) {
        AheadFile& entry = aheadFiles_[i];
        // For sizes 10, 50 and 30 the order is 1, 2, 0, so file 0 gets job 2.
        entry.job = jobs.size();
        if (entry.text.empty() && !entry.errors.empty()) {
            jobs.emplace_back();  // nothing to parse; taking it reports the failed read
            continue;
        }
        // Capturing a reference works because aheadFiles_ is complete by now and no longer grows.
        jobs.emplace_back([&entry] {
            Sprite::ParseFile(entry.text, entry.path, entry.sprites, &entry.errors);
            entry.text = std::string();
        });
    }
    ahead_.Start(std::move(jobs), threads);
}

void SpriteLibrary::TakeAhead(size_t index) {
    AheadFile& entry = aheadFiles_[index];
    if (entry.taken) return;
    // The job must be done before its errors and sprites are read here.
    ahead_.Ensure(entry.job);
    entry.taken = true;
    for (const std::string& e : entry.errors) Log::Error("Sprite file ", e);
    for (auto& sprite : entry.sprites) Add(std::move(sprite));
    entry.sprites.clear();
}

// Each Load takes all the files of that folder, so the loop skips them afterwards.
void SpriteLibrary::FinishAhead() {
    for (size_t i = 0; i < aheadFiles_.size(); ++i) {
        if (aheadFiles_[i].taken) continue;
        // A folder's files come in together, as its Load would add them.
        Load(*aheadStorage_, aheadFiles_[i].folder);
    }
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
    static uint64_t nextSerial = 0;
    // Set before the move below, so a sprite replaced in place carries a new serial too.
    sprite->serial = ++nextSerial;
    auto it = sprites_.find(sprite->name);
    if (it != sprites_.end()) {
        Log::Warning("Sprite \"", sprite->name, "\" from ", sprite->file, " replaces the one from ", it->second->file);
        *it->second = std::move(*sprite);  // keeps pointers held by images valid
        return;
    }
    // A name asked for before its sprite arrived is no longer missing.
    reportedMissing_.erase(sprite->name);
    std::string key = sprite->name;
    sprites_.emplace(std::move(key), std::move(sprite));
}

// Frees the sprites, so pointers from Find or Peek must not be used afterwards; the raised
// generation tells holders to look again.
void SpriteLibrary::Clear() {
    ahead_.Stop();
    aheadFiles_.clear();
    aheadStorage_ = nullptr;
    sprites_.clear();
    reportedMissing_.clear();
    loaded_ = false;
    ++generation_;
}

}  // namespace gb
