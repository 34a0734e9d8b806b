// Chooses the language of the texts: the stored choice, else the device's
// language (Vietnamese for a Vietnamese device, English for every other),
// applies it to every Localize and keeps it in the settings store. Half a
// second after start-up the language taken counts as chosen.
//
//     manager->LoadAllLanguages();              // the packed files
//     manager->InitLanguage(&Localize::All());
//     manager->SetLanguage(LanguageType::Vietnamese);   // the home page's button
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "data/LanguageData.h"
#include "platform/scene/Component.h"

namespace gb {

class Localize;

class LanguageManager : public Behaviour {
public:
    /// The manager made last.
    static inline LanguageManager* Instance = nullptr;
    static constexpr const char* KeySelectedLanguage = "SelectedLanguage";
    static constexpr const char* KeyIsSelectedLanguage = "IsSelectedLanguage";
    /// Seconds after InitLanguage at which the language counts as chosen.
    static constexpr float kAskDelay = 0.5f;

    LanguageType selectedLanguage = LanguageType::English;
    std::vector<LanguageType> listLanguageName{LanguageType::Vietnamese, LanguageType::English};
    static inline const std::vector<LanguageType> LanguageSupported{LanguageType::Vietnamese, LanguageType::English};
    std::vector<LanguageData> languageData;

    LanguageManager();
    ~LanguageManager() override;

    /// Keeps `allTexts` and chooses, applies and stores the language.
    void InitLanguage(const std::vector<Localize*>* allTexts);
    void InitLanguage();
    /// Fills one holder per entry of listLanguageName from `datas` (same order).
    void LoadAllLanguages(const std::vector<std::optional<std::string>>& datas);
    /// The same from the packed files under "Localization/".
    void LoadAllLanguages();
    /// Marks the current language as chosen unless a choice is stored.
    void OpenAskSelectLanguage();
    bool IsSelectedLanguage() const;
    void SetLanguageSelected();
    /// The strings of `language`, or null when it is not loaded.
    const std::map<std::string, std::string>* GetLanguage(LanguageType language) const;
    void LoadSelectedLanguage();
    static bool CheckSupport(LanguageType language);
    /// Shows every text in `language` and stores it.
    void SetLanguage(LanguageType language);
    void Init() {}

    /// The device's language as a LanguageType (English for anything but Vietnamese).
    static LanguageType DeviceLanguage();

private:
    const std::vector<Localize*>* allTexts_ = nullptr;
};

}  // namespace gb
