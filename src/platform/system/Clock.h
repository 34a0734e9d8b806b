// The local wall clock as a service. Daily timers (gift, quests, free coins)
// read it through here so tests can freeze it and move it on.
//
// Dates are stored as local time in the game's own pattern,
// "yyyy##MM##dd HH*mm*ss", e.g. "2024##05##07 09*03*01".
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace gb {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// Starts on real time.
    Clock();
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    /// The most recently constructed live clock; without one, a process-wide
    /// real-time clock (and an error line once).
    static Clock& Get();
    static bool Exists() { return current_ != nullptr; }

    /// The real time, or the fixed time when one is set.
    TimePoint Now() const;
    /// Freezes the clock at `t` (tests).
    void SetNow(TimePoint t);
    /// Lets the clock run on from `t` at the real pace (--now).
    void StartAt(TimePoint t);
    /// Moves the clock on by `s`, fixed or running.
    void Advance(std::chrono::seconds s);
    /// Back to the real time.
    void UseRealTime();
    bool isFixed() const { return fixed_.has_value(); }

    /// Local time of `t` as "yyyy##MM##dd HH*mm*ss"; fractions of a second are dropped.
    static std::string FormatDate(TimePoint t);
    /// Exact parse of that pattern in local time: every digit present, the
    /// separators as written, a real calendar date and time of day, nothing
    /// before or after. nullopt for anything else.
    static std::optional<TimePoint> ParseDate(const std::string& text);
    /// The local time with these fields (month 1-12, day 1-31), as mktime
    /// reads them (tests).
    static TimePoint MakeLocal(int year, int month, int day, int hour, int minute, int second);

private:
    std::optional<TimePoint> fixed_;
    /// How far a running clock is ahead of the real time.
    std::chrono::system_clock::duration offset_{0};
    Clock* previous_ = nullptr;
    static inline Clock* current_ = nullptr;
};

}  // namespace gb
