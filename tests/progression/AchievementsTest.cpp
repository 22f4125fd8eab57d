/*
 * Checks how achievements are unlocked, paid, stored and extended from a remote document. Most
 * tests replace the built-in list with three small goals, then raise player statistics through
 * UserDataManager; a total that reaches a target claims the goal, pays its rewards and makes the
 * handler queue a notification, which the fixture records. Relaunch followed by StartHandler shows
 * what survives in storage. The download tests run a local HTTP server on a second thread and step
 * frames until the handler reports a result. The last test looks at the built-in list itself.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <set>
#include <thread>

#include "progression/AchievementDataHandler.h"
#include "progression/FileCRUD.h"
#include "progression/UserDataManager.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

// Builds a goal whose title and paid text derive from its name, so a test can recognise it in a
// notification. An amount of zero leaves that reward out altogether. The target is a text because
// a condition may also hold a boolean or a word.
AchievementData Goal(const std::string& name, const std::string& stat, const std::string& target, int coins,
                     int xp) {
    AchievementData a;
    a.achievementName = name;
    a.item = {name + " title", name, name + " paid", 1};
    if (coins) a.rewards.push_back({coins, "coin", {}});
    if (xp) a.rewards.push_back({xp, "xp", {}});
    a.unlockCondition.identifier = stat;
    a.unlockCondition.valueToUnlock = target;
    return a;
}

// Holds the arguments of OnAchievementEnqueued in their order, so that a test can look at them
// after the event.
struct Enqueued {
    std::string text;
    bool isAchievement;
    int coins, xp;
};

class AchievementsTest : public ProgressionEngineTest {
protected:
    void SetUp() override {
        ProgressionEngineTest::SetUp();
        AchievementList list;
        list.AchievementDataList = {Goal("win10", "games_won", "10", 500, 50),
                                    Goal("points100", "point_won", "100", 200, 0),
                                    Goal("points300", "point_won", "300", 300, 0)};
        // The list has to be in place before the handler starts and before a test first reads the
        // achievements.
        ProgressionAssets::SetAchievementList(list);
        Currency::IncreaseCurrency(ECurrency::coin, 0);  // an old player: counters show balances
        StartHandler();
    }
    // Kept apart from SetUp because a test that relaunches needs a new handler, and with it a new
    // subscription in place of the old one.
    void StartHandler() {
        _handler = &Scenes().CreateObject("handler").AddComponent<AchievementDataHandler>();
        _enqueuedSub =
            _handler->OnAchievementEnqueued.Subscribe([this](const std::string& t, bool a, int c, int x) {
                _enqueued.push_back({t, a, c, x});
            });
    }
    // Returns a reference into the current list, so the tests call it again after each change
    // instead of keeping the result. An unknown name throws, which ends the test with that name in
    // the report.
    const AchievementData& Record(const std::string& name) {
        for (const auto& a : Achievements::GetAllAchievementsData())
            if (a.achievementName == name) return a;
        throw std::runtime_error("no record " + name);
    }
    int Coins() { return Currency::GetCurrencyValue(ECurrency::coin); }
    int Xp() { return Profile::GetPlayerTotalStats(EPlayerStats::xp); }

    AchievementDataHandler* _handler = nullptr;
    std::vector<Enqueued> _enqueued;
    Event<const std::string&, bool, int, int>::Subscription _enqueuedSub;
};

TEST_F(AchievementsTest, ReachingTheTargetClaimsAndPaysOnce) {
    Profile::SetPlayerStats(EPlayerStats::games_won, 8);
    // The ninth win stays one short of the target; the tenth, further down, unlocks, claims and
    // pays in the same call, without a separate claim by the player.
    UserDataManager::IncrementGameWin();
    EXPECT_TRUE(Record("win10").locked);
    EXPECT_EQ(Coins(), 10000);

    UserDataManager::IncrementGameWin();
    EXPECT_FALSE(Record("win10").locked);
    EXPECT_TRUE(Record("win10").claimed);
    EXPECT_EQ(Record("win10").unlockCondition.valueObtained, "10");
    EXPECT_EQ(Coins(), 10500);
    EXPECT_EQ(Xp(), 50);
    ASSERT_EQ(_enqueued.size(), 1u);
    EXPECT_EQ(_enqueued[0].text, "win10 paid");
    EXPECT_TRUE(_enqueued[0].isAchievement);
    EXPECT_EQ(_enqueued[0].coins, 500);
    EXPECT_EQ(_enqueued[0].xp, 50);

    // Wins eleven and twelve are also past the target, but a claimed goal neither pays nor
    // notifies again.
    UserDataManager::IncrementGameWin();
    UserDataManager::IncrementGameWin();
    EXPECT_EQ(Coins(), 10500);
    EXPECT_EQ(_enqueued.size(), 1u);
}

TEST_F(AchievementsTest, ATotalThatJumpsPastTargetsClaimsEveryOneItPassed) {
    UserDataManager::IncrementPointsWon(150);
    EXPECT_TRUE(Record("points100").claimed);
    EXPECT_FALSE(Record("points300").claimed);
    EXPECT_EQ(Coins(), 10200);
    // The total is now 150 + 400 = 550, past both targets. Only the 300 coins of points300 are
    // added, because points100 was paid at 150.
    UserDataManager::IncrementPointsWon(400);
    EXPECT_TRUE(Record("points300").claimed);
    EXPECT_EQ(Coins(), 10500);
    EXPECT_EQ(_enqueued.size(), 2u);
}

TEST_F(AchievementsTest, ClaimRefusals) {
    std::vector<std::string> failures;
    auto onFailed = [&](const std::string& text) { failures.push_back(text); };
    int paid = 0;
    auto onSuccess = [&](const AchievementData&) { ++paid; };
    Achievements::Claim(Record("win10"), onSuccess, onFailed);
    AchievementData unknown = Goal("nope", "games_won", "1", 1, 0);
    Achievements::Claim(unknown, onSuccess, onFailed);
    // Reaching 100 points claims points100 automatically, so the explicit claim on the next line
    // comes too late. The 200 coins in the final balance stem from that automatic claim, which
    // does not go through onSuccess here.
    UserDataManager::IncrementPointsWon(100);
    Achievements::Claim(Record("points100"), onSuccess, onFailed);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(failures, (std::vector<std::string>{"Achievement is not unlocked yet", "Achievement not found",
                                                  "Achievement already claimed"}));
    EXPECT_EQ(Coins(), 10200);
}

TEST_F(AchievementsTest, ClaimedProgressIsReadBackAndNotPaidAgain) {
    UserDataManager::IncrementPointsWon(120);
    ASSERT_TRUE(Record("points100").claimed);
    Relaunch();
    StartHandler();
    EXPECT_TRUE(Record("points100").claimed);
    EXPECT_FALSE(Record("points300").claimed);
    ASSERT_FALSE(Record("points300").rewards.empty());
    EXPECT_TRUE(Record("points300").rewards[0].HasItem());  // reward items are found again at load
    const int coins = Coins();
    // The total of 121 is still above the target of 100, so a claimed mark lost in the relaunch
    // would show up as a second payment of 200.
    UserDataManager::IncrementPointsWon(1);
    EXPECT_EQ(Coins(), coins);
    // 121 + 300 = 421 passes 300 for the first time, so a goal left open before the relaunch can
    // still be earned after it.
    UserDataManager::IncrementPointsWon(300);
    EXPECT_EQ(Coins(), coins + 300);
}

TEST_F(AchievementsTest, AnUnreadableFileKeepsTheBuiltInListAndIsKeptAside) {
    // The text breaks off in the middle of a record, so it cannot be parsed. It is written before
    // this test first reads the list, which is when the fallback shows.
    FileCRUD::SaveToFile("{\"Items\":[{\"achievementName\":",
                         AchievementsManager::KEY_Achievement_Data_Store);
    EXPECT_EQ(Achievements::GetAllAchievementsData().size(), 3u);
    EXPECT_TRUE(LoggedAt(EngineLog::Level::Warning, "Failed to load the achievement data from file "));
    EXPECT_TRUE(std::filesystem::exists(
        FileCRUD::GetPathOfFile(AchievementsManager::KEY_Achievement_Data_Store).string() + ".bad"));
}

TEST_F(AchievementsTest, CategoriesAndTheirExactTargets) {
    EXPECT_EQ(Achievements::GetAchievementsDataOfACategory("point_won").size(), 2u);
    // A target that exists narrows the result to that goal. One that matches nothing, such as 7
    // below, gives the whole category back instead of an empty list.
    auto exact = Achievements::GetAchievementsDataOfACategory("point_won", "300");
    ASSERT_EQ(exact.size(), 1u);
    EXPECT_EQ(exact[0].achievementName, "points300");
    EXPECT_EQ(Achievements::GetAchievementsDataOfACategory("point_won", "7").size(), 2u);
    EXPECT_TRUE(Achievements::GetAchievementsDataOfACategory("broke").empty());
    // A statistic without any goal is no error: the check just leaves a line in the log.
    Achievements::CheckIfAchievementMet("broke", "1");
    EXPECT_TRUE(Logged("No achievement condition met for broke with value 1"));
}

TEST(UnlockConditionTest, ValueTypesAndModes) {
    struct Case {
        EValueType type;
        std::string target, value, mode, conditionMode;
        bool reached;
        std::string obtained;
    };
    // An integer goal accepts its target or more and records the target, so 11 against 10 yields
    // "10". Booleans ignore case and are recorded in lower case, while words must match exactly. A
    // condition with a game mode also needs that mode from the caller, which is why the same value
    // fails once and passes once at the end.
    const std::vector<Case> cases = {
        {EValueType::integer, "10", "9", "", "", false, ""},
        {EValueType::integer, "10", "10", "", "", true, "10"},
        {EValueType::integer, "10", "11", "", "", true, "10"},
        {EValueType::integer, "10", "ten", "", "", false, ""},
        {EValueType::boolean, "True", "true", "", "", true, "true"},
        {EValueType::boolean, "false", "FALSE", "", "", true, "false"},
        {EValueType::boolean, "true", "false", "", "", false, ""},
        {EValueType::string, "gold", "gold", "", "", true, "gold"},
        {EValueType::string, "gold", "Gold", "", "", false, ""},
        {EValueType::integer, "1", "1", "", "indian", false, ""},
        {EValueType::integer, "1", "1", "indian", "indian", true, "1"},
    };
    for (const auto& c : cases) {
        // CheckIfCanClaim writes the lock and the obtained value into the record, so each case
        // needs a fresh one.
        AchievementData a = Goal("a", "stat", c.target, 1, 0);
        a.unlockCondition.valueType = c.type;
        a.unlockCondition.gameMode = c.conditionMode;
        EXPECT_EQ(a.CheckIfCanClaim(c.value, c.mode), c.reached) << c.target << " vs " << c.value;
        EXPECT_EQ(a.locked, !c.reached);
        EXPECT_EQ(a.unlockCondition.valueObtained, c.obtained) << c.target << " vs " << c.value;
    }
}

TEST_F(AchievementsTest, ANonNumberForAnIntegerGoalIsLoggedAndStaysLocked) {
    Achievements::CheckIfAchievementMet("games_won", "lots");
    EXPECT_TRUE(Record("win10").locked);
    EXPECT_TRUE(LoggedAt(EngineLog::Level::Warning, "Failed to check claim condition: "));
}

// A tiny local server standing in for the remote achievement document.
class DocumentServer {
public:
    // The port is bound here and not in the thread, so Url() can give the real port as soon as the
    // constructor returns. Any free port will do, which keeps parallel test runs from colliding.
    explicit DocumentServer(std::string body) : _body(std::move(body)) {
        _server.Get("/achievements.json", [this](const httplib::Request&, httplib::Response& res) {
            ++_hits;
            res.set_content(_body, "application/json");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // The socket listens from bind on; requests wait in its queue until the thread serves them.
    }
    ~DocumentServer() {
        // stop() makes the listening call return so that the join can finish; destroying a thread
        // that was not joined would end the process.
        _server.stop();
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/achievements.json"; }
    int Hits() const { return _hits; }

private:
    std::string _body;
    httplib::Server _server;
    int _port = 0;
    // Atomic because the server's thread counts while the test's thread reads.
    std::atomic<int> _hits{0};
    std::thread _thread;
};

TEST_F(AchievementsTest, TheDocumentIsFetchedWhenItsAddressArrives) {
    UserDataManager::IncrementPointsWon(100);  // points100 claimed before the download
    // A known name with an easier target and a larger reward: were it taken over, the checks on
    // points100 below would find 5 instead of 100.
    AchievementData changed = Goal("points100", "point_won", "5", 9999, 0);
    std::vector<AchievementData> document = {Goal("played5", "games_played", "5", 50, 5), changed};
    std::string body = Json(document).dump();
    DocumentServer server(body);

    RemoteSettingsRelay::Publish("achievements", server.Url());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The server answers in real time on another thread, so the loop pairs frames with short
    // sleeps. The deadline turns a lost download into a failed check instead of an endless wait.
    while (!_handler->IsReady() && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(_handler->IsReady());
    EXPECT_EQ(server.Hits(), 1);
    // Three goals from the fixture plus played5; points100 is merged by name and not added twice.
    EXPECT_EQ(Achievements::GetAllAchievementsData().size(), 4u);
    EXPECT_EQ(Record("points100").unlockCondition.valueToUnlock, "100");  // progress of a known record kept
    EXPECT_TRUE(Record("points100").claimed);

    // The new record is stored with the rest and works like a built-in one.
    Relaunch();
    StartHandler();
    EXPECT_EQ(Achievements::GetAllAchievementsData().size(), 4u);
    // One short of the target of 5, so the single started game below completes the goal.
    Profile::SetPlayerStats(EPlayerStats::games_played, 4);
    UserDataManager::IncrementGameStarted();
    EXPECT_TRUE(Record("played5").claimed);
}

TEST_F(AchievementsTest, AnUnreadableDocumentIsReported) {
    // Valid JSON, but an object where the handler expects an array of records.
    DocumentServer server("{\"not\":\"an array\"}");
    std::vector<std::string> reports;
    auto sub =
        CrashReport::OnHandledError().Subscribe([&](const std::string& text) { reports.push_back(text); });
    _handler->RemoteConfigFetched("achievements", server.Url());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (reports.empty() && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(reports.size(), 1u);
    // A search from the end limited to position 0 matches only at the start, so the parser's own
    // words may follow the prefix.
    EXPECT_EQ(reports[0].rfind("Failed to parse the achievement data remote file: ", 0), 0u);
    EXPECT_FALSE(_handler->IsReady());
    EXPECT_EQ(Achievements::GetAllAchievementsData().size(), 3u);

    // An empty address is logged as an error instead of being reported like a document that failed
    // to parse.
    _handler->RemoteConfigFetched("achievements", "");
    EXPECT_TRUE(LoggedAt(EngineLog::Level::Error, "Remote config data for achievement is not obtained."));
}

using BuiltInAchievementsTest = ProgressionTest;

// Runs on the plain fixture, which does not swap in the three small goals, so the list read here
// is the one the game starts with.
TEST_F(BuiltInAchievementsTest, EnoughGoalsOverThePlayedStatisticsEachWithCoinsAndXp) {
    const auto& all = Achievements::GetAllAchievementsData();
    EXPECT_GE(all.size(), 20u);
    const std::set<std::string> played = {"games_played", "games_won", "games_completed", "point_won",
                                          "point_lost",   "xp",        "ad_watched"};
    std::set<std::string> names, stats;
    for (const auto& a : all) {
        names.insert(a.achievementName);
        stats.insert(a.unlockCondition.identifier);
        EXPECT_TRUE(played.count(a.unlockCondition.identifier)) << a.achievementName;
        EXPECT_FALSE(a.item.title.empty());
        EXPECT_FALSE(a.item.detail.empty());
        std::set<std::string> kinds;
        for (const auto& r : a.rewards) {
            EXPECT_TRUE(r.HasItem()) << a.achievementName << " " << r.itemIdentifier;
            EXPECT_GT(r.amount, 0);
            kinds.insert(r.itemIdentifier);
        }
        // Both kinds are required and no third one is allowed, since the whole sets are compared.
        EXPECT_EQ(kinds, (std::set<std::string>{"coin", "xp"})) << a.achievementName;
    }
    // Names have to be unique because records are looked up and merged by name; a duplicate would
    // make the set smaller than the list.
    EXPECT_EQ(names.size(), all.size());
    // The loop rejects goals on other statistics; this adds the opposite direction, that each
    // listed statistic has at least one goal.
    EXPECT_EQ(stats, played);
}

}  // namespace
