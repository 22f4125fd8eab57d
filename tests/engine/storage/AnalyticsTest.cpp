/*
 * Writes events through the analytics log and reads the file back to check its text, line by line.
 * The data folder and the on/off switch are shared by the whole process, so each test first points
 * the folder at a temporary place of its own. The lines are read as soon as LogEvent returns, so
 * an event must have reached the file by then, even though the file stays open between events.
 */
#include "engine/storage/Analytics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

// A line that is not valid JSON makes parse throw, which fails the test; a file that cannot be
// opened gives an empty list.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

TEST(AnalyticsTest, EventsAreAppendedAsOneJsonLineEach) {
    TempFolder folder;
    DataFolder::SetPath(folder / "data");
    ASSERT_TRUE(Analytics::LogEvent("rummy_played", {{"total_played", 12}}));
    // The newline must be written as an escape, or the event would break into two lines; \xff is
    // not valid UTF-8 and comes back as the replacement character, ef bf bd.
    ASSERT_TRUE(Analytics::LogEvent("odd", {{"text", "two\nlines \"quoted\" \xff"}, {"rate", 0.5}}));
    ASSERT_TRUE(Analytics::LogEvent("bare"));

    EXPECT_EQ(Analytics::FilePath(), folder / "data" / "analytics.jsonl");
    const auto lines = ReadLines(Analytics::FilePath());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "rummy_played");
    EXPECT_EQ(lines[0]["params"].dump(), R"({"total_played":12})");
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), 20u);  // 2026-01-31T12:00:00Z
    EXPECT_EQ(lines[1]["params"]["text"], "two\nlines \"quoted\" \xef\xbf\xbd");
    // The keys stay in the order they were given: text comes before rate, although sorting would
    // swap them.
    EXPECT_EQ(lines[1]["params"].dump(), R"({"text":"two\nlines \"quoted\" �","rate":0.5})");
    EXPECT_EQ(lines[2]["params"], Json::object());
}

// Every line is the JSON library's compact text of its event, whichever way it was written.
TEST(AnalyticsTest, EachLineIsTheLibrarysTextOfItsEvent) {
    TempFolder folder;
    DataFolder::SetPath(folder.Path());
    // The rows cover both ends of the integer range, a repeated key, names and keys that need
    // escaping, and values that are not integers.
    const std::vector<std::pair<std::string, Analytics::Params>> events = {
        {"bare", {}},
        {"rummy_played", {{"total_played", 12}}},
        {"edges", {{"low", std::numeric_limits<std::int64_t>::min()}, {"high", std::numeric_limits<std::uint64_t>::max()}, {"zero", 0}}},
        {"twice", {{"a", 1}, {"b", 2}, {"a", 3}}},
        {"quoted \"name\"", {{"n", 1}}},
        {"odd key", {{"ke\\y\n", 1}}},
        {"values", {{"text", "t\xff"}, {"rate", 0.5}, {"on", true}, {"list", Json::array({1, 2})}}},
    };
    for (const auto& [name, params] : events) ASSERT_TRUE(Analytics::LogEvent(name, params)) << name;
    std::ifstream in(Analytics::FilePath());
    std::size_t count = 0;
    for (std::string line; std::getline(in, line); ++count) {
        // Stops before events[count] could be read past its end if the file had too many lines.
        ASSERT_LT(count, events.size());
        const Json parsed = Json::parse(line);
        // Parsing and writing again must give the same bytes, so stray spaces, different escapes
        // or a key written twice would show up.
        EXPECT_EQ(line, parsed.dump(-1, ' ', false, Json::error_handler_t::replace)) << events[count].first;
        EXPECT_EQ(parsed["name"], events[count].first);
        Json params = Json::object();
        // A repeated key keeps its first place but takes the last value: a 1, b 2, a 3 becomes
        // {"a":3,"b":2}.
        for (const auto& [key, value] : events[count].second) params[key] = value;
        // The expected values still hold the invalid byte, on which a plain dump() would throw;
        // the replace handler turns it into the replacement character.
        EXPECT_EQ(parsed["params"].dump(-1, ' ', false, Json::error_handler_t::replace),
                  params.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    EXPECT_EQ(count, events.size());
}

// The file is kept open between lines: a file deleted meanwhile is made anew, and a new data
// folder gets the next line.
TEST(AnalyticsTest, LinesFollowTheFileWhenItIsDeletedOrTheFolderMoves) {
    TempFolder folder;
    DataFolder::SetPath(folder / "one");
    ASSERT_TRUE(Analytics::LogEvent("first"));
    // On POSIX systems an open handle goes on writing to a deleted file without an error, so
    // success alone proves nothing; the file is read again below.
    std::filesystem::remove(Analytics::FilePath());
    ASSERT_TRUE(Analytics::LogEvent("second"));
    auto lines = ReadLines(Analytics::FilePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "second");

    DataFolder::SetPath(folder / "two");
    ASSERT_TRUE(Analytics::LogEvent("third"));
    // The old folder keeps its single line, so the third event went to the new place only.
    EXPECT_EQ(ReadLines(folder / "one" / "analytics.jsonl").size(), 1u);
    lines = ReadLines(Analytics::FilePath());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "third");
}

TEST(AnalyticsTest, NothingIsWrittenWhenOffAndFailuresAreReported) {
    TempFolder folder;
    DataFolder::SetPath(folder.Path());
    Analytics::SetCollectionEnabled(false);
    EXPECT_FALSE(Analytics::LogEvent("rummy_won", {{"total_won", 1}}));
    // The switch outlives the test, so it is turned on again for the checks below and for later
    // tests.
    Analytics::SetCollectionEnabled(true);
    EXPECT_FALSE(std::filesystem::exists(Analytics::FilePath()));

    // A directory under the file's name makes opening it for writing fail, whatever rights the
    // user has.
    std::filesystem::create_directories(Analytics::FilePath());  // the file's place is taken
    LogCapture log;
    EXPECT_FALSE(Analytics::LogEvent("rummy_won", {{"total_won", 1}}));
    EXPECT_TRUE(log.Contains("rummy_won", EngineLog::Level::Error));
}

}  // namespace
