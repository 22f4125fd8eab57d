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

extern char** environ;

namespace {

struct RunResult {
    int Status = -1;
    std::string Out;
    std::string Err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs rummy-hand with the words given (no shell in between), stdout and stderr to files.
RunResult RunTool(const std::vector<std::string>& words) {
    char outPath[] = "/tmp/rummy-hand-out-XXXXXX";
    char errPath[] = "/tmp/rummy-hand-err-XXXXXX";
    int outFd = mkstemp(outPath);
    int errFd = mkstemp(errPath);
    RunResult r;
    if (outFd < 0 || errFd < 0) return r;

    std::vector<std::string> argvStore = {RUMMY_HAND_PATH};
    argvStore.insert(argvStore.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& s : argvStore) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(outFd);
    close(errFd);
    r.Out = Slurp(outPath);
    r.Err = Slurp(errPath);
    std::remove(outPath);
    std::remove(errPath);
    return r;
}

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

TEST(RummyHandTest, HelpExplainsEveryCommandAndOption) {
    RunResult r = RunTool({"--help"});
    EXPECT_EQ(r.Status, 0);
    for (const char* word : {"type", "arrange", "validate", "bot", "--variant", "--wild", "--packs",
                             "--no-jokers", "--drawn", "--top", "--draw", "--seed", ":2", "JK"})
        EXPECT_NE(r.Out.find(word), std::string::npos) << word;
}
