/*
 * Reads a script of one command per line and plays it against the running engine, moving a
 * scripted finger, tapping keys and checking what the screens show. Parse checks the syntax of the
 * whole text first, so Step can rely on the fields of each command. OnUpdate hands the current
 * command to Step, which returns false while it needs further frames and keeps its place in phase_
 * and elapsed_; OnUpdate clears both between commands. A failed check goes through Fail and ends
 * the run with status 1, while reaching the end gives 0. The commands and the finger must be set
 * before the updates begin.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "app/AutoPlay.h"
#include "data/DataControl.h"
#include "heroes/PlayerControl.h"
#include "platform/input/InputBackendScripted.h"
#include "platform/render/Screenshot.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "platform/ui/UiName.h"
#include "platform/ui/UiRects.h"
#include "platform/window/WindowViewport.h"
#include "screens/HomePage.h"
#include "screens/LevelFlow.h"

namespace gb {

namespace {

// A swipe drags this far over this many frames.
constexpr float kSwipeLength = 320.0f;
// The finger moves 32 canvas units a frame: 320 over 10 frames.
constexpr int kSwipeFrames = 10;

// Splits a line into words; "quoted text" is one word (with \" for a quote).
bool Words(const std::string& line, std::vector<std::string>* out, std::string* error) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a quoted text only at the start of a word; inside a word it is an ordinary
        // character, so ab"c stays one word.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    // The character after a backslash is taken as it is, so a quoted text can hold
                    // both quotes and backslashes.
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) {
                *error = "a quoted text is not closed";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        // An empty pair of quotes gives an empty word, which lets a script expect an empty text.
        out->push_back(word);
    }
    return true;
}

/// The shown text is the expected one; an expected text ending in "*" only
/// asks for its beginning (a countdown: "06:59:*").
bool TextMatches(const std::string& shown, const std::string& expected) {
    // The star itself is left out of the comparison: "06:59:*" compares the first six characters,
    // and "*" alone matches any text.
    if (!expected.empty() && expected.back() == '*')
        return shown.compare(0, expected.size() - 1, expected, 0, expected.size() - 1) == 0;
    return shown == expected;
}

// Accepts only text that is a number to its last character, from 0 to 1000000: "1.5" passes,
// "1.5s" does not. Writing the test as !(v >= 0.0) also turns away NaN, for which every comparison
// is false.
bool Seconds(const std::string& text, float* out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(v >= 0.0) || v > 1e6) return false;
    *out = static_cast<float>(v);
    return true;
}

// The upper limit lies below the largest int, so the cast cannot overflow. On overflow strtol
// returns the largest long, which the limit rejects too.
bool Whole(const std::string& text, int* out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 2000000000L) return false;
    *out = static_cast<int>(v);
    return true;
}

// These are the words StateMatches can tell apart. It takes anything else for "unpressable", so
// Parse has to filter with this first.
bool IsState(const std::string& s) {
    return s == "visible" || s == "hidden" || s == "pressable" || s == "unpressable";
}

// Names are case-sensitive, and `key` is left alone when the name is unknown.
bool KeyFromName(const std::string& name, Key* key) {
    static const std::pair<const char*, Key> kNamed[] = {
        {"Escape", Key::Escape}, {"Enter", Key::Enter}, {"Space", Key::Space}, {"Back", Key::Back},
        {"Left", Key::Left},     {"Right", Key::Right}, {"Up", Key::Up},       {"Down", Key::Down},
        {"Tab", Key::Tab},       {"F3", Key::F3},       {"F11", Key::F11},     {"Backspace", Key::Backspace}};
    for (const auto& [n, k] : kNamed)
        if (name == n) {
            *key = k;
            return true;
        }
    // Relies on the letters standing in order in Key: "D" is Key::A plus 3. The digits below count
    // from Num0 in the same way.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        *key = static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
        return true;
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        *key = static_cast<Key>(static_cast<int>(Key::Num0) + (name[0] - '0'));
        return true;
    }
    return false;
}

// A missing element counts as hidden. "unpressable" asks for an element that is visible but cannot
// be pressed, so a hidden or missing one meets neither of the two press states.
bool StateMatches(const GameObject* object, const std::string& wanted) {
    const bool visible = object && UiName::IsVisible(*object);
    if (wanted == "visible") return visible;
    if (wanted == "hidden") return !visible;
    const bool pressable = visible && UiName::IsPressable(*object);
    return wanted == "pressable" ? pressable : (visible && !pressable);
}

}  // namespace

// Appends to `out` and stops at the first bad line, so commands from earlier lines remain there on
// failure. The error starts with the line number, as in "12: unknown key Foo (in: key Foo)".
bool ScriptDriver::Parse(const std::string& text, std::vector<ScriptCommand>* out, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto bad = [&](const std::string& why) {
        *error = std::to_string(number) + ": " + why + " (in: " + line + ")";
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // Scripts saved with Windows line ends leave a carriage return behind, which would
        // otherwise become part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w;
        std::string why;
        if (!Words(line, &w, &why)) return bad(why);
        // The first word may be empty after a pair of quotes; index 0 then reads the string's
        // ending null. A "#" starts a comment only at the start of the first word.
        if (w.empty() || w[0][0] == '#') continue;
        ScriptCommand c;
        c.line = number;
        const std::string& verb = w[0];
        const size_t n = w.size();
        using K = ScriptCommand::Kind;
        // Each branch tests the number of words along with the verb, so a known verb with too few
        // or too many words ends up at "not a script line".
        if (verb == "tap" && n == 2) {
            c.kind = K::Tap;
            c.name = w[1];
        } else if (verb == "hold" && n == 3) {
            c.kind = K::Hold;
            c.name = w[1];
            if (!Seconds(w[2], &c.seconds)) return bad("hold needs a number of seconds");
        } else if (verb == "press" && n == 2) {
            c.kind = K::Press;
            c.name = w[1];
        } else if (verb == "release" && n == 1) {
            c.kind = K::Release;
        } else if (verb == "swipe" && (n == 2 || n == 3)) {
            c.kind = K::Swipe;
            c.name = w[1];
            if (c.name != "left" && c.name != "right" && c.name != "up" && c.name != "down")
                return bad("swipe goes left, right, up or down");
            if (n == 3) c.element = w[2];
        } else if (verb == "wait" && n == 2) {
            c.kind = K::Wait;
            if (!Seconds(w[1], &c.seconds)) return bad("wait needs a number of seconds");
        } else if (verb == "waitfor" && (n == 3 || n == 4)) {
            c.kind = K::WaitFor;
            c.name = w[1];
            c.text = w[2];
            if (!IsState(c.text)) return bad("waitfor waits for visible, hidden, pressable or unpressable");
            c.seconds = kDefaultTimeout;
            if (n == 4 && !Seconds(w[3], &c.seconds)) return bad("the timeout is a number of seconds");
        } else if (verb == "expect" && n == 4 && w[2] == "text") {
            // The order of the "expect" branches matters. The forms with "text" and "balance" come
            // before the one for coins and gems, and plain states come last. An element named
            // coins can therefore have its text checked, but "expect coins visible" is read as a
            // balance check and rejected.
            c.kind = K::ExpectText;
            c.name = w[1];
            c.text = w[3];
        } else if (verb == "expect" && n == 4 && w[2] == "balance" && (w[3] == "coins" || w[3] == "gems")) {
            c.kind = K::ExpectBalanceText;
            c.name = w[1];
            // True stands for coins and false for gems, as in Note.
            c.on = w[3] == "coins";
        } else if (verb == "expect" && (n == 3 || n == 4) && (w[1] == "coins" || w[1] == "gems")) {
            c.kind = w[1] == "coins" ? K::ExpectCoins : K::ExpectGems;
            c.text = n == 4 ? w[2] : "=";
            // Hides the line counter of the same name inside this branch; `bad` captured the
            // counter and still reports the right line.
            std::string number = w[n - 1];
            // "+N": N more than when the balance was last noted.
            if (n == 3 && !number.empty() && number[0] == '+') {
                // "expect coins +50" is stored as the comparison "+" with the number 50, the same
                // as "expect coins + 50".
                c.text = "+";
                number.erase(0, 1);
            }
            if (c.text != "=" && c.text != ">" && c.text != "<" && c.text != "+") return bad("compare with =, > or <");
            if (!Whole(number, &c.number)) return bad("expect " + w[1] + " needs a whole number");
        } else if (verb == "note" && n == 2 && (w[1] == "coins" || w[1] == "gems")) {
            c.kind = K::Note;
            c.on = w[1] == "coins";
        } else if (verb == "expect" && n == 3 && IsState(w[2])) {
            c.kind = K::ExpectState;
            c.name = w[1];
            c.text = w[2];
        } else if (verb == "key" && n == 2) {
            c.kind = K::Key;
            c.name = w[1];
            Key key;
            // Only checks the name; Step looks it up again when the key is tapped.
            if (!KeyFromName(c.name, &key)) return bad("unknown key " + c.name);
        } else if (verb == "autoplay" && n == 2 && (w[1] == "on" || w[1] == "off")) {
            c.kind = K::Autoplay;
            c.on = w[1] == "on";
        } else if (verb == "screenshot" && n == 2) {
            c.kind = K::Screenshot;
            c.name = w[1];
        } else if (verb == "names" && n == 1) {
            c.kind = K::Names;
        } else if (verb == "rects" && (n == 1 || n == 2)) {
            // An optional label tells the screens apart in a walk's output.
            c.kind = K::Rects;
            if (n == 2) c.name = w[1];
        } else if (verb == "quit" && n == 1) {
            c.kind = K::Quit;
        } else if (verb == "clock" && n == 2) {
            // Daily timers count hours on the local clock; scripts move it on
            // instead of waiting.
            c.kind = K::Clock;
            // The plus sign is required and cut off before the number is read. `seconds` holds
            // hours for this command.
            if (w[1].empty() || w[1][0] != '+' || !Seconds(w[1].substr(1), &c.seconds) || c.seconds > 100000.0f)
                return bad("clock moves on by +HOURS");
        } else {
            return bad("not a script line");
        }
        out->push_back(std::move(c));
    }
    return true;
}

// Reports to both stderr and the log, then stops the script and asks for exit status 1. The finger
// is lifted so that no press is left held.
void ScriptDriver::Fail(const ScriptCommand& c, const std::string& expected, const std::string& saw) {
    std::fprintf(stderr, "gatebreak: script %s:%d: expected %s, saw %s\n", fileName.c_str(), c.line, expected.c_str(),
                 saw.c_str());
    std::fflush(stderr);
    Log::Error("Script line ", c.line, ": expected ", expected, ", saw ", saw);
    failed_ = true;
    done_ = true;
    if (finger) finger->SetFinger(point_, false);
    Engine::Get().RequestQuit(1);
}

// Finds the point to touch, and writes `center` only when the element exists and is visible. When
// it returns false the script has already failed, so callers return at once without putting the
// finger down.
bool ScriptDriver::ResolveShown(const ScriptCommand& c, const std::string& name, glm::vec2* center) {
    GameObject* object = UiName::Find(name);
    if (!object || !UiName::IsVisible(*object)) {
        Fail(c, name + " on screen", object ? "it hidden" : "no element of that name");
        return false;
    }
    *center = UiName::CanvasCenter(*object);
    return true;
}

void ScriptDriver::OnUpdate() {
    if (done_) return;
    // The bot plays whichever hero the running level spawned.
    if (AutoPlay* b = bot.Get()) b->hero = LevelFlow::Player();
    // Checks that follow one another all run in the same frame, against the same state of the
    // screens.
    while (index_ < commands.size()) {
        const ScriptCommand& c = commands[index_];
        const auto k = c.kind;
        if (!Step(c)) return;
        // A failing Step also returns true, so this test keeps the script from moving on to the
        // next line.
        if (failed_) return;
        // "quit" has already moved past the last line.
        if (index_ < commands.size()) ++index_;
        phase_ = 0;
        elapsed_ = 0.0f;
        // Lines that act on the finger or wait take frames; checks run on.
        using K = ScriptCommand::Kind;
        if (k == K::Tap || k == K::Hold || k == K::Press || k == K::Release || k == K::Swipe || k == K::Key ||
            k == K::Wait || k == K::WaitFor || k == K::Screenshot)
            return;
    }
    // Also reached on the first update of an empty script. When the last line takes frames, the
    // return above leaves this to the next update.
    done_ = true;
    Engine::Get().RequestQuit(0);
}

// Returns true when the command is finished or has failed, and false to be called again with it on
// the next update.
bool ScriptDriver::Step(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    // Unscaled, so waits and timeouts do not depend on the speed of game time.
    const float dt = Time::UnscaledDeltaTime();
    switch (c.kind) {
        // Takes three updates: finger down, finger up, and one more so the release can be handled
        // before the next line starts.
        case K::Tap:
            if (phase_ == 0) {
                if (!ResolveShown(c, c.name, &point_)) return true;
                finger->SetFinger(point_, true);
                phase_ = 1;
                return false;
            }
            if (phase_ == 1) {
                finger->SetFinger(point_, false);
                phase_ = 2;
                return false;
            }
            return true;
        case K::Hold:
        case K::Press:
            if (phase_ == 0) {
                if (!ResolveShown(c, c.name, &point_)) return true;
                finger->SetFinger(point_, true);
                phase_ = 1;
                return false;
            }
            // Ends with the finger still down; a later "release" lifts it at point_.
            if (c.kind == K::Press) return true;
            elapsed_ += dt;
            // The small allowance absorbs rounding in the summed frame times. Thirty frames meant
            // to make 0.5 s may add up to slightly less, and would otherwise cost one frame more.
            if (phase_ == 1 && elapsed_ + 1e-4f < c.seconds) return false;
            if (phase_ == 1) {
                finger->SetFinger(point_, false);
                phase_ = 2;
                return false;
            }
            return true;
        case K::Release:
            if (phase_ == 0) {
                finger->SetFinger(point_, false);
                phase_ = 1;
                return false;
            }
            return true;
        case K::Swipe: {
            if (phase_ == 0) {
                // Without a named element, the swipe is centred on the canvas.
                glm::vec2 center = WindowViewport::Main().canvasSize() * 0.5f;
                if (!c.element.empty() && !ResolveShown(c, c.element, &center)) return true;
                glm::vec2 dir{0.0f};
                if (c.name == "left") dir = {-1, 0};
                if (c.name == "right") dir = {1, 0};
                // Canvas y grows downwards, so up is negative.
                if (c.name == "up") dir = {0, -1};
                if (c.name == "down") dir = {0, 1};
                // The path is centred on the chosen point. A swipe left around x = 640 starts at
                // 800 and ends at 480.
                point_ = center - dir * (kSwipeLength / 2);
                swipeTo_ = center + dir * (kSwipeLength / 2);
                finger->SetFinger(point_, true);
                phase_ = 1;
                return false;
            }
            // Phases 1 to 10 place the finger at 0.1 to 1.0 of the way. point_ keeps the starting
            // point meanwhile, since moving it here would make the steps uneven.
            if (phase_ <= kSwipeFrames) {
                const float t = static_cast<float>(phase_) / kSwipeFrames;
                finger->SetFinger(point_ + (swipeTo_ - point_) * t, true);
                ++phase_;
                return false;
            }
            if (phase_ == kSwipeFrames + 1) {
                finger->SetFinger(swipeTo_, false);
                // Updated only once the drag is over, so a later release acts where the finger
                // ended.
                point_ = swipeTo_;
                ++phase_;
                return false;
            }
            return true;
        }
        case K::Wait:
            elapsed_ += dt;
            // Uses the same allowance as Hold. A wait of 0 is over at once but still takes up its
            // frame.
            return elapsed_ + 1e-4f >= c.seconds;
        case K::WaitFor: {
            // Tested before the time is counted, so a state reached in the very frame of the
            // timeout still passes.
            if (StateMatches(UiName::Find(c.name), c.text)) return true;
            elapsed_ += dt;
            if (elapsed_ > c.seconds) {
                Fail(c, c.name + " " + c.text + " within " + std::to_string(c.seconds) + " s",
                     std::string("it ") + UiName::StateOf(UiName::Find(c.name)));
                return true;
            }
            return false;
        }
        case K::ExpectText: {
            GameObject* object = UiName::Find(c.name);
            const std::string shown = object ? UiName::TextOf(*object) : std::string();
            // A missing element fails even when the expected text is empty or "*", which its empty
            // `shown` would otherwise match.
            if (!object)
                Fail(c, c.name + " text \"" + c.text + "\"", "no element of that name");
            else if (!TextMatches(shown, c.text))
                Fail(c, c.name + " text \"" + c.text + "\"", "\"" + shown + "\"");
            return true;
        }
        case K::ExpectState: {
            GameObject* object = UiName::Find(c.name);
            if (!StateMatches(object, c.text)) Fail(c, c.name + " " + c.text, object ? std::string(UiName::StateOf(object)) : "no element of that name");
            return true;
        }
        case K::ExpectCoins:
        case K::ExpectGems: {
            const bool coins = c.kind == K::ExpectCoins;
            const int have = DataControl::GetDataCoin(coins);
            const int noted = coins ? notedCoins_ : notedGems_;
            // "+" asks for an exact gain since the last note: with 200 noted, "+50" passes at 250
            // and fails at 251.
            const bool ok = c.text == ">"   ? have > c.number
                            : c.text == "<" ? have < c.number
                            : c.text == "+" ? have == noted + c.number
                                            : have == c.number;
            if (!ok) {
                const std::string want = c.text == "+" ? std::to_string(noted) + " + " + std::to_string(c.number)
                                                       : (c.text == "=" ? "" : c.text + " ") + std::to_string(c.number);
                Fail(c, std::string(coins ? "coins " : "gems ") + want, std::to_string(have));
            }
            return true;
        }
        case K::Note:
            (c.on ? notedCoins_ : notedGems_) = DataControl::GetDataCoin(c.on);
            return true;
        case K::ExpectBalanceText: {
            GameObject* object = UiName::Find(c.name);
            // Coins are compared in the home page's own format, gems as a plain number.
            const std::string want =
                c.on ? HomePage::FormatCoin(DataControl::GetDataCoin(true)) : std::to_string(DataControl::GetDataCoin(false));
            const std::string shown = object ? UiName::TextOf(*object) : std::string();
            if (shown != want) Fail(c, c.name + " text \"" + want + "\" (the balance)", "\"" + shown + "\"");
            return true;
        }
        case K::Key:
            if (phase_ == 0) {
                Key key = Key::Unknown;
                KeyFromName(c.name, &key);
                finger->TapKey(key);
                phase_ = 1;
                return false;
            }
            // Lets two more updates go by after the tap: the first finds phase 1 and raises it to
            // 2, the second finds 2 and finishes.
            return phase_++ >= 2;
        case K::Autoplay:
            if (AutoPlay* b = bot.Get()) b->gameObject().SetActive(c.on);
            return true;
        case K::Screenshot:
            // Skipping counts as success, so the same script can run with and without a window.
            if (!canScreenshot) {
                Log::Info("Script: screenshot ", c.name, " skipped (no window)");
                return true;
            }
            if (!Screenshot::Save(c.name)) Fail(c, "a screenshot written to " + c.name, "the write failing");
            return true;
        case K::Names: {
            // The set sorts the paths and drops repeated ones, so elements that share a path give
            // one line.
            std::set<std::string> names;
            for (UiName* n : UiName::All())
                if (UiName::IsPressable(n->gameObject())) names.insert(n->path);
            for (const std::string& n : names) std::printf("%s\n", n.c_str());
            std::fflush(stdout);
            return true;
        }
        case K::Rects:
            for (const std::string& line : UiRects::Lines(c.name)) std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            return true;
        case K::Quit:
            // Puts the index past the last line, which ends the loop in OnUpdate and quits with 0
            // in the same update.
            index_ = commands.size();
            return true;
        case K::Clock:
            // Turns hours into whole seconds: "+1.5" moves the clock on by 5400 s.
            Clock::Get().Advance(std::chrono::seconds(std::llround(double(c.seconds) * 3600.0)));
            Log::Info("Script: the clock moves on ", c.seconds, " h to ", Clock::FormatDate(Clock::Get().Now()));
            return true;
    }
    return true;
}

}  // namespace gb
