/*
 * Checks how records declared with JSON_RECORD turn into JSON text and back. Profile covers the
 * member kinds: text, numbers, a flag, lists and a nested Career. ToJsonText and FromJsonText are
 * tested for member order, defaults, bad UTF-8 and malformed input, where a failed parse returns
 * nothing and fills the error text. The last test compares IsPlainJsonText with what the JSON
 * library itself writes.
 */
#include "engine/storage/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace storage_json_test {

struct Career {
    std::string mode;
    int games_played = 0;
    float win_rate = 0.0f;
};
JSON_RECORD(Career, mode, games_played, win_rate)

struct Profile {
    // The non-zero defaults here and on xp let a kept default be told apart from a cleared member.
    std::string name = "Guest";
    int xp = 5;
    bool claimed = false;
    std::int64_t expire_time = 0;
    std::vector<Career> stats;
    std::vector<std::string> tags;
    Career best;
};
JSON_RECORD(Profile, name, xp, claimed, expire_time, stats, tags, best)

TEST(JsonTest, MembersAreWrittenInDeclarationOrder) {
    Profile p;
    p.name = "Asha";
    p.xp = 130;
    // 1099511627776, too large for 32 bits, so a narrowed member would show up in the text.
    p.expire_time = 1LL << 40;
    // Fractions such as 0.5 and 0.25 are exact in binary, so they print without extra digits.
    p.stats = {{"indian", 12, 0.5f}, {"nepali", 0, 0.0f}};
    p.tags = {"a", "b"};
    p.best = {"indian", 3, 0.25f};
    EXPECT_EQ(ToJsonText(p), R"({"name":"Asha","xp":130,"claimed":false,"expire_time":1099511627776,)"
                             R"("stats":[{"mode":"indian","games_played":12,"win_rate":0.5},)"
                             R"({"mode":"nepali","games_played":0,"win_rate":0.0}],"tags":["a","b"],)"
                             R"("best":{"mode":"indian","games_played":3,"win_rate":0.25}})");

    auto back = FromJsonText<Profile>(ToJsonText(p));
    ASSERT_TRUE(back);
    EXPECT_EQ(ToJsonText(*back), ToJsonText(p));
}

TEST(JsonTest, AbsentOrNullMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    auto p = FromJsonText<Profile>(R"({"xp":7,"future_member":{"x":[1,2]},"name":null,"best":{"mode":"m"}})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "Guest");
    EXPECT_EQ(p->xp, 7);
    EXPECT_TRUE(p->stats.empty());
    EXPECT_EQ(p->best.mode, "m");
    EXPECT_EQ(p->best.games_played, 0);
    EXPECT_EQ(ToJsonText(*p).find("future_member"), std::string::npos);
}

TEST(JsonTest, TextThatIsNotUtf8IsWrittenWithReplacementsNotThrown) {
    Profile p;
    p.name = "Ra\xffj";
    const std::string text = ToJsonText(p);
    auto back = FromJsonText<Profile>(text);
    ASSERT_TRUE(back);
    // The single bad byte becomes U+FFFD, three bytes in UTF-8, and the letters around it survive.
    EXPECT_EQ(back->name, "Ra\xef\xbf\xbdj");
}

TEST(JsonTest, ParseFailuresAreReportedNotThrown) {
    const char* cases[] = {
        "",
        "{",
        "not json",
        "[1,2]",  // an array is not a record
        "42",
        R"({"xp":"many"})",           // wrong type for a member
        R"({"stats":[{"mode":1}]})",  // wrong type deep inside
        R"({"stats":{"mode":"x"}})",  // object where an array belongs
        R"({"xp":1} trailing)",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Fresh for each case, so a message from an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(FromJsonText<Profile>(text, &error));
        EXPECT_FALSE(error.empty());
    }
}

// Plain text is what the hand-written writers put between quotes as it is: printable ASCII
// without a quote or a backslash; every byte the library would escape or replace is not.
TEST(JsonTest, PlainTextIsPrintableAsciiWithoutQuotesOrBackslashes) {
    // The cases sit on the edges of the range: space and ~ are its ends, with 0x1f and 0x7f just
    // outside; ! and # surround the quote, [ and ] the backslash. The zero byte needs an explicit
    // length, or the view would stop at "a" and count as plain.
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"PureSequence", true},
        {" !#[]~", true},
        {std::string_view("a\0b", 3), false},
        {"\x1f", false},
        {"\x7f", false},
        {"say \"hi\"", false},
        {"C:\\x", false},
        {"caf\xc3\xa9", false},
        {"\xff", false},
    };
    for (const auto& [text, plain] : cases) {
        EXPECT_EQ(IsPlainJsonText(text), plain) << text;
        if (plain) {
            EXPECT_EQ(Json(std::string(text)).dump(), "\"" + std::string(text) + "\"");
        }
    }
}

}  // namespace storage_json_test
