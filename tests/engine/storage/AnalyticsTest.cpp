#include "engine/storage/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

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
    ASSERT_TRUE(Analytics::LogEvent("odd", {{"text", "two\nlines \"quoted\" \xff"}, {"rate", 0.5}}));
    ASSERT_TRUE(Analytics::LogEvent("bare"));

    EXPECT_EQ(Analytics::FilePath(), folder / "data" / "analytics.jsonl");
    const auto lines = ReadLines(Analytics::FilePath());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "rummy_played");
    EXPECT_EQ(lines[0]["params"].dump(), R"({"total_played":12})");
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), 20u);  // 2026-01-31T12:00:00Z
    EXPECT_EQ(lines[1]["params"]["text"], "two\nlines \"quoted\" \xef\xbf\xbd");
    EXPECT_EQ(lines[1]["params"].dump(), R"({"text":"two\nlines \"quoted\" �","rate":0.5})");
    EXPECT_EQ(lines[2]["params"], Json::object());
}

TEST(AnalyticsTest, NothingIsWrittenWhenOffAndFailuresAreReported) {
    TempFolder folder;
    DataFolder::SetPath(folder.Path());
    Analytics::SetCollectionEnabled(false);
    EXPECT_FALSE(Analytics::LogEvent("rummy_won", {{"total_won", 1}}));
    Analytics::SetCollectionEnabled(true);
    EXPECT_FALSE(std::filesystem::exists(Analytics::FilePath()));

    std::filesystem::create_directories(Analytics::FilePath());  // the file's place is taken
    LogCapture log;
    EXPECT_FALSE(Analytics::LogEvent("rummy_won", {{"total_won", 1}}));
    EXPECT_TRUE(log.Contains("rummy_won", EngineLog::Level::Error));
}

}  // namespace
