// Drives the game from a UI script, one line at a time, the way a finger
// would: taps and holds go through the real pointer path at the named
// element's place on screen, so a hidden or covered button is not reached.
//
//     tap home.btnModeLevel
//     waitfor selectLevel.level.1-1 visible
//     expect selectLevel.btnPre hidden
//     hold selectHero.skill1 0.5
//     swipe left selectHero.list
//     expect coins > 1000
//     expect home.coin.txt balance coins
//
// Times are real seconds (menus run in real time). The first failed line
// prints its number, what it expected and what it saw, and ends the run
// with status 1.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class AutoPlay;
class InputBackendScripted;

struct ScriptCommand {
    enum class Kind {
        Tap, Hold, Press, Release, Swipe, Wait, WaitFor, ExpectText, ExpectState, ExpectCoins, ExpectGems,
        ExpectBalanceText, Key,
        Autoplay, Screenshot, Names, Rects, Quit, Clock, Note
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string name;     ///< element, key name, file, or swipe direction
    std::string text;     ///< expected text or state
    std::string element;  ///< swipe: the element to swipe across (optional)
    float seconds = 0.0f;
    int number = 0;
    bool on = false;
};

class ScriptDriver : public Behaviour {
public:
    /// Seconds `waitfor` waits when the line gives no timeout.
    static constexpr float kDefaultTimeout = 10.0f;

    /// Reads a script. On a bad line returns false with "LINE: reason".
    static bool Parse(const std::string& text, std::vector<ScriptCommand>* out, std::string* error);

    std::vector<ScriptCommand> commands;
    std::string fileName;
    InputBackendScripted* finger = nullptr;
    /// Whether screenshots can be taken (a window exists).
    bool canScreenshot = false;
    /// The bot the script switches on and off; made by the game mode.
    Handle<AutoPlay> bot;

    bool failed() const { return failed_; }
    bool finished() const { return done_; }

protected:
    void OnUpdate() override;

private:
    /// Runs the current line one frame; true when it is over.
    bool Step(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& expected, const std::string& saw);
    bool ResolveShown(const ScriptCommand& c, const std::string& name, glm::vec2* center);

    int notedCoins_ = 0, notedGems_ = 0;
    size_t index_ = 0;
    int phase_ = 0;
    float elapsed_ = 0.0f;
    glm::vec2 point_{0.0f};
    glm::vec2 swipeTo_{0.0f};
    bool failed_ = false;
    bool done_ = false;
};

}  // namespace gb
