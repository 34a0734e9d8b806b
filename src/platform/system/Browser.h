// What the game asks of the web page it runs in (the WebAssembly build): the
// address's query, the browser's language, keeping the private folder in the
// browser's database, and telling the page how the run went. Outside a
// browser the queries answer empty and the rest does nothing, so callers
// need no build switches.
#pragma once

#include <string>

namespace gb {

class Browser {
public:
    /// True in the WebAssembly build.
    static constexpr bool kInBrowser =
#ifdef __EMSCRIPTEN__
        true;
#else
        false;
#endif

    /// The page address's query without its "?" ("level=3&autoplay=1"), or "".
    static std::string PageQuery();
    /// navigator.language ("vi-VN", "en-US"…), or "".
    static std::string Language();

    /// Asks the browser to open `url` in a new tab that gets no handle on
    /// this page (so the browser says nothing back: a blocked pop-up is
    /// silent). False outside a browser.
    static bool OpenUrl(const std::string& url);

    /// The folder the page keeps in IndexedDB; the page script mounts it and
    /// loads it before the game starts.
    static constexpr const char* kPrivateFolder = "/gatebreak";
    /// Queues writing the private folder back to IndexedDB. Calls during a
    /// write coalesce into one more write after it, so the last save always
    /// reaches the database.
    static void SavePrivateFolder();
    /// False when the page has no IndexedDB, or one that would not open: the
    /// private folder then lives in memory only and is gone with the page.
    /// True outside a browser.
    static bool SavesKept();
    /// True while the page's writes to IndexedDB fail (the page retries
    /// them); cheap enough to ask every frame.
    static bool StoreFailing();
    /// The browser's error for the failing write, while StoreFailing().
    static std::string StoreFailure();

    /// Whether the page was hidden (another tab, another app, the screen off,
    /// the page put away) since the last call, and whether it is visible
    /// now. A page hidden and shown again between two calls (its frames stop
    /// while hidden) reports both. Outside a browser: never hidden.
    static void TakeVisibility(bool* hiddenSince, bool* visibleNow);

    /// Tells the page the game's run ended (the page shows it and tests read
    /// it); the frames have stopped by then.
    static void ReportExit(int status);
};

}  // namespace gb
