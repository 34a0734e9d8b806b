/*
 * Reads a packed index of hero names, then parses each named file in turn and appends it to
 * listHeroes, so positions follow the index order and unusable files leave no gap. Only a broken
 * index makes loading fail; GetIndexHero searches whatever heroes were kept.
 */
#include "data/HeroesData.h"

#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {

namespace {

struct HeroCatalogIndex {
    std::vector<std::string> listHeroes;
    GB_JSON_RECORD(HeroCatalogIndex, listHeroes)
};

}  // namespace

int HeroesData::GetIndexHero(HeroType heroType) const {
    for (size_t i = 0; i < listHeroes.size(); ++i)
        if (listHeroes[i].heroType == heroType) return static_cast<int>(i);
    return -1;
}

bool HeroesData::LoadPacked(const std::string& folder) {
    listHeroes.clear();
    const std::string indexName = folder + "/HeroesData";
    std::optional<std::string> indexText = Storage::Get().ReadPacked(indexName);
    HeroCatalogIndex index;
    std::string error = "missing";
    if (!indexText || !ParseJson(*indexText, index, &error)) {
        Log::Error("Hero catalog ", indexName, " is unusable (", error, "); no heroes");
        return false;
    }
    for (const std::string& name : index.listHeroes) {
        const std::string resource = folder + "/" + name;
        std::optional<std::string> text = Storage::Get().ReadPacked(resource);
        HeroInfo hero;
        // Set again for each hero: without text the parse is never reached, and the log would
        // otherwise repeat an earlier hero's message.
        error = "missing";
        std::vector<std::string> notes;
        if (!text || !ParseChecked(*text, hero, &error, &notes)) {
            Log::Error("Hero ", resource, " is unusable (", error, "); skipped");
            // With names A, B, C and a broken B, C ends up at index 1.
            continue;
        }
        for (const std::string& note : notes) Log::Warning("Hero ", resource, ": ", note);
        listHeroes.push_back(std::move(hero));
    }
    return true;
}

}  // namespace gb
