// What the game asks of the device it runs on: which platform it is, the
// language the user set, and opening a web address in the user's browser or
// store app.
#pragma once

#include <string>

namespace gb {

/// The platforms whose rules the game knows (the advert rules differ).
enum class DevicePlatform { desktop, android };

class Device {
public:
    /// The platform the game believes it runs on: desktop until the start-up
    /// sets it (from `--platform`).
    static DevicePlatform Platform() { return platform_; }
    static void SetPlatform(DevicePlatform platform) { platform_ = platform; }
    static bool IsAndroid() { return platform_ == DevicePlatform::android; }

    /// The user's language as its lower-case code ("vi", "en", …) from the
    /// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty (the
    /// order the C library reads them in); "" when none is, or for the
    /// neutral "C" and "POSIX" locales.
    static std::string LanguageCode();
    /// The same rule for given values (tests).
    static std::string LanguageCodeFrom(const char* lcAll, const char* lcMessages, const char* lang);

    /// Opens `url` with xdg-open, started directly (no shell reads the
    /// address) and not waited for. False, with a log line, when it cannot
    /// be started or when the address is not http(s).
    static bool OpenUrl(const std::string& url);
    /// The program OpenUrl starts; tests point it at a harmless one.
    static inline std::string opener = "xdg-open";

private:
    static inline DevicePlatform platform_ = DevicePlatform::desktop;
};

}  // namespace gb
