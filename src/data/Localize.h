// A text that shows the string of its key in the current language. It sits
// beside a UiText; until a language is chosen, or when the key is unknown,
// the text keeps what the screen wrote into it (the English wording).
//
//     Localize::Attach(label, "home.play");
//     std::string s = Localize::GetLocalizedString("selectLevel.boss");
//
// Texts built from numbers and words ("Lv. 3") are written by their screen
// with GetLocalizedString; screens that show such texts listen with
// AddLanguageListener to write them again when the language changes.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class UiText;

class Localize : public Behaviour {
public:
    std::string localizationKey;

    /// The language the texts show; Unknown until one is set.
    static LanguageType CurrentLanguage() { return currentLanguage; }
    /// Sets the language and the strings (from LanguageManager::Instance).
    static void SetCurrentLanguageValue(LanguageType language);
    /// The language the manager chose.
    static LanguageType PlayerLanguage();
    /// The string of `key` ("\n" written as backslash-n becomes a line break), or "".
    static std::string GetLocalizedString(const std::string& key);
    /// The string of `key` with "{0}", "{1}" … replaced by `args`; `fallback`
    /// (formatted the same way) when the key is missing or no language is set.
    static std::string Format(const std::string& key, const std::string& fallback,
                              std::initializer_list<std::string> args = {});
    /// Format into `out`, reusing its storage: a text rewritten every few
    /// frames (the HUD's wave counter) allocates nothing once `out` is big enough.
    static void FormatInto(std::string& out, const std::string& key, std::string_view fallback,
                           std::initializer_list<std::string_view> args);
    /// Whether the current language has `key`.
    static bool HasKey(const std::string& key);
    /// Sets the language and refreshes every Localize that exists, shown or not.
    static void SetCurrentLanguage(LanguageType language);
    /// Sets the language and refreshes `allTexts`; nothing happens without them.
    static void SetCurrentLanguage(LanguageType language, const std::vector<Localize*>* allTexts);

    /// Adds a Localize with `key` to the text's object (or changes its key)
    /// and shows the string now if a language is set. Returns it.
    static Localize* Attach(UiText* text, const std::string& key);
    /// Every live Localize, in creation order.
    static const std::vector<Localize*>& All() { return all_; }

    /// Runs after every language change (screens rewrite their composed texts).
    /// The owner removes it with RemoveLanguageListener before it dies.
    static int AddLanguageListener(std::function<void()> listener);
    static void RemoveLanguageListener(int id);

    /// Shows the key's string, when a language is set, the object is shown
    /// and the key is known.
    void OnLocalize();

    static inline LanguageType currentLanguage = LanguageType::Unknown;
    static inline const std::map<std::string, std::string>* CurrentLanguageStrings = nullptr;

    Localize();
    ~Localize() override;

protected:
    void OnEnabled() override;

private:
    static void NotifyListeners();
    Handle<UiText> text_;
    static inline std::vector<Localize*> all_;
    static inline std::vector<std::pair<int, std::function<void()>>> listeners_;
    static inline int nextListener_ = 1;
};

}  // namespace gb
