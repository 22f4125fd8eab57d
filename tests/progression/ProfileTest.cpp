/*
 * Exercises the player's profile: the XP table behind levels, the rules for setting and adding
 * statistics, and the file that carries them to the next launch. Most tests change the profile
 * through the static Profile facade and read it back, either from memory or, after Relaunch(),
 * from the stored file. The facade loads the profile when it is first asked, so whatever a test
 * wants on disk must be written before that first call. The text written to the file is also
 * compared with the JSON library's own output.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/storage/SaveBatch.h"
#include "progression/FileCRUD.h"
#include "progression/LevelStats.h"
#include "progression/PlayerInfoManager.h"
#include "progression/Profile.h"
#include "progression/UserDataManager.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

using ProfileTest = ProgressionTest;

TEST(LevelStatsTest, LevelsAndProgressAroundTheThresholds) {
    struct Case {
        int xp, level, inLevel, toLevelUp;
        float progress;
    };
    // A progress of -1 means the exact value is not compared: 196999 of 197000 is too close to 1
    // to be worth stating, so only the range check applies. A threshold belongs to the level it
    // opens: 99 XP is still level 1, while 100 is level 2 with nothing earned in it.
    const std::vector<Case> cases = {
        {0, 1, 0, 100, 0.0f},
        {99, 1, 99, 100, 0.99f},
        {100, 2, 0, 300, 0.0f},
        {8100, 10, 0, 11900, 0.0f},
        {9800999, 99, 196999, 197000, -1},
        {9801000, 99, 197000, 197000, 1.0f},  // past the table: level 99, bar full
        {2000000000, 99, 197000, 197000, 1.0f},
    };
    // table[i] is the XP at which level i + 1 ends. Level 10 therefore runs from table[8] = 8100
    // to table[9] = 20000, which gives the 11900 expected above.
    const auto& table = LevelStats::XpForLevel();
    EXPECT_EQ(table[0], 100);
    EXPECT_EQ(table[8], 8100);
    EXPECT_EQ(table[9], 20000);
    EXPECT_EQ(table[19], 120000);
    EXPECT_EQ(table[98], 9801000);
    EXPECT_EQ(table[99], 11000000);
    for (const auto& c : cases) {
        const LevelStats s = LevelStats::GetLevelStats(c.xp);
        EXPECT_EQ(s.totalXp, c.xp);
        EXPECT_EQ(s.currentLevel, c.level) << c.xp;
        EXPECT_GE(s.levelProgress, 0.0f) << c.xp;
        EXPECT_LE(s.levelProgress, 1.0f) << c.xp;
        if (c.xp < table[98]) {
            // Level 1 starts at 0 and has no entry of its own; level n starts at table[n - 2], for
            // example table[8] for level 10.
            EXPECT_EQ(s.initialLevelXp, c.level == 1 ? 0 : table[static_cast<std::size_t>(c.level - 2)]);
            EXPECT_EQ(s.xpInCurrentLevel, c.xp - s.initialLevelXp);
        } else {
            // From table[98] upwards the level no longer rises, so the XP inside it is held at the
            // level's full width and the bar stays at 1.
            EXPECT_EQ(s.xpInCurrentLevel, s.xpToLevelUp);
        }
        EXPECT_EQ(s.xpInCurrentLevel, c.inLevel) << c.xp;
        EXPECT_EQ(s.xpToLevelUp, c.toLevelUp) << c.xp;
        if (c.progress >= 0) {
            EXPECT_FLOAT_EQ(s.levelProgress, c.progress) << c.xp;
        }
    }
    // Levels outside the table are clamped: 0 answers like level 1, and 150 like level 99.
    EXPECT_EQ(LevelStats::GetRequiredXpForLevel(0), 100);
    EXPECT_EQ(LevelStats::GetRequiredXpForLevel(99), 9801000);
    EXPECT_EQ(LevelStats::GetRequiredXpForLevel(150), 9801000);
}

TEST_F(ProfileTest, AFreshInstallIsALevelOneGuest) {
    const ProfileFullData& profile = Profile::GetProfileData();
    EXPECT_TRUE(std::regex_match(profile.name, std::regex("Guest[0-9]{1,4}"))) << profile.name;
    ASSERT_EQ(profile.stats.size(), 1u);
    EXPECT_EQ(profile.stats[0].mode, "indian");
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::level), 1);
    // Nothing is written before the first change.
    EXPECT_FALSE(std::filesystem::exists(FileCRUD::GetPathOfFile("Key_player_info_save")));
}

TEST_F(ProfileTest, XpIsSharedByEveryModeRecord) {
    ProfileFullData two = Profile::GetProfileData();
    two.stats.push_back(Career{});
    two.stats[1].mode = "other";
    Profile::SetPlayerData(two);
    // XP goes to both records alike, which is why the total must be read from one of them: adding
    // the two would give 60 instead of 30.
    Profile::IncreasePlayerStats(EPlayerStats::xp, 30);
    EXPECT_EQ(Profile::GetProfileData().stats[0].xp, 30);
    EXPECT_EQ(Profile::GetProfileData().stats[1].xp, 30);
    EXPECT_EQ(Profile::GetPlayerTotalStats(EPlayerStats::xp), 30);  // not summed
    // Other figures are summed over the records. A total of 2 also shows that the win was counted
    // in a single record, not in both.
    Profile::IncreasePlayerStats(EPlayerStats::games_won, 2);
    EXPECT_EQ(Profile::GetPlayerTotalStats(EPlayerStats::games_won), 2);
}

TEST_F(ProfileTest, SetRulesPerStatistic) {
    struct Case {
        EPlayerStats stat;
        int stored, value, expected;
    };
    // For best_time and best_moves the lower figure wins, but a stored 0 means no record yet, so
    // 50 replaces it. Setting 0 clears a best time. best_score keeps the higher figure, and the
    // plain counters take the new value even when it is lower.
    const std::vector<Case> cases = {
        {EPlayerStats::best_time, 40, 50, 40},  {EPlayerStats::best_time, 0, 50, 50},
        {EPlayerStats::best_time, 40, 30, 30},  {EPlayerStats::best_time, 40, 0, 0},
        {EPlayerStats::best_moves, 40, 50, 40}, {EPlayerStats::best_score, 40, 50, 50},
        {EPlayerStats::best_score, 40, 30, 40}, {EPlayerStats::games_completed, 2, 5, 5},
        {EPlayerStats::coins_lost, 9, 1, 1},
    };
    for (const auto& c : cases) {
        // Writing through Field() puts the stored value in place without passing the rules under
        // test.
        Career& career = Profile::GetProfileData().stats[0];
        *career.Field(c.stat) = c.stored;
        Profile::SetPlayerStats(c.stat, c.value);
        EXPECT_EQ(Profile::GetPlayerStats(c.stat), c.expected)
            << PlayerStatName(c.stat) << " " << c.stored << " <- " << c.value;
    }
}

TEST_F(ProfileTest, StatisticsThatCannotBeSetAreLeftAlone) {
    int events = 0;
    // Neither the refused statistic nor the number cast to the enum may announce a profile change.
    auto sub = Profile::OnPlayerInfoUpdated.Subscribe([&](const ProfileFullData&) { ++events; });
    Profile::SetPlayerStats(EPlayerStats::point_won, 5);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::point_won), 0);
    EXPECT_TRUE(LoggedAt(EngineLog::Level::Warning, "The stats to update not found."));
    Profile::IncreasePlayerStats(static_cast<EPlayerStats>(26), 5);
    EXPECT_EQ(events, 0);
}

TEST_F(ProfileTest, CoinsWonRaiseTheBest) {
    Profile::IncreasePlayerStats(EPlayerStats::coins_won, 500);
    // The best follows the running total, 500 + 200 = 700, not the larger single win of 500.
    // Setting the total back to 100 leaves the best where it was.
    Profile::IncreasePlayerStats(EPlayerStats::coins_won, 200);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::coins_max_won), 700);
    Profile::SetPlayerStats(EPlayerStats::coins_won, 100);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::coins_max_won), 700);
}

TEST_F(ProfileTest, PointsWonAddUpAndReachTheAchievementCheck) {
    AchievementList list;  // only the check's text matters here
    ProgressionAssets::SetAchievementList(list);
    UserDataManager::IncrementPointsWon(20);
    // With the log emptied here, the line found below must come from the second call, and its 40
    // is the new total rather than the 20 just added.
    ClearLog();
    UserDataManager::IncrementPointsWon(20);
    EXPECT_EQ(Profile::GetPlayerTotalStats(EPlayerStats::point_won), 40);
    EXPECT_TRUE(Logged("checking if : point_won with value 40 can be achieved."));
}

TEST_F(ProfileTest, ANewLaunchReadsTheStoredProfile) {
    Profile::SetPlayerName("Meena");
    Profile::IncreasePlayerStats(EPlayerStats::games_played, 3);
    Profile::SetAvatar("avatar-4", nullptr);
    // Relaunch() drops the profile in memory, so the values below can only come from the file.
    Relaunch();
    EXPECT_EQ(Profile::GetPlayerName(), "Meena");
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_played), 3);
    EXPECT_EQ(Profile::GetProfileData().avatar, "avatar-4");

    // The stored shape: identity members first, then the statistics in their fixed order.
    const std::string text = *FileCRUD::LoadFromFile("Key_player_info_save");
    // rfind with position 0 is a starts-with test: it looks for the prefix at the very start only
    // and returns 0 when it is there.
    EXPECT_EQ(
        text.rfind(
            R"({"id":"","name":"Meena","avatar":"avatar-4","avatarFrame":"","country":"","language":"","timezone":"","stats":[{"xp":0,"mode":"indian","games_won":0,"games_played":3,)",
            0),
        0u)
        << text;
}

// The file's text is the JSON library's, byte for byte: a fresh profile, every figure set (the
// edges of int among them), several modes, none, and texts that need escaping.
TEST(ProfileTextTest, IsTheLibrarysText) {
    ProfileFullData fresh;
    fresh.name = "Guest42";
    fresh.stats.resize(2);
    fresh.stats[0].mode = "indian";
    fresh.stats[1].mode = "nepali";
    ProfileFullData full = fresh;
    full.id = "id-7";
    full.avatar = "avatar-4";
    full.avatarFrame = "frame 2";
    full.country = "IN";
    full.language = "hi";
    full.timezone = "+05:30";
    int n = 1;
    // Field() may return null for a statistic without a stored member, so those are skipped. The
    // multiples of 977 differ from field to field, so two members written in each other's place
    // would show.
    for (Career& c : full.stats)
        for (int stat = 0; stat < kPlayerStatsCount; ++stat)
            if (int* field = c.Field(static_cast<EPlayerStats>(stat))) *field = n++ * 977;
    full.stats[0].xp = std::numeric_limits<int>::max();
    full.stats[1].coins_lost = std::numeric_limits<int>::min();
    full.stats[1].point_lost = -1;
    ProfileFullData none;
    ProfileFullData quoted = full;
    // A quote and a backslash, both of which JSON must escape.
    quoted.name = "Mee\"na\\";
    ProfileFullData accented = full;
    accented.stats[1].mode = "caf\xc3\xa9";
    ProfileFullData broken = full;
    // 0xff cannot occur in UTF-8 and 0x01 is a control character, so both writers must treat bad
    // bytes alike. The hex escape ends before the "n" because that is not a hex digit.
    broken.name = "\xff\x01name";
    for (const ProfileFullData* p : {&fresh, &full, &none, &quoted, &accented, &broken})
        EXPECT_EQ(PlayerInfoManager::ProfileText(*p), ToJsonText(*p));
}

// The end of a game counts several figures in one save batch: the file takes them all when the
// batch closes, and a launch reads them back.
TEST_F(ProfileTest, FiguresCountedInABatchLandTogetherAtItsClose) {
    // This count is saved before the batch opens, so the batch has to add to an existing file
    // without losing what it holds.
    Profile::IncreasePlayerStats(EPlayerStats::games_played, 1);
    {
        SaveBatch batch;
        Profile::IncreasePlayerStats(EPlayerStats::games_won, 1);
        Profile::IncreasePlayerStats(EPlayerStats::xp, 10);
        Profile::IncreasePlayerStats(EPlayerStats::games_completed, 1);
        EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_won), 1);  // answered from memory
    }
    Relaunch();
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_played), 1);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_won), 1);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_completed), 1);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::xp), 10);
}

TEST_F(ProfileTest, AnUnreadableFileGivesANewGuestAndIsKeptAside) {
    // Broken text is placed before Profile is first asked for anything, so the first
    // GetPlayerName() has to load it. The unreadable file survives under the added ".bad" suffix.
    FileCRUD::SaveToFile("{\"name\": 5, broken", "Key_player_info_save");
    EXPECT_TRUE(Profile::GetPlayerName().rfind("Guest", 0) == 0);
    EXPECT_TRUE(LoggedAt(EngineLog::Level::Error, "Failed to load player's saved data: "));
    EXPECT_TRUE(std::filesystem::exists(FileCRUD::GetPathOfFile("Key_player_info_save").string() + ".bad"));
}

TEST_F(ProfileTest, TheNameEventComesEvenWithoutAChange) {
    int events = 0;
    auto sub = Profile::OnPlayerInfoUpdated.Subscribe([&](const ProfileFullData&) { ++events; });
    const std::string name = Profile::GetPlayerName();
    // Setting the same name again raises the event for listeners but counts as no change, so no
    // file appears.
    Profile::SetPlayerName(name);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(std::filesystem::exists(FileCRUD::GetPathOfFile("Key_player_info_save")));
}

}  // namespace
