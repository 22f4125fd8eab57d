// rummy-hand end to end: the built program is run with real arguments and its output read back.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs the built command line tool as a child process and compares its exit status and captured
// text with fixed expectations. Split turns a command line into words, RunTool launches the
// program with them and returns status, stdout and stderr together, and Line trims the answer so
// that a JSON object can be compared whole. Each run writes to its own pair of temporary files, so
// no state passes from one run to the next. The expected strings pin down field order, card order
// within groups and points as well as the decisions themselves.
extern char** environ;

namespace {

// Status stays -1 when the child could not be started or did not exit normally, so such a run can
// match neither the 0 nor the 2 that the tests expect.
struct RunResult {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// A file that cannot be opened reads as an empty string, not as an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs rummy-hand with the words given (no shell in between), stdout and stderr to files.
RunResult RunTool(const std::vector<std::string>& words) {
    // mkstemp replaces the XXXXXX in place, so these must be writable arrays; afterwards they hold
    // the real names used for reading and removing the files.
    char outPath[] = "/tmp/rummy-hand-out-XXXXXX";
    char errPath[] = "/tmp/rummy-hand-err-XXXXXX";
    int outFd = mkstemp(outPath);
    int errFd = mkstemp(errPath);
    RunResult r;
    if (outFd < 0 || errFd < 0) return r;

    // The program's own path goes first, as argv[0], and is also the path that is spawned.
    std::vector<std::string> argvStore = {RUMMY_HAND_PATH};
    argvStore.insert(argvStore.end(), words.begin(), words.end());
    // These pointers aim into the strings of argvStore, which must not be changed or resized until
    // the spawn is done. The list ends with a null pointer because the exec family finds its end
    // that way.
    std::vector<char*> argv;
    for (std::string& s : argvStore) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The redirection happens in the child only; the test program's own stdout and stderr stay as
    // they are.
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // The files are complete only once the child has ended, so the wait must come before they
        // are read.
        waitpid(pid, &status, 0);
        // A child killed by a signal has no exit code and is reported as -1, which keeps a crash
        // apart from a refusal with status 2.
        r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(outFd);
    close(errFd);
    // Opening the files again by name reads from the start; outFd and errFd share their offset
    // with the child, which has moved it to the end of its output.
    r.Out = Slurp(outPath);
    r.Err = Slurp(errPath);
    std::remove(outPath);
    std::remove(errPath);
    return r;
}

// Splits at any run of whitespace and knows no quoting. An empty line gives no words, which is how
// the "no command" case runs the program without arguments.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}


}  // namespace

// Every kind of bad input exits with status 2, prints nothing on stdout, and names the word at
// fault on stderr.
TEST(RummyHandTest, BadInputExitsWithStatusTwoNamingTheToken) {
    struct Case {
        const char* Args;
        const char* Named;  // must appear in the error
    };
    // Where the expected word stands in quotes, the closing quote matters: '7H' is not found in a
    // message about '7H:2', so the error must name the exact copy at fault.
    const Case cases[] = {
        {"type 5S 6S 7X", "'7X'"},
        {"type 5S 1S 7S", "'1S'"},
        {"type 5S 6S 11S", "'11S'"},
        {"type 7H 7H 7H", "'7H'"},          // third copy
        {"type 7H 7H:2 7H", "'7H'"},        // third copy, second one written with :2
        {"type 7H:2 7H:2", "'7H:2'"},       // the second pack's copy twice
        {"type JK JK JK JK JK", "'JK'"},    // fifth joker
        {"--packs 1 type JK JK JK", "'JK'"},
        {"--packs 1 type 7H 7H", "'7H'"},
        {"--packs 1 type 7H:2 8H 9H", "'7H:2'"},
        {"--no-jokers type JK 5S 6S", "'JK'"},
        {"--variant nepali type JK 5S 6S", "'JK'"},
        {"arrange AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AH 2H", "15"},  // more than 14 cards
        {"validate AS 2S 3S / 4S 5S 6S 7S 8S 9S 10S JS QS / KS AH 2H", "15"},
        {"bot --top 9D AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AH", "14"},  // 14 + the draw
        {"--wild Z type 5S 6S 7S", "'Z'"},
        {"--wild 1 type 5S 6S 7S", "'1'"},
        {"--variant french type 5S 6S 7S", "'french'"},
        {"--packs 3 type 5S 6S 7S", "'3'"},
        {"--frobnicate type 5S 6S 7S", "'--frobnicate'"},
        {"type --drawn 5S 6S 7S", "'--drawn'"},
        {"shuffle 5S 6S 7S", "'shuffle'"},
        {"type", "no cards"},
        {"", "no command"},
        {"--wild", "--wild"},
        {"validate 5S 6S 7S / / 8S 9S 10S", "empty group"},
        {"validate 5S 6S 7S /", "empty group"},
        {"bot 5S 6S 7S", "--top"},
        {"bot --top 5S 5S:2 6S 7S 5S", "'5S'"},   // the top card is a copy too
        {"--packs 1 bot --top 9D --draw 9D AS 2S 3S", "'9D'"},
        {"bot --top 9D --seed x AS 2S 3S", "'x'"},
        {"bot --top QQ AS 2S 3S", "'QQ'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args);
        RunResult r = RunTool(Split(c.Args));
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find(c.Named), std::string::npos) << r.Err;
    }
}

// Help that was asked for is an answer, not an error: it exits with 0 and goes to stdout, where
// bad input leaves nothing.
TEST(RummyHandTest, HelpExplainsEveryCommandAndOption) {
    RunResult r = RunTool({"--help"});
    EXPECT_EQ(r.Status, 0);
    for (const char* word : {"type", "arrange", "validate", "bot", "--variant", "--wild", "--packs",
                             "--no-jokers", "--drawn", "--top", "--draw", "--seed", ":2", "JK"})
        EXPECT_NE(r.Out.find(word), std::string::npos) << word;
}

namespace {

// Drops one trailing newline at most, so any further blank line still fails the comparison. The
// empty check comes first because back() on an empty string is undefined.
std::string Line(const RunResult& r) {
    return !r.Out.empty() && r.Out.back() == '\n' ? r.Out.substr(0, r.Out.size() - 1) : r.Out;
}

}  // namespace

TEST(RummyHandTest, TypeOfOneGroup) {
    struct Case {
        const char* Args;
        const char* Type;
    };
    // An ace ends a run above the king but does not link king to two. A wild five of hearts
    // between 4H and 6H counts as itself, so the run is pure, while 5S there can only stand in for
    // the missing card. A printed joker makes even 4H 5H 6H impure.
    const Case cases[] = {
        {"type QH KH AH", "Pure Run"},
        {"type KH AH 2H", "Invalid Group"},
        {"--wild 5 type 4H 5H 6H", "Pure Run"},      // the wild five at its own place
        {"--wild 5 type 4H 5S 6H", "Impure Run"},
        {"--variant nepali --wild 5 type 4h 5s 6h", "Impure Run"},  // names in any case
        {"type 4H 5H 6H JK", "Impure Run"},
        {"type 7S 7H JK", "Set"},
        {"type 7S 7H 7H", "Invalid Group"},          // both packs' seven of hearts
        {"--packs=1 type 7H 7S 7C", "Set"},
        {"type 5S", "Invalid Group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args);
        RunResult r = RunTool(Split(c.Args));
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(Line(r), std::string("{\"type\":\"") + c.Type + "\"}");
    }
}

TEST(RummyHandTest, ArrangeADealtHand) {
    RunResult r = RunTool(Split("arrange 5S 6S 7S QS 9H 2H 7H KH 9C 4C 9D JD 3D"));
    EXPECT_EQ(r.Status, 0) << r.Err;
    // Only the invalid groups score: JD 10 + 3D 3 + 2H 2 + 7H 7 + KH 10 + QS 10 + 4C 4 = 46. The
    // spade run gives pure_run; with no second run, second_life is false.
    EXPECT_EQ(Line(r),
              "{\"groups\":[{\"cards\":[\"9C\",\"9D\",\"9H\"],\"type\":\"Set\"},"
              "{\"cards\":[\"5S\",\"6S\",\"7S\"],\"type\":\"Pure Run\"},"
              "{\"cards\":[\"3D\",\"JD\"],\"type\":\"Invalid Group\"},"
              "{\"cards\":[\"2H\",\"7H\",\"KH\"],\"type\":\"Invalid Group\"},"
              "{\"cards\":[\"QS\",\"4C\"],\"type\":\"Invalid Group\"}],"
              "\"points\":46,\"pure_run\":true,\"second_life\":false}");
}

TEST(RummyHandTest, ValidateSplitsTheSurplusCardOnlyAfterTheDraw) {
    const std::string hand = "3S 4S 5S / 6H 7H JK / 9C 9D 9H / KS KH KC KD 2C";
    RunResult drawn = RunTool(Split("validate --drawn " + hand));
    EXPECT_EQ(drawn.Status, 0) << drawn.Err;
    // The last group was given five cards, 14 in the hand altogether. After a draw the odd 2C is
    // split off, the four kings become a set, and the loose card costs nothing, so the hand can be
    // shown.
    EXPECT_EQ(Line(drawn),
              "{\"groups\":[{\"cards\":[\"3S\",\"4S\",\"5S\"],\"type\":\"Pure Run\"},"
              "{\"cards\":[\"JK\",\"6H\",\"7H\"],\"type\":\"Impure Run\"},"
              "{\"cards\":[\"9C\",\"9D\",\"9H\"],\"type\":\"Set\"},"
              "{\"cards\":[\"KC\",\"KD\",\"KH\",\"KS\"],\"type\":\"Set\"},"
              "{\"cards\":[\"2C\"],\"type\":\"Invalid Group\"}],"
              "\"points\":0,\"pure_run\":true,\"second_life\":true,\"can_show\":true}");

    // Without --drawn the same five cards stay one invalid group, in the order typed, and all of
    // them count: four kings at 10 and the 2C make 42.
    RunResult before = RunTool(Split("validate " + hand));
    EXPECT_EQ(before.Status, 0) << before.Err;
    EXPECT_NE(before.Out.find("{\"cards\":[\"KS\",\"KH\",\"KC\",\"KD\",\"2C\"],\"type\":\"Invalid Group\"}"),
              std::string::npos)
        << before.Out;
    EXPECT_NE(before.Out.find("\"points\":42,\"pure_run\":true,\"second_life\":true,\"can_show\":false}"),
              std::string::npos)
        << before.Out;

    // Groups may also be parted inside one word.
    RunResult compact = RunTool(Split("validate --drawn 3S 4S 5S/6H 7H JK/9C 9D 9H/KS KH KC KD 2C"));
    EXPECT_EQ(compact.Out, drawn.Out);
}

TEST(RummyHandTest, BotTurn) {
    const std::string hand = "3S 4S 5S 6H 7H 8H 9C 9D 9H KS KH KC 2D";

    // A joker on the pile is always taken; with one loose card left the bot declares and
    // throws nothing.
    RunResult declares = RunTool(Split("bot --top JK " + hand));
    EXPECT_EQ(declares.Status, 0) << declares.Err;
    EXPECT_NE(declares.Out.find("{\"take_discard\":true,\"drawn\":\"JK\","), std::string::npos) << declares.Out;
    EXPECT_NE(declares.Out.find("\"declares\":true,\"throws\":null}"), std::string::npos) << declares.Out;

    // A card it cannot use: it draws the given card instead and throws a loose card.
    RunResult draws = RunTool(Split("bot --top 2C --draw 2H " + hand));
    EXPECT_EQ(draws.Status, 0) << draws.Err;
    // The 9H extends the heart run to four cards, which leaves 9C and 9D loose beside the two
    // twos. Four loose cards are too many to declare, so one of them is thrown.
    EXPECT_EQ(Line(draws),
              "{\"take_discard\":false,\"drawn\":\"2H\",\"groups\":["
              "{\"cards\":[\"9C\",\"2D\",\"9D\",\"2H\"],\"type\":\"Invalid Group\"},"
              "{\"cards\":[\"3S\",\"4S\",\"5S\"],\"type\":\"Pure Run\"},"
              "{\"cards\":[\"6H\",\"7H\",\"8H\",\"9H\"],\"type\":\"Pure Run\"},"
              "{\"cards\":[\"KC\",\"KH\",\"KS\"],\"type\":\"Set\"}],"
              "\"declares\":false,\"throws\":\"9D\"}");

    // Without --draw the card comes from a pack shuffled with the seed: the same every time,
    // never a card already in play.
    RunResult first = RunTool(Split("bot --top 2C --seed 5 " + hand));
    RunResult again = RunTool(Split("bot --top 2C --seed 5 " + hand));
    EXPECT_EQ(first.Status, 0) << first.Err;
    EXPECT_EQ(first.Out, again.Out);
    std::size_t at = first.Out.find("\"drawn\":\"");
    ASSERT_NE(at, std::string::npos);
    // The 9 is the length of "drawn":" with its quotes and colon; the card runs from there to the
    // next quote. The ASSERT above is needed because npos + 9 would wrap round to 8 and cut the
    // text from the wrong place.
    std::string card = first.Out.substr(at + 9, first.Out.find('"', at + 9) - at - 9);
    for (const std::string& inPlay : Split(hand + " 2C")) EXPECT_NE(card, inPlay);
}
