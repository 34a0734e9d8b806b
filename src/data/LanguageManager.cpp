/*
 * Picks the language at start-up, loads the strings of each listed language, and keeps the choice
 * and a separate "was chosen" flag in the settings. InitLanguage takes the stored language if the
 * flag is set, else the device's, and passes it to SetLanguage, which has Localize refresh the
 * texts. Localize holds a plain pointer into languageData, so the strings must be loaded before
 * InitLanguage can show them, and the pointer must be renewed or cleared when the maps move or
 * die.
 */
#include "data/LanguageManager.h"

#include <algorithm>

#include "data/Extension.h"
#include "data/Localize.h"
#include "platform/system/Device.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/system/Storage.h"

namespace gb {

LanguageManager::LanguageManager() { Instance = this; }

LanguageManager::~LanguageManager() {
    // A newer manager may have taken over Instance; destroying the older one must then leave the
    // newer one's strings in use.
    if (Instance == this) {
        Instance = nullptr;
        // The strings the texts point at die with this manager.
        Localize::CurrentLanguageStrings = nullptr;
    }
}

LanguageType LanguageManager::DeviceLanguage() {
    const std::string code = Device::LanguageCode();
    // A prefix test, so "vi-VN" counts as well as "vi".
    if (code.rfind("vi", 0) == 0) return LanguageType::Vietnamese;
    return LanguageType::English;
}

void LanguageManager::InitLanguage(const std::vector<Localize*>* allTexts) {
    allTexts_ = allTexts;
    InitLanguage();
}

void LanguageManager::InitLanguage() {
    if (IsSelectedLanguage())
        LoadSelectedLanguage();
    else
        selectedLanguage = DeviceLanguage();
    // This stores the language at once, but the flag follows only after the delay. If the game
    // ends in between, the next start asks the device again.
    SetLanguage(selectedLanguage);
    if (isActiveAndEnabled())
        Extension::StartDelayMethod(this, kAskDelay, [this] { OpenAskSelectLanguage(); });
    else
        OpenAskSelectLanguage();
}

void LanguageManager::LoadAllLanguages(const std::vector<std::optional<std::string>>& datas) {
    languageData.assign(listLanguageName.size(), LanguageData{});
    for (size_t i = 0; i < listLanguageName.size(); ++i) {
        // The language is set even when `datas` has no text for it, so GetLanguage then returns an
        // empty map, not null.
        languageData[i].language = listLanguageName[i];
        if (i < datas.size() && datas[i]) languageData[i].SetData(std::string_view(*datas[i]));
    }
    // The holders moved; texts must look their strings up again.
    if (Localize::CurrentLanguage() != LanguageType::Unknown)
        Localize::SetCurrentLanguageValue(Localize::CurrentLanguage());
}

void LanguageManager::LoadAllLanguages() {
    std::vector<std::optional<std::string>> datas;
    for (LanguageType language : listLanguageName) {
        std::optional<std::string> text;
        if (Storage::Exists()) text = Storage::Get().ReadPacked(LanguageData::FileFor(language));
        if (!text) Log::Error("LanguageManager: no language file ", LanguageData::FileFor(language));
        // The file comes with the game: a broken one still gives every good
        // line, and the texts it lacks keep what they show.
        else if (const std::string fault = LanguageData::FirstFault(*text); !fault.empty())
            Log::Error("Language file ", LanguageData::FileFor(language), " is damaged: ", fault);
        // Pushed even when empty, because the other overload matches texts to languages by
        // position.
        datas.push_back(std::move(text));
    }
    LoadAllLanguages(datas);
}

void LanguageManager::OpenAskSelectLanguage() {
    if (!IsSelectedLanguage()) SetLanguageSelected();
}

bool LanguageManager::IsSelectedLanguage() const {
    return Settings::Exists() && Settings::Get().GetInt(KeyIsSelectedLanguage, 0) == 1;
}

void LanguageManager::SetLanguageSelected() {
    if (Settings::Exists()) Settings::Get().SetInt(KeyIsSelectedLanguage, 1);
}

// The result points into languageData and goes stale when LoadAllLanguages fills that vector
// again.
const std::map<std::string, std::string>* LanguageManager::GetLanguage(LanguageType language) const {
    for (const LanguageData& data : languageData)
        if (data.language == language) return &data.currentLanguageStrings;
    return nullptr;
}

void LanguageManager::LoadSelectedLanguage() {
    const int stored = Settings::Exists() ? Settings::Get().GetInt(KeySelectedLanguage, 0) : 0;
    selectedLanguage = static_cast<LanguageType>(stored);
    // The cast accepts any stored number, so a value outside the supported list has to be caught
    // here.
    if (!CheckSupport(selectedLanguage)) {
        Log::Warning("LanguageManager: stored language ", stored, " is not supported; English");
        selectedLanguage = LanguageType::English;
    }
}

bool LanguageManager::CheckSupport(LanguageType language) {
    return std::find(LanguageSupported.begin(), LanguageSupported.end(), language) != LanguageSupported.end();
}

void LanguageManager::SetLanguage(LanguageType language) {
    if (allTexts_)
        Localize::SetCurrentLanguage(language, allTexts_);
    else
        Localize::SetCurrentLanguage(language);
    selectedLanguage = language;
    if (Settings::Exists()) Settings::Get().SetInt(KeySelectedLanguage, static_cast<int>(language));
}

}  // namespace gb
