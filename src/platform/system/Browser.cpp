#include "platform/system/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#endif

namespace gb {

#ifdef __EMSCRIPTEN__

namespace {

// The string a JS expression gives, copied out of a malloc'd buffer.
std::string TakeString(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

EM_JS(char*, gb_page_query, (), {
    var q = (typeof location !== "undefined" && location.search) ? location.search.substring(1) : "";
    var n = lengthBytesUTF8(q) + 1; var p = _malloc(n); stringToUTF8(q, p, n); return p;
});

EM_JS(char*, gb_browser_language, (), {
    var l = (typeof navigator !== "undefined" && navigator.language) ? navigator.language : "";
    var n = lengthBytesUTF8(l) + 1; var p = _malloc(n); stringToUTF8(l, p, n); return p;
});

// Runs after the current frame, so a group of saves made in one frame goes
// to the database whole; one write at a time, and a save during a write
// asks for one more afterwards.
EM_JS(void, gb_save_private_folder, (), {
    var state = Module.gbSync || (Module.gbSync = {busy: false, again: false, failures: 0, stored: 0});
    if (state.busy) {
        state.again = true;
        return;
    }
    state.busy = true;
    setTimeout(function() {
        FS.syncfs(false, function(error) {
            state.busy = false;
            if (error) {
                state.failures++;
                console.warn("gatebreak: could not keep the saves in IndexedDB: " + error);
            } else {
                state.stored++;
            }
            if (state.again) {
                state.again = false;
                _gb_browser_resync();
            }
        });
    }, 0);
});

EM_JS(void, gb_open_url, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

EM_JS(void, gb_report_exit, (int status), {
    if (Module.onGameExit) Module.onGameExit(status);
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void gb_browser_resync() { gb_save_private_folder(); }

std::string Browser::PageQuery() { return TakeString(gb_page_query()); }
std::string Browser::Language() { return TakeString(gb_browser_language()); }
void Browser::SavePrivateFolder() { gb_save_private_folder(); }
void Browser::ReportExit(int status) { gb_report_exit(status); }
bool Browser::OpenUrl(const std::string& url) {
    gb_open_url(url.c_str());
    return true;
}

#else

std::string Browser::PageQuery() { return {}; }
std::string Browser::Language() { return {}; }
void Browser::SavePrivateFolder() {}
void Browser::ReportExit(int) {}
bool Browser::OpenUrl(const std::string&) { return false; }

#endif

}  // namespace gb
