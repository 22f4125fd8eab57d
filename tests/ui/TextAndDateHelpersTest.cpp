/*
 * Pins the exact output of the static helpers for numbers, dates, colour tags, URLs, log lines and
 * percentages. Most tests compare literal inputs with literal results, and the tables stream the
 * input into the failure message so that a broken row names itself. The clock set through
 * SetClockForTests and the stop switch of PrintLog are reached by static calls and outlive a test
 * body, so the tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "ui/AppendToString.h"
#include "ui/ConversionFromString.h"
#include "ui/DateAndTimeHelper.h"
#include "ui/NumberFormatter.h"
#include "ui/PrintLog.h"
#include "ui/ProgressIndicator.h"

namespace {

TEST(NumberFormatterTest, ShortFormCutsTheFractionAndPicksTheSuffixByMagnitude) {
    struct Case {
        std::int64_t n;
        const char* text;
    };
    // Digits are cut, not rounded: 12345 is 12.345K and reads "12.34K", and 99999 stays at
    // "99.99K" instead of becoming "100K". Below 100 units two decimals are kept, from 100 on only
    // one, and trailing zeros go, so 2500000 reads "2.5M". Suffixes start at 10000; 9999 is still
    // written out.
    const Case cases[] = {{0, "0"},
                          {9999, "9999"},
                          {-9999, "-9999"},
                          {10000, "10K"},
                          {12345, "12.34K"},
                          {-15000, "-15K"},
                          {99999, "99.99K"},
                          {150000, "150K"},
                          {123456, "123.4K"},
                          {999999, "999.9K"},
                          {1000000, "1M"},
                          {2500000, "2.5M"},
                          {1234567, "1.23M"},
                          {123456789, "123.4M"},
                          {1000000000, "1B"},
                          {12345678901, "12.34B"},
                          {123456789012, "123.4B"}};
    for (const Case& c : cases) EXPECT_EQ(NumberFormatter::FormatNumberToMillion(c.n), c.text) << c.n;
}

TEST(NumberFormatterTest, AddCommaGroupsThousands) {
    EXPECT_EQ(NumberFormatter::AddComma(0), "0");
    EXPECT_EQ(NumberFormatter::AddComma(999), "999");
    EXPECT_EQ(NumberFormatter::AddComma(1234567), "1,234,567");
    EXPECT_EQ(NumberFormatter::AddComma(-1000), "-1,000");
    // INT64_MIN has no positive counterpart in 64 bits, so grouping that simply negates its input
    // first would overflow on this value.
    EXPECT_EQ(NumberFormatter::AddComma(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST(DateAndTimeHelperTest, CountdownTexts) {
    struct Case {
        std::int64_t s;
        const char* clock;
        const char* words;
    };
    // 3600 still reads as 60 minutes in both texts, while 3661 has an hours part. Hours do not
    // roll over into days: 90000 is 25 * 3600 and reads "25:00:00". The word form leaves out parts
    // that are zero, except that a plain 0 gives "0 sec", and puts no space between parts.
    const Case cases[] = {{0, "00:00", "0 sec"},
                          {59, "00:59", "59 sec"},
                          {60, "01:00", "1 min"},
                          {61, "01:01", "1 min1 sec"},
                          {3600, "60:00", "60 min"},
                          {3661, "01:01:01", "1 hrs1 min1 sec"},
                          {3725, "01:02:05", "1 hrs2 min5 sec"},
                          {7200 + 5, "02:00:05", "2 hrs5 sec"},
                          {90000, "25:00:00", "25 hrs"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DateAndTimeHelper::SecondsToMinutesString(c.s), c.clock) << c.s;
        EXPECT_EQ(DateAndTimeHelper::GetSecondInFullTimeString(c.s), c.words) << c.s;
    }
}

TEST(DateAndTimeHelperTest, MidnightAfterTheLastDayOfAMonthIsTheFirstOfTheNext) {
    struct Case {
        DateTime now, midnight;
    };
    // The rows cover a month's end, a year's end, the leap day of 2028, and a time that is itself
    // midnight, which must give the next day's midnight and not its own.
    const Case cases[] = {
        {DateTime::FromLocal(2026, 1, 31, 23, 0, 0), DateTime::FromLocal(2026, 2, 1)},
        {DateTime::FromLocal(2026, 12, 31, 0, 0, 1), DateTime::FromLocal(2027, 1, 1)},
        {DateTime::FromLocal(2028, 2, 28, 12, 0, 0), DateTime::FromLocal(2028, 2, 29)},
        {DateTime::FromLocal(2026, 6, 15, 0, 0, 0), DateTime::FromLocal(2026, 6, 16)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateAndTimeHelper::GetMidnightTimeInTick(c.now), c.midnight.ticks)
            << DateAndTimeHelper::ToText(c.now);
}

TEST(DateAndTimeHelperTest, TicksStaySixtyFourBitAndTextsRoundTrip) {
    const DateTime date = DateTime::FromLocal(2026, 12, 23, 8, 54, 6);
    // Today's tick count is far beyond 32 bits; its seconds are too.
    EXPECT_EQ(DateAndTimeHelper::GetTickInSecond(date.ticks), date.ticks / 10'000'000);
    EXPECT_GT(DateAndTimeHelper::GetTickInSecond(date.ticks), std::int64_t{1} << 32);
    EXPECT_EQ(DateAndTimeHelper::GetSecondInTick(63), 630'000'000);

    EXPECT_EQ(DateAndTimeHelper::ToText(date), "2026-12-23 08:54:06");
    EXPECT_EQ(DateAndTimeHelper::ParseDateTime("2026-12-23 08:54:06"), date);
    EXPECT_EQ(DateAndTimeHelper::ParseDateTime("2026-12-23T08:54:06"), date);
    // The parser has to check ranges (30 February, hour 25) and use up the whole text: the last
    // row is a valid date with one character too many.
    for (const char* bad :
         {"", "yesterday", "2026-02-30 00:00:00", "2026-12-23 25:00:00", "2026-12-23 08:54:06x"})
        EXPECT_FALSE(DateAndTimeHelper::ParseDateTime(bad)) << bad;
    // ConvertToDateTime gives the zero date for unreadable text, where ParseDateTime gives a
    // result that tests false.
    EXPECT_TRUE(DateAndTimeHelper::ConvertToDateTime("not a date").IsZero());
}

TEST(DateAndTimeHelperTest, ExpiryChecksReadTheClock) {
    using namespace std::chrono;
    // The clock is frozen at one instant, so the expectations below can be exact instead of
    // allowing for time that passes during the test.
    const system_clock::time_point now = system_clock::time_point{seconds{1'800'000'000}};
    DateAndTimeHelper::SetClockForTests([now] { return now; });
    EXPECT_EQ(DateAndTimeHelper::GetCurrentEpochTime(), 1'800'000'000);
    EXPECT_EQ(DateAndTimeHelper::GetRemainingTime(1'800'000'060), 60);
    EXPECT_TRUE(DateAndTimeHelper::UnixTimeExpired(1'800'000'000, 0));
    EXPECT_TRUE(DateAndTimeHelper::UnixTimeExpired(-1'800'000'010, 10));
    // The second argument is a margin in seconds: an end 11 s ahead lies outside a margin of 10
    // and has not expired.
    EXPECT_FALSE(DateAndTimeHelper::UnixTimeExpired(1'800'000'011, 10));
    const std::int64_t nowTicks = DateAndTimeHelper::GetCurrentTimeInTick();
    // Here the end is 9 s ahead, inside the margin of 10, so it already counts as expired.
    EXPECT_TRUE(DateAndTimeHelper::TickTimeExpired(nowTicks + 9 * DateTime::TicksPerSecond, 10));
    // The two checks differ at the boundary: with no margin, an end equal to the current time is
    // expired for UnixTimeExpired above but not for TickTimeExpired.
    EXPECT_FALSE(DateAndTimeHelper::TickTimeExpired(nowTicks, 0));
    EXPECT_EQ(DateAndTimeHelper::AddToCurrentTickTime(2), nowTicks + 2 * DateTime::TicksPerSecond);
    // Zero is ruled out and a full day allowed, in line with GetMidnightTimeInTick, which at
    // exactly midnight gives the next one.
    EXPECT_GT(DateAndTimeHelper::GetTodayRemainingTimeTillMidnight(), 0);
    EXPECT_LE(DateAndTimeHelper::GetTodayRemainingTimeTillMidnight(), 86400 * DateTime::TicksPerSecond);
    // Takes the frozen clock out again for later tests in this process. The checks above are
    // EXPECTs, which do not leave the test on failure, so this line is still reached.
    DateAndTimeHelper::SetClockForTests({});
}

TEST(ConversionFromStringTest, ColourTagsNumbersAndIdentifiers) {
    EXPECT_EQ(ConversionFromString::ColorIt("x", ColorType::Red), "<Color=Red>x</Color>");
    EXPECT_EQ(ConversionFromString::ColorIt("sky", ColorType::Lightblue), "<Color=Lightblue>sky</Color>");

    EngineLog::SetEchoToStderr(false);
    EXPECT_EQ(ConversionFromString::ToInt(""), 0);
    EXPECT_EQ(ConversionFromString::ToInt("42"), 42);
    EXPECT_EQ(ConversionFromString::ToInt("-7"), -7);
    // A number followed by other text is not read up to the bad character, and 99999999999 does
    // not fit a 32-bit int. All of them give 0, so a caller cannot tell bad input from a real "0".
    for (const char* bad : {"4x", "x", "99999999999"}) EXPECT_EQ(ConversionFromString::ToInt(bad), 0) << bad;

    // The first 32 characters are split 8-4-4-4-12 and the rest, here "XYZ", is dropped. Text that
    // is too short gives an empty result instead.
    EXPECT_EQ(ConversionFromString::ToUUID("0123456789abcdef0123456789abcdefXYZ"),
              "01234567-89ab-cdef-0123-456789abcdef");
    EXPECT_FALSE(ConversionFromString::ToUUID("short"));
    EXPECT_TRUE(ConversionFromString::ToDate("").IsZero());
    EXPECT_EQ(ConversionFromString::ToDate("2026-01-02 03:04:05"), DateTime::FromLocal(2026, 1, 2, 3, 4, 5));
}

TEST(AppendToStringTest, UrlParametersAndExtensions) {
    // The name is repeated for each value, the first joined with "?" and the others with "&". An
    // empty list adds nothing, not even the "?".
    EXPECT_EQ(AppendToString::AddUrlParam("https://a.b/c", "id", {"1", "2", "3"}),
              "https://a.b/c?id=1&id=2&id=3");
    EXPECT_EQ(AppendToString::AddUrlParam("https://a.b/c", "id", {}), "https://a.b/c");
    // The cut is at the first dot, not the last, so both extensions go.
    EXPECT_EQ(AppendToString::RemoveExtension("cards.tar.gz"), "cards");
    EXPECT_EQ(AppendToString::RemoveExtension("readme"), "readme");
}

TEST(PrintLogTest, LevelsCarryColourTagsAndStopLogSilencesAllButTestUrls) {
    EngineLog::SetEchoToStderr(false);
    std::vector<std::string> lines;
    // lines is declared before sub and so is destroyed after it; the callback holds a reference to
    // lines.
    auto sub = PrintLog::OnLogMessage.Subscribe([&](const std::string& line) { lines.push_back(line); });
    PrintLog::Log("plain");
    PrintLog::Warning("careful");
    PrintLog::Error("broken");
    // From here to StartLog even errors are dropped, and only the test URL gets through. Without
    // StartLog the later tests would run with the log stopped.
    PrintLog::StopLog();
    PrintLog::Log("hidden");
    PrintLog::Error("hidden");
    PrintLog::TestUrlIs("https://example.test");
    PrintLog::StartLog();
    EXPECT_EQ(lines, (std::vector<std::string>{"plain", "<Color=Orange>careful</Color>",
                                               "<Color=Red>broken</Color>", "https://example.test"}));
}

TEST(ProgressIndicatorTest, PercentTexts) {
    EXPECT_EQ(ProgressIndicator::PercentText(0), "0%");
    EXPECT_EQ(ProgressIndicator::PercentText(0.5f), "50%");
    // One decimal is shown only when there is something to show: a third gives "33.3%", a half
    // plain "50%".
    EXPECT_EQ(ProgressIndicator::PercentText(1.0f / 3), "33.3%");
    EXPECT_EQ(ProgressIndicator::PercentText(0.005f), "0.5%");
    EXPECT_EQ(ProgressIndicator::PercentText(1), "100%");
}

}  // namespace
