// The command line of gatebreak. Only the modes that work are accepted.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/EnumControl.h"

namespace gb {

struct CommandLine {
    std::string dataDir;    ///< --data-dir: private folder (saves, settings, log)
    std::string assetsDir;  ///< --assets-dir: packed resources
    uint64_t seed = 0;      ///< --seed: random seed (0: from the clock)
    bool seedGiven = false;
    std::string platform = "desktop";  ///< --platform desktop|android
    bool headless = false;
    bool gallery = false;        ///< --gallery: the skeleton gallery
    bool sandbox = false;        ///< --sandbox: the training arena
    int level = 0;               ///< --level: level to play, 1-based over all stages; 0: none
    int heroLevel = 0;           ///< --hero-level: the hero's saved level first becomes this; 0: kept
    std::string hero;            ///< --hero: Tempest, Titan, Archer, Blaster or Vanguard
    bool autoplay = false;       ///< --autoplay: the built-in bot plays the hero
    bool summary = false;        ///< --summary: one JSON line on stdout at exit
    bool validateLevels = false; ///< --validate-levels: check the packed level files
    bool enemyTable = false;     ///< --enemy-table: print every enemy type's effective values
    bool campaignStep = false;   ///< --campaign-step: the campaign tool's turn between plays
    bool noGrowth = false;       ///< --no-growth: (campaign step) claim rewards only; wear, sell, upgrade nothing
    std::string withoutItem;     ///< --without-item KIND:GRADE: (campaign step) the player never keeps such items
    std::string botSkill = "normal";  ///< --bot-skill normal|casual: how well the bot plays
    std::string screenshotFile;  ///< --screenshot: PNG written at game time `screenshotAt`
    float screenshotAt = 0.0f;   ///< --at
    float maxGameSeconds = 0.0f; ///< --max-game-seconds; 0: no limit
    std::string script;          ///< --script: a UI script that drives the game
    bool fps = false;            ///< --fps: the frame-rate readout
    bool dev = false;            ///< --dev: the developer panel
    std::string now;             ///< --now "YYYY-MM-DD HH:MM:SS": the local clock starts there; empty: real time
    std::string store = "dialog";  ///< --store approve|decline|error: answer purchases at once; dialog: ask
    std::string ads = "cards";     ///< --ads watch|skip|none: answer adverts at once; cards: show them
    int windowWidth = 0;   ///< --window WxH: the window's (or headless screen's) size; 0: the default
    int windowHeight = 0;
    /// --safe-area L,T,R,B: window pixels at each edge the UI keeps clear of
    /// (a notch, rounded corners); all 0 when not given.
    int safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
    bool showHelp = false;
    bool showVersion = false;

    /// Reads an item kind and grade as "KIND:GRADE": weapon, ring, armor,
    /// shield or crystal, and a grade name ("Orange1") or number (16).
    /// False for anything else; the outputs may be null.
    static bool ParseItemKindGrade(const std::string& text, TypeItem* kind, TypeItemDetail* grade);

    /// Fills the fields from argv; on a bad argument returns false with a
    /// one-line reason in `error`.
    bool Parse(int argc, char** argv, std::string* error);
    static std::string HelpText();
    /// The options a web page address's query gives ("level=3&autoplay=1"),
    /// as arguments for Parse: "key=value" becomes "--key value" for options
    /// that take a value; a switch is on for "key", "key=1" or "key=true",
    /// and left out for "key=0" or "key=false". Percent escapes and "+" are
    /// decoded. Unknown keys pass through for Parse to report.
    static std::vector<std::string> FromQuery(const std::string& query);
    /// The moment of a --now value in local time; false if it is not one.
    static bool ParseNow(const std::string& text, std::chrono::system_clock::time_point* out);
    /// The hero names --hero accepts, in hero-type order.
    static bool IsHeroName(const std::string& name);
};

}  // namespace gb
