/*
 * Feeds command lines to ParseAppOptions and checks the options it fills in, the reasons it gives
 * for refusing, and the help text. A small helper turns a list of strings into the argc and argv
 * form the parser expects. Good lines are checked value by value, bad ones for a false result
 * together with a non-empty error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace {

bool Parse(std::vector<std::string> args, AppOptions& options, std::string& error) {
    // The first entry stands for the program name, which the parser does not treat as an option.
    // The pointers lead into args, which lives until the call returns.
    std::vector<const char*> argv = {"rummy"};
    for (const auto& a : args) argv.push_back(a.c_str());
    return ParseAppOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

}  // namespace

TEST(AppOptions, GoodCommandLines) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--seed", "42", "--data-dir=/tmp/r", "--windowed", "800x600"}, o, error)) << error;
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/r"));
    ASSERT_TRUE(o.windowed.has_value());
    EXPECT_EQ(o.windowed->first, 800);
    EXPECT_EQ(o.windowed->second, 600);
    EXPECT_FALSE(o.headless);

    AppOptions shot;
    ASSERT_TRUE(Parse({"--screenshot", "out.png", "--at", "1.5"}, shot, error)) << error;
    EXPECT_TRUE(shot.headless) << "a screenshot runs without a window";
    EXPECT_DOUBLE_EQ(shot.screenshotAt, 1.5);

    AppOptions flags;
    ASSERT_TRUE(Parse({"--fullscreen", "--help", "--version"}, flags, error)) << error;
    EXPECT_TRUE(flags.fullscreen && flags.help && flags.version);
}

TEST(AppOptions, BadCommandLinesAreRefusedWithAReason) {
    // Besides malformed numbers, the list holds combinations that are wrong only together: --at
    // without --screenshot, and --fullscreen with --windowed. A flag such as --help refuses a
    // value.
    const std::vector<std::vector<std::string>> bad = {
        {"--seed", "-1"},        {"--seed", "12abc"},     {"--seed"},
        {"--windowed", "800"},   {"--windowed", "0x600"}, {"--windowed", "800x99999"},
        {"--at", "1"},           {"--screenshot", "a.png", "--at", "-2"},
        {"--screenshot", "a.png", "--at", "nan"},         {"--fullscreen", "--windowed", "800x600"},
        {"--bogus"},             {"positional"},          {"--help=yes"},
        {"--data-dir="},
    };
    for (const auto& args : bad) {
        AppOptions o;
        std::string error;
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_FALSE(Parse(args, o, error)) << joined;
        EXPECT_FALSE(error.empty()) << joined;
    }
}

TEST(AppOptions, HelpListsEveryOption) {
    AppOptions o;
    std::string error, help;
    // No options are given, yet the help text is still filled in through the last argument.
    ASSERT_TRUE(ParseAppOptions(1, std::vector<const char*>{"rummy"}.data(), o, error, &help));
    for (const char* option : {"--data-dir DIR", "--seed N", "--windowed WxH", "--fullscreen", "--headless",
                               "--screenshot FILE", "--at SECONDS", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}
