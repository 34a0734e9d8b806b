#include "platform/system/Clock.h"

#include <cstdio>
#include <ctime>

#include "platform/system/Log.h"

namespace gb {

namespace {

// "yyyy##MM##dd HH*mm*ss"
constexpr std::size_t kDateLength = 21;

/// The years a stored date may name: spans between any two of them fit the clock.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2199;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

/// Reads `count` ASCII digits at `pos`; false if any is not a digit. Locale
/// independent on purpose: isdigit would follow the C locale.
bool ReadDigits(const std::string& text, std::size_t pos, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

std::optional<Clock::TimePoint> FromLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;  // let the time zone rules decide
    // mktime may legitimately return -1 (one second before the epoch in UTC);
    // a failed call leaves tm_wday alone, a successful one sets it.
    fields.tm_wday = -1;
    const std::time_t seconds = std::mktime(&fields);
    if (fields.tm_wday == -1) return std::nullopt;
    // The clock counts in units so fine that it spans only a few centuries
    // around 1970; a date past them would overflow.
    using Seconds = std::chrono::seconds;
    constexpr auto kLimit =
        std::chrono::duration_cast<Seconds>(Clock::TimePoint::duration::max()).count() / 2;
    // As a long long: where time_t has 32 bits (the browser build) no date
    // reaches the limit.
    const long long wide = seconds;
    if (wide > kLimit || wide < -kLimit) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace

Clock::Clock() {
    previous_ = current_;
    current_ = this;
}

Clock::~Clock() {
    if (current_ == this) current_ = previous_;
}

Clock& Clock::Get() {
    if (current_) return *current_;
    static Clock* fallback = [] {
        Log::Error("Clock: used before one was created; using the real time");
        auto* clock = new Clock();  // lives for the process; never the "current" one
        current_ = clock->previous_;
        return clock;
    }();
    return *fallback;
}

Clock::TimePoint Clock::Now() const { return fixed_ ? *fixed_ : std::chrono::system_clock::now() + offset_; }

void Clock::SetNow(TimePoint t) { fixed_ = t; }

void Clock::StartAt(TimePoint t) {
    fixed_.reset();
    offset_ = t - std::chrono::system_clock::now();
}

void Clock::Advance(std::chrono::seconds s) {
    if (fixed_) *fixed_ += s;
    else offset_ += s;
}

void Clock::UseRealTime() {
    fixed_.reset();
    offset_ = {};
}

std::string Clock::FormatDate(TimePoint t) {
    // floor, not to_time_t: a time just before the epoch must not round up a second.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count();
    const std::time_t value = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&value, &local)) {
        Log::Warning("Clock: cannot express ", seconds, " s since the epoch as a local date");
        return "0000##01##01 00*00*00";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%04d##%02d##%02d %02d*%02d*%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::optional<Clock::TimePoint> Clock::ParseDate(const std::string& text) {
    if (text.size() != kDateLength) return std::nullopt;
    if (text.compare(4, 2, "##") != 0 || text.compare(8, 2, "##") != 0 || text[12] != ' ' || text[15] != '*' ||
        text[18] != '*') {
        return std::nullopt;
    }
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 6, 2, month) || !ReadDigits(text, 10, 2, day) ||
        !ReadDigits(text, 13, 2, hour) || !ReadDigits(text, 16, 2, minute) || !ReadDigits(text, 19, 2, second)) {
        return std::nullopt;
    }
    // Out-of-range fields would be silently normalised by mktime ("13" months
    // becoming next January), which is not an exact parse.
    // Stored dates are of this game's lifetime; far ones (year 1013) would
    // overflow the clock or a span measured from them.
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59) {
        return std::nullopt;
    }
    return FromLocal(year, month, day, hour, minute, second);
}

Clock::TimePoint Clock::MakeLocal(int year, int month, int day, int hour, int minute, int second) {
    if (auto t = FromLocal(year, month, day, hour, minute, second)) return *t;
    Log::Warning("Clock: no local time ", year, "-", month, "-", day, " ", hour, ":", minute, ":", second,
                 "; using the epoch");
    return TimePoint{};
}

}  // namespace gb
