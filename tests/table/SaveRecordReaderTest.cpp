// The saved game's own reader: wherever it answers, it reads what the JSON library reads; what it
// does not know it leaves to the library.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/storage/Json.h"
#include "table/SaveRecordReaderRummy.h"

using namespace table;

namespace {

SaveStateRummy Sample() {
    SaveStateRummy s;
    for (int seat = 0; seat < 3; ++seat) {
        PlayerStateRummy& p = s.PlayersList.emplace_back();
        p.Index = seat;
        p.BotProfileIndex = seat * 7;
        p.PlayerRepeatingTurnCount = seat;
        for (int k = 0; k < 13; ++k) p.CardList.push_back(seat * 13 + k);
        p.ListOfGroups.push_back({{seat * 13, seat * 13 + 1, seat * 13 + 2}, 0, "PureSequence"});
        p.ListOfGroups.push_back({{}, 1, "Invalid"});
    }
    s.JokerCardIndex = -1;
    s.ShuffledCardList = {52, 53, 40, 0};
    s.GameType = "indian";
    s.PlayerTurn = 2;
    s.CardDrawn = s.ThrowingTurn = true;
    s.PlayerNumber = 3;
    s.LastGameRate = 2147483647;
    return s;
}

// The reader and the library agree: the same record where both read it, both refuse where the
// library refuses.
enum class Reads { Both, OnlyTheLibrary, Neither };

void ExpectSameAsLibrary(const std::string& text, Reads expected) {
    SCOPED_TRACE(text);
    SaveStateRummy fast;
    fast.GameType = "left over from the record before";
    const bool read = SaveRecordReaderRummy::Read(text, fast);
    const std::optional<SaveStateRummy> library = FromJsonText<SaveStateRummy>(text);
    EXPECT_EQ(read, expected == Reads::Both);
    EXPECT_EQ(library.has_value(), expected != Reads::Neither);
    if (read && library) {
        EXPECT_EQ(ToJsonText(fast), ToJsonText(*library));
    }
    // Parse gives the library's record, or its refusal with its reason.
    std::string error;
    const std::optional<SaveStateRummy> parsed = SaveRecordReaderRummy::Parse(text, &error);
    ASSERT_EQ(parsed.has_value(), library.has_value());
    if (parsed) {
        EXPECT_EQ(ToJsonText(*parsed), ToJsonText(*library));
    } else {
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace

TEST(SaveRecordReaderTest, ReadsWhatTheRecordIsWrittenAs) {
    for (const SaveStateRummy& s : {Sample(), SaveStateRummy{}}) {
        const std::string text = ToJsonText(s);
        SaveStateRummy read;
        ASSERT_TRUE(SaveRecordReaderRummy::Read(text, read)) << text;
        EXPECT_EQ(ToJsonText(read), text);
    }
}

TEST(SaveRecordReaderTest, AgreesWithTheLibraryOrLeavesTheTextToIt) {
    const std::string text = ToJsonText(Sample());
    struct Case {
        std::string text;
        Reads reads;
    };
    const Case cases[] = {
        // Plain JSON written another way: spaces, keys in another order, keys left out, repeats.
        {Json::parse(text).dump(2), Reads::Both},
        {text + std::string(300, ' '), Reads::Both},  // a record padded to its stored size
        {R"({"PlayerTurn":1,"GameType":"nepali","PlayersList":[]})", Reads::Both},
        {R"({})", Reads::Both},
        {R"( { "PlayerTurn" : -0 , "PlayerTurn" : 4 } )", Reads::Both},
        {R"({"ShuffledCardList":[1,2],"ShuffledCardList":[3]})", Reads::Both},
        {R"({"PlayersList":[{"Index":1,"ListOfGroups":[{"GroupType":"Set"}]}]})", Reads::Both},
        // Valid JSON the reader does not take on: the library reads it as it always did.
        {R"({"PlayerTurn":null})", Reads::OnlyTheLibrary},
        {R"({"PlayerTurn":1.0})", Reads::OnlyTheLibrary},
        {R"({"PlayerTurn":1e2})", Reads::OnlyTheLibrary},
        {R"({"PlayerTurn":true})", Reads::OnlyTheLibrary},
        {R"({"GameType":"in\"dian"})", Reads::OnlyTheLibrary},
        {"{\"GameType\":\"caf\xc3\xa9\"}", Reads::OnlyTheLibrary},
        {R"({"Unknown":1,"PlayerTurn":2})", Reads::OnlyTheLibrary},
        {R"({"PlayerTurn":2147483648})", Reads::OnlyTheLibrary},
        {R"({"PlayerTurn":-2147483649})", Reads::OnlyTheLibrary},
        // Not JSON, or not a record: both refuse.
        {"", Reads::Neither},
        {"[]", Reads::Neither},
        {"{", Reads::Neither},
        {text.substr(0, text.size() - 1), Reads::Neither},
        {text + "x", Reads::Neither},
        {R"({"PlayerTurn":01})", Reads::Neither},
        {R"({"PlayerTurn":-})", Reads::Neither},
        {R"({"CardDrawn":truex})", Reads::Neither},
        {R"({"ShuffledCardList":[1,]})", Reads::Neither},
        {R"({"PlayerTurn":1,})", Reads::Neither},
        {"{\"GameType\":\"a\tb\"}", Reads::Neither},
    };
    for (const Case& c : cases) ExpectSameAsLibrary(c.text, c.reads);
}
