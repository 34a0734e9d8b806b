/*
 * Turns program arguments, or the query of a web page address, into the checked fields of one
 * CommandLine. Parse first walks the arguments, reading and range-checking each value, and then
 * tests the finished set for options that cannot go together, so their order on the line does not
 * matter. FromQuery yields an argument list for Parse and learns which options take a value by
 * running Parse itself on a scratch object. The small readers at the top hold the number formats;
 * they report success as a bool, and Parse words the error the user sees.
 */
#include "app/CommandLine.h"

#include <sstream>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "core/EnumControl.h"
#include "data/ItemGradeTint.h"
#include "platform/system/Clock.h"

namespace gb {

namespace {

/// Levels over all stages.
constexpr int kLevelCount = 28;

// Stream formatting drops trailing zeros, so 2.5 prints as "2.5", where std::to_string would give
// "2.500000" in the error text.
std::string FormatSeconds(float seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}
bool ParseUnsigned(const std::string& text, uint64_t* out) {
    // strtoull accepts a minus sign and wraps the result, so "-1" would come back as the largest
    // 64-bit value if it were not refused here.
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old error would
    // otherwise make a good number fail.
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // A number must use up the whole text: "12a" stops at 'a', and "abc" stops where it began, so
    // both fail. The output keeps its old value on every failure.
    if (errno != 0 || *end != '\0') return false;
    *out = v;
    return true;
}
bool ParseSeconds(const std::string& text, float* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(text.c_str(), &end);
    // Written as !(v >= 0) rather than v < 0 so that NaN, which strtof can read and which fails
    // every comparison, is refused too. The upper bound also shuts out infinity.
    if (errno != 0 || *end != '\0' || !(v >= 0.0f) || v > 1e7f) return false;
    *out = v;
    return true;
}
// Window sides the game can lay a screen out in.
constexpr int kMinWindowSide = 240;
// Also the largest single margin --safe-area takes. The bound keeps the sums and doublings in
// Parse far inside int: four margins add up to at most 32768.
constexpr int kMaxWindowSide = 8192;

// Whole, non-negative decimal numbers only: no signs, spaces or suffixes.
bool ParseWhole(const std::string& text, int limit, int* out) {
    uint64_t v = 0;
    // The limit is compared in 64 bits before the value is narrowed, so a huge number cannot wrap
    // into a small int that looks valid. The plus sign needs its own test because ParseUnsigned
    // lets it through.
    if (text.empty() || text[0] == '+' || !ParseUnsigned(text, &v) || v > static_cast<uint64_t>(limit)) return false;
    *out = static_cast<int>(v);
    return true;
}

// Splits at the first 'x', so in "1280x720x2" the height part is "720x2", which ParseWhole
// refuses. Width and height are written together at the end; a failure leaves both as they were.
bool ParseWindowSize(const std::string& text, int* width, int* height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseWhole(text.substr(0, x), kMaxWindowSide, &w) || !ParseWhole(text.substr(x + 1), kMaxWindowSide, &h))
        return false;
    if (w < kMinWindowSide || h < kMinWindowSide) return false;
    *width = w;
    *height = h;
    return true;
}

// Fills the four outputs one by one while it reads, so a failure at a later number leaves the
// earlier ones already changed. Parse then returns false, and its fields are not meant to be used.
bool ParseSafeArea(const std::string& text, int* left, int* top, int* right, int* bottom) {
    int* parts[4] = {left, top, right, bottom};
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three numbers must end at a comma, while the fourth runs to the end of the
        // text. So "1,2,3" fails for want of a third comma, and "1,2,3,4,5" fails because the last
        // piece is "4,5".
        const size_t comma = i < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return false;
        if (!ParseWhole(text.substr(start, comma - start), kMaxWindowSide, parts[i])) return false;
        start = comma + 1;
    }
    return true;
}
}  // namespace

// Works on local results and writes the outputs only once both halves are valid. Parse passes null
// for both because it only checks the text and stores it unchanged.
bool CommandLine::ParseItemKindGrade(const std::string& text, TypeItem* kind, TypeItemDetail* grade) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string kindText = text.substr(0, colon), gradeText = text.substr(colon + 1);
    static const std::pair<const char*, TypeItem> kKinds[] = {{"weapon", TypeItem::weapon},
                                                              {"ring", TypeItem::ring},
                                                              {"armor", TypeItem::armor},
                                                              {"shield", TypeItem::shield},
                                                              {"crystal", TypeItem::crytal}};
    const TypeItem* foundKind = nullptr;
    // The binding must stay a reference: foundKind keeps the address of an entry in the static
    // table and is read after the loop ends. A copy here would leave it dangling.
    for (const auto& [name, k] : kKinds)
        if (kindText == name) foundKind = &k;
    if (!foundKind) return false;
    int g = 0;
    // Grade names are tried before numbers. Counting starts at 1 because g == 0 stands for
    // "nothing found" in the tests below, so grade value 0 cannot be chosen by name or by number.
    for (int i = 1; i < static_cast<int>(TypeItemDetail::End); ++i)
        if (gradeText == ItemGradeTint::GradeName(static_cast<TypeItemDetail>(i))) g = i;
    uint64_t n = 0;
    if (g == 0 && ParseUnsigned(gradeText, &n) && n >= 1 && n < static_cast<uint64_t>(TypeItemDetail::End))
        g = static_cast<int>(n);
    if (g == 0) return false;
    if (kind) *kind = *foundKind;
    if (grade) *grade = static_cast<TypeItemDetail>(g);
    return true;
}

// Stops at the first bad argument, with `error` set and the fields read so far already changed, so
// the object is only usable after a true result. `error` must not be null. argv[0] is skipped as
// the program name. When an option is repeated, the later value replaces the earlier one.
bool CommandLine::Parse(int argc, char** argv, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the value and moves the loop index past it, so it is not read
        // again as an option. Whatever follows is accepted, even text that starts with "--".
        auto value = [&](std::string* out) {
            // TakesValue compares against the exact wording of this message to tell options with a
            // value from switches. Change the text in both places, or FromQuery will treat every
            // option as a switch.
            if (i + 1 >= argc) {
                *error = "missing value after " + arg;
                return false;
            }
            *out = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            // Reading goes on after --help and --version, so a bad argument elsewhere on the line
            // still makes Parse fail.
            showHelp = true;
        } else if (arg == "--version") {
            showVersion = true;
        } else if (arg == "--data-dir") {
            if (!value(&dataDir)) return false;
            // An empty folder name would silently mean the real save folder.
            if (dataDir.empty()) {
                *error = "--data-dir needs a folder name";
                return false;
            }
        } else if (arg == "--assets-dir") {
            if (!value(&assetsDir)) return false;
        } else if (arg == "--seed") {
            std::string text;
            if (!value(&text)) return false;
            if (!ParseUnsigned(text, &seed)) {
                *error = "--seed needs a non-negative integer, got '" + text + "'";
                return false;
            }
            // Records that the option was present, because "--seed 0" leaves `seed` equal to its
            // default.
            seedGiven = true;
        } else if (arg == "--platform") {
            if (!value(&platform)) return false;
            if (platform != "desktop" && platform != "android") {
                *error = "--platform must be desktop or android, got '" + platform + "'";
                return false;
            }
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--gallery") {
            gallery = true;
        } else if (arg == "--sandbox") {
            sandbox = true;
        } else if (arg == "--level" || arg == "--hero-level") {
            std::string text;
            if (!value(&text)) return false;
            uint64_t n = 0;
            // The shared upper bound keeps the later cast to int in range for both options. Zero
            // is refused because a field value of 0 means the option was not given.
            if (!ParseUnsigned(text, &n) || n < 1 || n > 100000) {
                *error = arg + " needs a positive whole number, got '" + text + "'";
                return false;
            }
            // Only --level is tied to the number of levels: 30 passes the first test for both
            // options, but is refused here for --level and kept for --hero-level.
            if (arg == "--level" && n > static_cast<uint64_t>(kLevelCount)) {
                *error = "--level must be 1 to " + std::to_string(kLevelCount) + ", got '" + text + "'";
                return false;
            }
            (arg == "--level" ? level : heroLevel) = static_cast<int>(n);
        } else if (arg == "--hero") {
            if (!value(&hero)) return false;
            if (!IsHeroName(hero)) {
                *error = "--hero must be Tempest, Titan, Archer, Blaster or Vanguard, got '" + hero + "'";
                return false;
            }
        } else if (arg == "--autoplay") {
            autoplay = true;
        } else if (arg == "--summary") {
            summary = true;
        } else if (arg == "--validate-levels") {
            validateLevels = true;
        } else if (arg == "--enemy-table") {
            enemyTable = true;
        } else if (arg == "--script") {
            if (!value(&script)) return false;
        } else if (arg == "--fps") {
            fps = true;
        } else if (arg == "--dev") {
            dev = true;
        } else if (arg == "--campaign-step") {
            campaignStep = true;
        } else if (arg == "--no-growth") {
            noGrowth = true;
        } else if (arg == "--without-item") {
            if (!value(&withoutItem)) return false;
            // Only checks the text; `withoutItem` keeps the string, and whoever needs the kind and
            // grade has to parse it again.
            if (!ParseItemKindGrade(withoutItem, nullptr, nullptr)) {
                *error = "--without-item needs KIND:GRADE (weapon, ring, armor, shield or crystal, and a grade name "
                         "such as Orange1 or its number), got '" + withoutItem + "'";
                return false;
            }
        } else if (arg == "--bot-skill") {
            if (!value(&botSkill)) return false;
            if (botSkill != "normal" && botSkill != "casual") {
                *error = "--bot-skill must be normal or casual, got '" + botSkill + "'";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(&screenshotFile)) return false;
        } else if (arg == "--at" || arg == "--max-game-seconds") {
            std::string text;
            if (!value(&text)) return false;
            // Both options share one reader, and the pointer picks the field to fill. It is also
            // used below to apply the stricter rule to --max-game-seconds alone, since 0 is a
            // valid moment for --at.
            float* target = arg == "--at" ? &screenshotAt : &maxGameSeconds;
            if (!ParseSeconds(text, target)) {
                *error = arg + " needs a number of seconds, got '" + text + "'";
                return false;
            }
            // 0 stands for "no limit" only when the option is left out: given,
            // a run that never stops is never what was asked.
            if (target == &maxGameSeconds && !(maxGameSeconds > 0.0f)) {
                *error = "--max-game-seconds must be more than 0, got '" + text + "'";
                return false;
            }
        } else if (arg == "--now") {
            if (!value(&now)) return false;
            // The parsed moment is thrown away here. The call only proves that the text is a real
            // date and time, and `now` keeps the string.
            std::chrono::system_clock::time_point t;
            if (!ParseNow(now, &t)) {
                *error = "--now needs a local time \"YYYY-MM-DD HH:MM:SS\", got '" + now + "'";
                return false;
            }
        } else if (arg == "--store") {
            if (!value(&store)) return false;
            // The default "dialog" is not accepted as a value, so asking the player is chosen only
            // by leaving the option out. The same holds for "cards" under --ads.
            if (store != "approve" && store != "decline" && store != "error") {
                *error = "--store must be approve, decline or error, got '" + store + "'";
                return false;
            }
        } else if (arg == "--ads") {
            if (!value(&ads)) return false;
            if (ads != "watch" && ads != "skip" && ads != "none") {
                *error = "--ads must be watch, skip or none, got '" + ads + "'";
                return false;
            }
        } else if (arg == "--window") {
            std::string text;
            if (!value(&text)) return false;
            if (!ParseWindowSize(text, &windowWidth, &windowHeight)) {
                *error = "--window needs WIDTHxHEIGHT in pixels (" + std::to_string(kMinWindowSide) + " to " +
                         std::to_string(kMaxWindowSide) + " each), got '" + text + "'";
                return false;
            }
        } else if (arg == "--safe-area") {
            std::string text;
            if (!value(&text)) return false;
            if (!ParseSafeArea(text, &safeLeft, &safeTop, &safeRight, &safeBottom)) {
                *error = "--safe-area needs four whole numbers of pixels LEFT,TOP,RIGHT,BOTTOM, got '" + text + "'";
                return false;
            }
        } else {
            *error = "unknown argument '" + arg + "'";
            return false;
        }
    }
    // From here on the checks compare options with each other. They need the whole line to have
    // been read, which is why they stand after the loop.
    if (headless && !screenshotFile.empty()) {
        *error = "--screenshot needs a window; drop --headless";
        return false;
    }
    if (!script.empty() && (sandbox || gallery || level > 0 || validateLevels || campaignStep || enemyTable)) {
        *error = "--script drives the full game; it does not go with --level, --sandbox, --gallery, "
                 "--validate-levels, --enemy-table or --campaign-step";
        return false;
    }
    // A limit of 0 means none was given, so there is nothing to compare. Equal times pass: --at 10
    // with a limit of 10 is accepted, --at 12 is refused.
    if (!screenshotFile.empty() && maxGameSeconds > 0.0f && screenshotAt > maxGameSeconds) {
        *error = "--screenshot at " + FormatSeconds(screenshotAt) + " s would come after --max-game-seconds " +
                 FormatSeconds(maxGameSeconds) + " ends the run";
        return false;
    }
    if (windowWidth > 0 || safeLeft + safeRight + safeTop + safeBottom > 0) {
        // Without --window the margins are measured against the default screen, which differs for
        // headless runs. At 1280 wide, left plus right may reach 640, since 640 * 2 is not above
        // 1280, but 641 is refused. These defaults are repeated in HelpText and must stay in step
        // with it.
        const int w = windowWidth > 0 ? windowWidth : (headless ? 1920 : 1280);
        const int h = windowHeight > 0 ? windowHeight : (headless ? 1080 : 720);
        // Half the screen at most on each axis, so the UI always has room.
        if ((safeLeft + safeRight) * 2 > w || (safeTop + safeBottom) * 2 > h) {
            *error = "--safe-area leaves less than half of the " + std::to_string(w) + "x" + std::to_string(h) +
                     " window";
            return false;
        }
    }
    if (sandbox && gallery) {
        *error = "--sandbox and --gallery are two different modes; pick one";
        return false;
    }
    // Sandbox together with gallery was refused just above, so at most one of them is set here and
    // the message names the right one.
    if (level > 0 && (sandbox || gallery)) {
        *error = std::string("--level and ") + (sandbox ? "--sandbox" : "--gallery") + " are two different modes; pick one";
        return false;
    }
    if (heroLevel > 0 && level == 0) {
        *error = "--hero-level needs a level to play (--level N)";
        return false;
    }
    if (campaignStep && (sandbox || gallery || level > 0 || autoplay)) {
        *error = "--campaign-step works on the saves alone; it takes --hero and --data-dir only";
        return false;
    }
    // If both options are given without --campaign-step, the message names --no-growth only.
    if ((noGrowth || !withoutItem.empty()) && !campaignStep) {
        *error = std::string(noGrowth ? "--no-growth" : "--without-item") + " goes with --campaign-step";
        return false;
    }
    // Compares the value, not whether the option was present, so an explicit "--bot-skill normal"
    // passes without --autoplay.
    if (botSkill != "normal" && !autoplay) {
        *error = "--bot-skill goes with --autoplay";
        return false;
    }
    if (autoplay && (gallery || validateLevels || enemyTable)) {
        *error = std::string("--autoplay has nothing to play in ") +
                 (gallery ? "--gallery" : validateLevels ? "--validate-levels" : "--enemy-table");
        return false;
    }
    // Without a mode the bot plays each level the menus start, with the hero
    // the player picks there.
    if (!sandbox && !campaignStep && level == 0 && !hero.empty()) {
        *error = "--hero needs a mode to play in (--level N or --sandbox); in the full game the level screen picks the hero";
        return false;
    }
    return true;
}

namespace {

// Returns -1 for anything that is not a hex digit, so DecodeQueryPart uses it both to test a
// character and to get its value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in a single pass, so decoded characters are not decoded again: "%252B" becomes "%2B",
// not "+". A malformed escape such as "%zz" or a "%4" at the end is copied as it stands.
std::string DecodeQueryPart(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // For "%41" this is 4 * 16 + 1 = 65, the letter A. The index then skips the two
            // digits, and the loop's own step skips the percent sign.
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Whether "--key" alone is missing its value, i.e. the option takes one.
bool TakesValue(const std::string& option) {
    // Parse takes writable char pointers, so the texts are held in local strings that outlive the
    // call.
    std::string program = "gatebreak", arg = option;
    char* argv[] = {program.data(), arg.data()};
    CommandLine scratch;
    std::string error;
    // With nothing after it, an option that needs a value fails with exactly this message. Other
    // outcomes mean no: "--fps" succeeds, an unknown name gives "unknown argument", and
    // "--no-growth" fails only because --campaign-step is absent. New options are therefore
    // recognised here without a second list.
    return !scratch.Parse(2, argv, &error) && error == "missing value after " + option;
}

}  // namespace

// "level=3&autoplay=1" gives "--level", "3", "--autoplay". The list has no program name, and Parse
// skips its first entry, so the caller has to put one in front.
std::vector<std::string> CommandLine::FromQuery(const std::string& query) {
    std::vector<std::string> args;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string part = query.substr(start, end - start);
        // Advanced before any `continue`, so empty parts as in "a&&b" cannot stall the loop. After
        // the last part `start` is size + 1, which ends it.
        start = end + 1;
        if (part.empty()) continue;
        const size_t eq = part.find('=');
        // Key and value are decoded only after the split at '&' and the first '=', so an escaped
        // "%26" or "%3D" inside a value stays part of it. Without '=', the npos length takes the
        // whole part as the key.
        const std::string key = DecodeQueryPart(part.substr(0, eq));
        const bool hasValue = eq != std::string::npos;
        const std::string value = hasValue ? DecodeQueryPart(part.substr(eq + 1)) : std::string();
        // Options of the page itself (its script reads them), not of the game.
        if (key.empty() || key == "pixelratio" || key == "fullscreen" || key == "offline") continue;
        const std::string option = "--" + key;
        // Asked before the test for "0" and "false", so "seed=0" keeps its value instead of being
        // dropped as a switch turned off. A bare "level" passes an empty value on, which Parse
        // then reports as not a number.
        if (TakesValue(option)) {
            args.push_back(option);
            args.push_back(value);
        } else if (value == "0" || value == "false") {
            continue;
        } else {
            args.push_back(option);
            // A switch with some other value keeps it as a separate argument, so "autoplay=yes"
            // makes Parse fail with "unknown argument 'yes'" rather than pass unnoticed.
            if (hasValue && !value.empty() && value != "1" && value != "true") args.push_back(value);
        }
    }
    return args;
}

bool CommandLine::ParseNow(const std::string& text, std::chrono::system_clock::time_point* out) {
    // The game's stored-date reader checks the calendar; only the separators differ.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return false;
    // Rearranges "YYYY-MM-DD HH:MM:SS" into "YYYY##MM##DD HH*MM*SS", the form handed to
    // Clock::ParseDate. The fixed positions are valid because the length was checked first. `out`
    // is written only when that reader returns a moment.
    const std::string stored = text.substr(0, 4) + "##" + text.substr(5, 2) + "##" + text.substr(8, 2) + " " +
                               text.substr(11, 2) + "*" + text.substr(14, 2) + "*" + text.substr(17, 2);
    std::optional<std::chrono::system_clock::time_point> t = Clock::ParseDate(stored);
    if (!t) return false;
    *out = *t;
    return true;
}

// HeroType::None is the sign that no hero matched, so the accepted names come from
// HeroTypeFromName; the lists in the --hero error message and in HelpText are separate text to
// update by hand.
bool CommandLine::IsHeroName(const std::string& name) { return HeroTypeFromName(name) != HeroType::None; }

// Plain text written by hand, not built from the constants. The level count, window sizes and
// accepted values repeat what Parse enforces, so a change there, for example to kLevelCount, needs
// the same change here.
std::string CommandLine::HelpText() {
    return "usage: gatebreak [options]\n"
           "\n"
           "  --data-dir DIR        private folder for saves, settings and the log\n"
           "                        (default $XDG_DATA_HOME/gatebreak or ~/.local/share/gatebreak)\n"
           "  --assets-dir DIR      packed resources (default: assets/ next to the executable)\n"
           "  --seed N              seed of the random generator\n"
           "  --platform desktop|android\n"
           "                        which platform the game believes it runs on\n"
           "  --gallery             every skeleton on a floor: arrows switch skeleton and\n"
           "                        animation, S skin, C crate, F3 colliders; with\n"
           "                        --headless, plays every animation once and checks it\n"
           "  --level N             play level N (1 to 28, over all stages) at once;\n"
           "                        Escape pauses, Home or Quit in the popups ends the run\n"
           "  --hero-level L        with --level: first set the hero's saved level to L\n"
           "  --sandbox             a training arena with dummies that get up again\n"
           "  --hero NAME           the hero to play: Tempest, Titan, Archer, Blaster or\n"
           "                        Vanguard (default Tempest)\n"
           "  --autoplay            the built-in bot plays the hero (in the full game, in\n"
           "                        every level the menus start)\n"
           "  --summary             at exit print one JSON line with the run's numbers\n"
           "                        (in the full game, one as each level ends)\n"
           "  --validate-levels     check every packed level file; names each file and rule\n"
           "                        broken and exits non-zero when any is\n"
           "  --enemy-table         print one JSON line per enemy type: its controller kind\n"
           "                        and the template values the game builds it from\n"
           "  --campaign-step       with --hero (default Archer): wear the best items, sell\n"
           "                        the rest and spend the coins on upgrades, as the\n"
           "                        campaign tool does between plays, after claiming the\n"
           "                        gift days and quests that are due; prints one JSON line\n"
           "  --no-growth           with --campaign-step: claim the rewards only\n"
           "  --without-item KIND:GRADE\n"
           "                        with --campaign-step: throw such items away unsold\n"
           "  --bot-skill normal|casual\n"
           "                        with --autoplay: casual reacts in 0.35 s, uses skills\n"
           "                        late and never steps back\n"
           "  --headless            no window, no audio device, fixed 1/60 s frames\n"
           "  --max-game-seconds T  stop after T (more than 0) seconds of game time\n"
           "  --screenshot FILE --at T\n"
           "                        (window) write a PNG at game time T, then quit\n"
           "  --script FILE         drive the game from FILE like a finger (taps, holds,\n"
           "                        swipes, waits, expectations); see the README\n"
           "  --fps                 show the frame-rate readout (F toggles it)\n"
           "  --dev                 show the developer panel on the home page\n"
           "  --now \"YYYY-MM-DD HH:MM:SS\"\n"
           "                        the local clock starts at that moment (daily quests,\n"
           "                        the gift calendar and the coin packages count from it)\n"
           "  --store approve|decline|error\n"
           "                        answer every purchase at once instead of asking\n"
           "  --ads watch|skip|none answer every advert at once: watched to the end,\n"
           "                        skipped, or none available\n"
           "  --window WxH          the window's size in pixels (also the screen of a\n"
           "                        headless run; default 1280x720, headless 1920x1080)\n"
           "  --safe-area L,T,R,B   window pixels at each edge kept clear of the UI, as a\n"
           "                        phone's notch or rounded corners would\n"
           "  --version             print the version and exit\n"
           "  --help                print this text and exit\n";
}

}  // namespace gb
