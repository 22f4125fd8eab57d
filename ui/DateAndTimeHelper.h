#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A wall-clock moment in local time, counted in ticks of 100 nanoseconds from 0001-01-01 00:00,
// the form the game's stored dates and tick values use. Tick 0 is the zero date (no date).
struct DateTime {
    std::int64_t ticks = 0;

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static DateTime FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    bool IsZero() const { return ticks == 0; }
    DateTime AddSeconds(double seconds) const {
        return {ticks + static_cast<std::int64_t>(seconds * static_cast<double>(TicksPerSecond))};
    }
    auto operator<=>(const DateTime&) const = default;
};

// Dates, countdown texts and the clock the game reads (replaceable in tests).
class DateAndTimeHelper {
public:
    // "00:00" for 0; mm:ss up to an hour (3600 gives "60:00"); hh:mm:ss above it.
    static std::string SecondsToMinutesString(std::int64_t seconds);
    // "1 hrs2 min5 sec", "1 min", "0 sec"; the hours only above an hour.
    static std::string GetSecondInFullTimeString(std::int64_t seconds);

    static std::int64_t GetCurrentEpochTime();
    static std::int64_t GetRemainingTime(std::int64_t expireEpochSeconds);
    // |epochSeconds| - offSecond is not later than now.
    static bool UnixTimeExpired(std::int64_t epochSeconds, std::int64_t offSecond);
    // ticks - offSecond seconds is earlier than now.
    static bool TickTimeExpired(std::int64_t ticks, std::int64_t offSecond);
    static std::int64_t GetSecondInTick(std::int64_t seconds) { return seconds * DateTime::TicksPerSecond; }
    // Whole seconds of a tick count, kept 64-bit: present-day tick counts do not fit 32 bits.
    static std::int64_t GetTickInSecond(std::int64_t ticks) { return ticks / DateTime::TicksPerSecond; }
    static std::int64_t GetCurrentTimeInTick() { return Now().ticks; }
    static std::int64_t AddToCurrentTickTime(double seconds) { return Now().AddSeconds(seconds).ticks; }
    // The next local midnight in ticks, rolling over months and years properly.
    static std::int64_t GetMidnightTimeInTick();
    static std::int64_t GetMidnightTimeInTick(DateTime now);
    static std::int64_t GetTodayRemainingTimeTillMidnight();

    // The zero date for an empty or unreadable text (the latter logged).
    static DateTime ConvertToDateTime(std::string_view text);
    static DateTime ToDate(std::string_view text) { return ConvertToDateTime(text); }

    // Local now, and texts of the form "2026-12-23 08:54:06" (a 'T' also separates date and time).
    static DateTime Now();
    static std::string ToText(DateTime date);
    static std::optional<DateTime> ParseDateTime(std::string_view text);

    // Tests move the wall clock by hand; an empty function goes back to the system clock.
    static void SetClockForTests(std::function<std::chrono::system_clock::time_point()> clock);
    static std::chrono::system_clock::time_point SystemNow();
};
