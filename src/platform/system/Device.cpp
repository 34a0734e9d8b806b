/*
 * Turns locale settings into a bare language code and hands web addresses to another program.
 * LanguageCode gathers the values, from the environment or the browser's language, and
 * LanguageCodeFrom picks and trims one. OpenUrl checks the scheme first, then asks the browser or
 * spawns the opener and leaves a detached thread to collect its exit.
 */
#include "platform/system/Device.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/system/Browser.h"
#include "platform/system/Log.h"

extern char** environ;

namespace gb {

std::string Device::LanguageCodeFrom(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* value = nullptr;
    for (const char* candidate : {lcAll, lcMessages, lang})
        if (candidate && candidate[0]) {
            value = candidate;
            break;
        }
    if (!value) return {};
    std::string code;
    // Stops at the first non-letter, so "vi_VN.UTF-8" and "vi-VN" both give "vi", and "C.UTF-8"
    // gives the "c" dropped below.
    for (const char* c = value; *c && std::isalpha(static_cast<unsigned char>(*c)); ++c)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    if (code == "c" || code == "posix") return {};
    return code;
}

std::string Device::LanguageCode() {
    // A page has no environment: the browser's language stands for it ("vi-VN").
    if (Browser::kInBrowser) return LanguageCodeFrom(nullptr, nullptr, Browser::Language().c_str());
    return LanguageCodeFrom(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

bool Device::OpenUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("Device: not opening ", url, " (only web addresses are opened)");
        return false;
    }
#ifdef __EMSCRIPTEN__
    const bool asked = Browser::OpenUrl(url);
    if (asked) Log::Info("Device: asked the browser to open ", url, " in a new tab");
    return asked;
#else
    std::string program = opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself; zero means the opener was started, not that it
    // showed the page.
    const int status = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (status != 0) {
        Log::Warning("Device: cannot start ", program, " to open ", url, ": ", std::strerror(status));
        return false;
    }
    // Reaped off the main thread so no zombie is left and no frame waits.
    std::thread([pid] {
        int code = 0;
        while (waitpid(pid, &code, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    Log::Info("Device: opened ", url, " with ", program);
    return true;
#endif
}

}  // namespace gb
