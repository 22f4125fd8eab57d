/*
 * Turns wall-clock moments into DateTime tick counts and back, formats and reads them as text, and
 * answers expiry and midnight questions. Every reading of the clock goes through SystemNow, so one
 * replaced hook shifts all the results together. The epoch functions count UTC seconds, while Now
 * and the tick functions built on it count local time, so the two kinds of value must not be
 * mixed.
 */
#include "ui/DateAndTimeHelper.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "ui/PrintLog.h"

using namespace std::chrono;

namespace {
using TickDuration = duration<std::int64_t, std::ratio<1, DateTime::TicksPerSecond>>;

constexpr local_days Origin() {
    return local_days{year{1} / January / 1};
}

// A function-local static is built on first use, so the hook is ready even for a caller running
// during static initialisation.
std::function<system_clock::time_point()>& ClockHook() {
    static std::function<system_clock::time_point()> hook;
    return hook;
}

// Seconds the local zone is ahead of UTC at that moment.
seconds LocalOffset(system_clock::time_point at) {
    // The offset is looked up for this very moment, so daylight saving time counts when it is in
    // force then.
    const std::time_t t = system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    return seconds{local.tm_gmtoff};
}

DateTime FromLocalTime(local_time<TickDuration> at) {
    return {(at - Origin()).count()};
}
local_time<TickDuration> ToLocalTime(DateTime date) {
    return Origin() + TickDuration{date.ticks};
}

std::string TwoDigits(std::int64_t value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

// Does no range check: hours, minutes and seconds are simply added to the date, so 24 hours would
// land on the next day. ParseDateTime checks its fields before calling this.
DateTime DateTime::FromLocal(int y, int mo, int d, int h, int mi, int s) {
    const local_days date{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}};
    return FromLocalTime(local_time<TickDuration>{date} + hours{h} + minutes{mi} + seconds{s});
}

std::string DateAndTimeHelper::SecondsToMinutesString(std::int64_t s) {
    if (s <= 0) return "00:00";
    if (s <= 3600) return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
    return TwoDigits(s / 3600) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
}

std::string DateAndTimeHelper::GetSecondInFullTimeString(std::int64_t s) {
    if (s <= 0) return "0 sec";
    std::string out;
    // Without an hours part the minutes carry the whole hour, so 3600 reads "60 min", not nothing.
    const std::int64_t minutes = s > 3600 ? s / 60 % 60 : s / 60;
    // The parts are joined without spaces and zero parts are left out: 7200 has 120 % 60 = 0
    // minutes and reads "2 hrs".
    if (s > 3600) out += std::to_string(s / 3600) + " hrs";
    if (minutes >= 1) out += std::to_string(minutes) + " min";
    if (s % 60 > 0) out += std::to_string(s % 60) + " sec";
    return out;
}

std::int64_t DateAndTimeHelper::GetCurrentEpochTime() {
    return duration_cast<seconds>(SystemNow().time_since_epoch()).count();
}

std::int64_t DateAndTimeHelper::GetRemainingTime(std::int64_t expire) {
    return expire - GetCurrentEpochTime();
}

bool DateAndTimeHelper::UnixTimeExpired(std::int64_t epochSeconds, std::int64_t offSecond) {
    // The sign of the stored time is ignored, and the offset brings the expiry forward: 1000 with
    // an offset of 60 counts as expired from 940 on.
    return std::llabs(epochSeconds) - offSecond <= GetCurrentEpochTime();
}

bool DateAndTimeHelper::TickTimeExpired(std::int64_t ticks, std::int64_t offSecond) {
    // Unlike UnixTimeExpired, this compares local ticks, and a moment exactly equal to now is not
    // yet expired.
    return ticks - GetSecondInTick(offSecond) < GetCurrentTimeInTick();
}

std::int64_t DateAndTimeHelper::GetMidnightTimeInTick() {
    return GetMidnightTimeInTick(Now());
}

std::int64_t DateAndTimeHelper::GetMidnightTimeInTick(DateTime now) {
    // Calendar arithmetic on whole days: the day after the 31st of January is the 1st of February.
    const local_days today = floor<days>(ToLocalTime(now));
    // Exactly at midnight this gives the following midnight, a full day ahead, so the remaining
    // time is never zero.
    return FromLocalTime(local_time<TickDuration>{today + days{1}}).ticks;
}

std::int64_t DateAndTimeHelper::GetTodayRemainingTimeTillMidnight() {
    // The clock is read once for both terms, so midnight passing between two readings cannot
    // distort the difference.
    const DateTime now = Now();
    return GetMidnightTimeInTick(now) - now.ticks;
}

DateTime DateAndTimeHelper::ConvertToDateTime(std::string_view text) {
    if (text.empty()) return DateTime{};
    if (auto date = ParseDateTime(text)) return *date;
    PrintLog::Warning("Could not read the date " + std::string(text));
    return DateTime{};
}

DateTime DateAndTimeHelper::Now() {
    const system_clock::time_point now = SystemNow();
    const auto local = local_time<TickDuration>{duration_cast<TickDuration>(now.time_since_epoch())} +
                       duration_cast<TickDuration>(LocalOffset(now));
    return FromLocalTime(local);
}

std::string DateAndTimeHelper::ToText(DateTime date) {
    const auto local = ToLocalTime(date);
    // Rounding down rather than towards zero keeps the time of day non-negative for dates before
    // 1970, which chrono counts as negative.
    const local_days day0 = floor<days>(local);
    const year_month_day ymd{day0};
    const hh_mm_ss<TickDuration> time{local - day0};
    char buffer[40];
    // Fractions of a second are dropped, so a date read back from its text can be up to a second
    // earlier.
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

std::optional<DateTime> DateAndTimeHelper::ParseDateTime(std::string_view text) {
    std::string copy(text);
    for (char& c : copy)
        if (c == 'T') c = ' ';
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    // %n is not counted in the result, so six fields is a full match. It stores the characters
    // consumed, and comparing that with the length rejects trailing text: "2026-12-23 08:54:06.5"
    // stops at 19 of 21.
    const int fields = std::sscanf(copy.c_str(), "%d-%d-%d %d:%d:%d%n", &y, &mo, &d, &h, &mi, &s, &used);
    if (fields < 6 || static_cast<std::size_t>(used) != copy.size()) return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (y < 1 || y > 9999 || !ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    return DateTime::FromLocal(y, mo, d, h, mi, s);
}

void DateAndTimeHelper::SetClockForTests(std::function<system_clock::time_point()> clock) {
    ClockHook() = std::move(clock);
}

system_clock::time_point DateAndTimeHelper::SystemNow() {
    return ClockHook() ? ClockHook()() : system_clock::now();
}
