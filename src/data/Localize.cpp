/*
 * Shows the string of a key in the current language and rewrites it when the language changes.
 * Every Localize registers itself in a shared list; SetCurrentLanguage switches the shared
 * language and string map, calls OnLocalize on each text, then runs the listeners, which can
 * already look up the new strings. A text that is hidden at that moment is passed over and catches
 * up in OnEnabled. The map belongs to the LanguageManager and may be null, in which case lookups
 * give empty strings and the formatters use their fallback.
 */
#include "data/Localize.h"

#include <algorithm>

#include "data/LanguageManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiText.h"

namespace gb {

namespace {

// Turns the two characters backslash and 'n' into one line break. A backslash before anything
// else, or at the very end, is copied as it is.
std::string WithLineBreaks(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

// Registered from construction, so a language change reaches texts whose
// objects were never shown yet.
Localize::Localize() { all_.push_back(this); }

Localize::~Localize() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

// Switches the shared state only; texts on screen keep their old wording until OnLocalize runs.
// The strings become null without a manager or when the language is not loaded.
void Localize::SetCurrentLanguageValue(LanguageType language) {
    currentLanguage = language;
    CurrentLanguageStrings = LanguageManager::Instance ? LanguageManager::Instance->GetLanguage(language) : nullptr;
}

LanguageType Localize::PlayerLanguage() {
    return LanguageManager::Instance ? LanguageManager::Instance->selectedLanguage : LanguageType::English;
}

std::string Localize::GetLocalizedString(const std::string& key) {
    if (!CurrentLanguageStrings) return {};
    auto it = CurrentLanguageStrings->find(key);
    return it == CurrentLanguageStrings->end() ? std::string() : WithLineBreaks(it->second);
}

namespace {

// The localized pattern (line breaks written as backslash-n) or the fallback
// (as it stands), with "{0}" … replaced by `args`.
void FormatPattern(std::string& out, const std::string* localized, std::string_view fallback,
                   const std::string_view* args, size_t argCount) {
    const std::string_view pattern = localized ? std::string_view(*localized) : fallback;
    // Clearing comes before the pattern and arguments are read, so neither may be a view into
    // `out` itself.
    out.clear();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (localized && pattern[i] == '\\' && i + 1 < pattern.size() && pattern[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
                   pattern[i + 1] <= '9') {
            // Placeholders have a single digit: "{0}" is replaced, while "{10}" is copied as
            // written. One without a matching argument, such as "{2}" with two arguments,
            // vanishes. Inserted text is not scanned again, so braces inside an argument stay.
            const size_t index = static_cast<size_t>(pattern[i + 1] - '0');
            if (index < argCount) out += args[index];
            i += 2;
        } else {
            out += pattern[i];
        }
    }
}

// Null means the key is missing; a key with an empty string is found, and the formatters then use
// that empty string, not the fallback.
const std::string* Localized(const std::map<std::string, std::string>* strings, const std::string& key) {
    if (!strings) return nullptr;
    auto it = strings->find(key);
    return it == strings->end() ? nullptr : &it->second;
}

}  // namespace

std::string Localize::Format(const std::string& key, const std::string& fallback,
                             std::initializer_list<std::string> args) {
    // Ten views are enough because a placeholder can only name 0 to 9; further arguments are
    // dropped. The views stay valid because the argument strings live until the call returns.
    std::string_view views[10];
    size_t count = 0;
    for (const std::string& arg : args)
        if (count < 10) views[count++] = arg;
    std::string out;
    FormatPattern(out, Localized(CurrentLanguageStrings, key), fallback, views, count);
    return out;
}

void Localize::FormatInto(std::string& out, const std::string& key, std::string_view fallback,
                          std::initializer_list<std::string_view> args) {
    FormatPattern(out, Localized(CurrentLanguageStrings, key), fallback, args.begin(), args.size());
}

bool Localize::HasKey(const std::string& key) {
    return CurrentLanguageStrings && CurrentLanguageStrings->count(key) > 0;
}

void Localize::SetCurrentLanguage(LanguageType language) {
    SetCurrentLanguageValue(language);
    // A refresh may create or destroy texts; walk a copy.
    const std::vector<Localize*> texts = all_;
    for (Localize* text : texts) text->OnLocalize();
    NotifyListeners();
}

void Localize::SetCurrentLanguage(LanguageType language, const std::vector<Localize*>* allTexts) {
    if (!allTexts) return;
    SetCurrentLanguageValue(language);
    const std::vector<Localize*> texts = *allTexts;
    for (Localize* text : texts) text->OnLocalize();
    NotifyListeners();
}

Localize* Localize::Attach(UiText* text, const std::string& key) {
    if (!text) return nullptr;
    Localize* localize = text->gameObject().GetComponent<Localize>();
    // One Localize per object: a second Attach on the same object reuses it and replaces its key.
    if (!localize) localize = text->gameObject().AddComponent<Localize>();
    localize->localizationKey = key;
    localize->text_ = text;
    // Called directly because a component that is already enabled would not otherwise show its new
    // key.
    localize->OnLocalize();
    return localize;
}

int Localize::AddLanguageListener(std::function<void()> listener) {
    // Ids count up from 1 and are not reused, so removing an id a second time cannot hit a newer
    // listener.
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Localize::RemoveLanguageListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const auto& entry) { return entry.first == id; }),
                     listeners_.end());
}

void Localize::NotifyListeners() {
    // A listener may add or remove listeners while it runs, which would invalidate a loop over the
    // live list. The copy means such changes count from the next round.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        if (listener) listener();
}

void Localize::OnEnabled() {
    if (!text_) text_ = GetComponent<UiText>();
    OnLocalize();
}

void Localize::OnLocalize() {
    if (currentLanguage == LanguageType::Unknown || !CurrentLanguageStrings) return;
    if (!text_) text_ = GetComponent<UiText>();
    UiText* text = text_.Get();
    // An inactive object is left alone here, which is why OnEnabled calls this method again.
    if (!text || !enabled() || !gameObject().activeInHierarchy() || localizationKey.empty()) return;
    auto it = CurrentLanguageStrings->find(localizationKey);
    // An unknown key leaves the text as it is, so wording from the previous language can remain.
    if (it == CurrentLanguageStrings->end()) return;
    text->SetText(WithLineBreaks(it->second));
}

}  // namespace gb
