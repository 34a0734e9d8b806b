/*
 * Bridges the static methods to JavaScript through small EM_JS functions under Emscripten, and
 * gives fixed answers in other builds. Strings from the page cross as UTF-8 in a buffer the script
 * allocates and TakeString frees; flags cross as ints. The save store, visibility record and exit
 * hook sit on the page's Module object, and each is tested before use, so a page without them
 * still gets a defined answer.
 */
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
    // The copy must come before the free; a null pointer gives "", and freeing null does nothing.
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

// lengthBytesUTF8 leaves out the terminator, hence the + 1: "?level=3" becomes "level=3", 7 bytes
// in a buffer of 8.
EM_JS(char*, gb_page_query, (), {
    var q = (typeof location !== "undefined" && location.search) ? location.search.substring(1) : "";
    var n = lengthBytesUTF8(q) + 1; var p = _malloc(n); stringToUTF8(q, p, n); return p;
});

EM_JS(char*, gb_browser_language, (), {
    var l = (typeof navigator !== "undefined" && navigator.language) ? navigator.language : "";
    var n = lengthBytesUTF8(l) + 1; var p = _malloc(n); stringToUTF8(l, p, n); return p;
});

// The page script (pre.js) keeps the private folder in IndexedDB: it writes
// what changed once the current frame is over, so a group of saves made in
// one frame lands whole.
EM_JS(void, gb_save_private_folder, (), {
    if (Module.gbStore) Module.gbStore.changed();
});

EM_JS(int, gb_saves_kept, (), { return Module.gbStore && Module.gbStore.mode === "memory" ? 0 : 1; });

EM_JS(int, gb_store_failing, (), { return Module.gbStore && Module.gbStore.failure ? 1 : 0; });

EM_JS(char*, gb_store_failure, (), {
    var f = (Module.gbStore && Module.gbStore.failure) || "";
    var n = lengthBytesUTF8(f) + 1; var p = _malloc(n); stringToUTF8(f, p, n); return p;
});

// Bit 0 means hidden since the last call, bit 1 visible now. A tab hidden and shown again answers
// 1 | 2 = 3; reading clears hiddenSince, so the next call answers 2 if nothing changed. A second
// caller would therefore miss the event.
EM_JS(int, gb_take_visibility, (), {
    var v = Module.gbVisibility;
    if (!v) return 2;
    var answer = (v.hiddenSince ? 1 : 0) | (document.hidden ? 0 : 2);
    v.hiddenSince = false;
    return answer;
});

EM_JS(void, gb_open_url, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

EM_JS(void, gb_report_exit, (int status), {
    if (Module.onGameExit) Module.onGameExit(status);
});

}  // namespace

std::string Browser::PageQuery() { return TakeString(gb_page_query()); }
std::string Browser::Language() { return TakeString(gb_browser_language()); }
void Browser::SavePrivateFolder() { gb_save_private_folder(); }
bool Browser::SavesKept() { return gb_saves_kept() != 0; }
bool Browser::StoreFailing() { return gb_store_failing() != 0; }
std::string Browser::StoreFailure() { return TakeString(gb_store_failure()); }
void Browser::ReportExit(int status) { gb_report_exit(status); }
void Browser::TakeVisibility(bool* hiddenSince, bool* visibleNow) {
    const int answer = gb_take_visibility();
    *hiddenSince = (answer & 1) != 0;
    *visibleNow = (answer & 2) != 0;
}
bool Browser::OpenUrl(const std::string& url) {
    gb_open_url(url.c_str());
    return true;
}

#else

std::string Browser::PageQuery() { return {}; }
std::string Browser::Language() { return {}; }
void Browser::SavePrivateFolder() {}
bool Browser::SavesKept() { return true; }
bool Browser::StoreFailing() { return false; }
std::string Browser::StoreFailure() { return {}; }
void Browser::ReportExit(int) {}
// Both outputs are written in either build, so neither pointer may be null.
void Browser::TakeVisibility(bool* hiddenSince, bool* visibleNow) {
    *hiddenSince = false;
    *visibleNow = true;
}
bool Browser::OpenUrl(const std::string&) { return false; }

#endif

}  // namespace gb
