// The saved game: its exact text, restoring it in each phase of a turn, and records that cannot
// be restored.

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "engine/storage/Json.h"
#include "table/CardViewRummy.h"
#include "table/GameStartingPanelHandlerRummy.h"
#include "table/PickAndThrowNotificationRummy.h"
#include "table/SaveRecordReaderRummy.h"
#include "table/UIManagerRummy.h"
#include "tests/table/TableFlowHelpers.h"

using namespace table;

namespace {

// A store that keeps every text written under the record's key, over the table's own store.
struct RecordingStore : Preferences {
    std::unique_ptr<Preferences> in = Preferences::InMemory();
    std::vector<std::string>* writes = nullptr;
    // Takes over from the current store, with its record.
    static void Install(std::vector<std::string>& writes) {
        auto store = std::make_unique<RecordingStore>();
        store->writes = &writes;
        store->in->SetString(SaveStateHandlerRummy::SaveKey,
                             Preferences::Current().GetString(SaveStateHandlerRummy::SaveKey, ""));
        Preferences::SetCurrent(std::move(store));
    }
    int GetInt(const std::string& k, int d) const override { return in->GetInt(k, d); }
    float GetFloat(const std::string& k, float d) const override { return in->GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) const override {
        return in->GetString(k, d);
    }
    void SetInt(const std::string& k, int v) override { in->SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { in->SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override {
        if (k == SaveStateHandlerRummy::SaveKey) writes->push_back(v);
        in->SetString(k, v);
    }
    bool HasKey(const std::string& k) const override { return in->HasKey(k); }
    void DeleteKey(const std::string& k) override { in->DeleteKey(k); }
    void DeleteAll() override { in->DeleteAll(); }
    bool BeginTransaction() override { return in->BeginTransaction(); }
    bool CommitTransaction() override { return in->CommitTransaction(); }
};

class SaveRestoreTest : public TableFlowTest {
protected:
    // The live game matches the record: piles in order, every hand as a set of cards, the flags.
    void ExpectGameIs(const SaveStateRummy& saved) {
        const SaveStateRummy now = Save().BuildSaveState();
        EXPECT_EQ(now.ShuffledCardList, saved.ShuffledCardList);
        EXPECT_EQ(now.ThrownCardList, saved.ThrownCardList);
        EXPECT_EQ(now.JokerCardIndex, saved.JokerCardIndex);
        EXPECT_EQ(now.PlayerTurn, saved.PlayerTurn);
        EXPECT_EQ(now.CardDrawn, saved.CardDrawn);
        EXPECT_EQ(now.ThrowingTurn, saved.ThrowingTurn);
        EXPECT_EQ(now.GameStarted, saved.GameStarted);
        EXPECT_EQ(now.PlayerNumber, saved.PlayerNumber);
        EXPECT_EQ(now.LastGameRate, saved.LastGameRate);
        ASSERT_EQ(now.PlayersList.size(), saved.PlayersList.size());
        for (std::size_t i = 0; i < now.PlayersList.size(); ++i) {
            const auto& a = now.PlayersList[i];
            const auto& b = saved.PlayersList[i];
            EXPECT_EQ(std::multiset<int>(a.CardList.begin(), a.CardList.end()),
                      std::multiset<int>(b.CardList.begin(), b.CardList.end()))
                << "seat " << i;
            EXPECT_EQ(a.BotProfileIndex, b.BotProfileIndex);
            EXPECT_EQ(a.PlayerRepeatingTurnCount, b.PlayerRepeatingTurnCount);
            auto filled = [](const PlayerStateRummy& seat) {
                return std::count_if(seat.ListOfGroups.begin(), seat.ListOfGroups.end(),
                                     [](const SingleGroupData& g) { return !g.CardGroup.empty(); });
            };
            EXPECT_EQ(filled(a), filled(b)) << "seat " << i;
        }
        EXPECT_TRUE(Turns().CheckCardsInvariant()) << Log;
    }

    SaveStateRummy Record() {
        auto state = FromJsonText<SaveStateRummy>(Stored());
        EXPECT_TRUE(state.has_value()) << "no record";
        return state.value_or(SaveStateRummy{});
    }

    void Continue() { GameStartingPanelHandlerRummy::GetInstance()->ContinueSavedGame(); }
};

// The record's text: the fields in their order, compact, cards by Index.
TEST_F(SaveRestoreTest, RecordTextHasTheStoredShape) {
    DealTable(2);
    const std::string text = Stored();
    ASSERT_EQ(text.rfind("{\"PlayersList\":[{\"Index\":0,\"CardList\":[", 0), 0u) << text;
    const Json j = Json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"PlayersList", "JokerCardIndex", "ShuffledCardList", "ThrownCardList",
                                        "GameType", "PlayerTurn", "GameFinished", "GameStarted", "CardDrawn",
                                        "ThrowingTurn", "PlayerNumber", "NewRoundStarting", "LastGameRate"}));
    std::vector<std::string> seatKeys;
    for (const auto& [key, value] : j["PlayersList"][1].items()) seatKeys.push_back(key);
    EXPECT_EQ(seatKeys, (std::vector<std::string>{"Index", "CardList", "ListOfGroups", "BotProfileIndex",
                                                  "PlayerRepeatingTurnCount"}));
    EXPECT_EQ(j["GameType"], "indian");
    EXPECT_EQ(j["PlayerTurn"], 1);
    EXPECT_EQ(j["PlayerNumber"], 2);
    EXPECT_EQ(j["LastGameRate"], 10);
    EXPECT_EQ(j["NewRoundStarting"], false);
    EXPECT_EQ(j["JokerCardIndex"], Cards().GetJokerCard()->Index);
    EXPECT_EQ(text.find("\": "), std::string::npos);
    EXPECT_EQ(text.find(", "), std::string::npos);
}

// The record's own writer gives the JSON library's text byte for byte, for a dealt table and for
// records with empty lists and texts that need escaping.
TEST_F(SaveRestoreTest, RecordTextIsTheLibrarysText) {
    DealTable(3);
    SaveStateRummy dealt = Save().BuildSaveState();
    SaveStateRummy empty;
    SaveStateRummy odd = dealt;
    odd.GameType = "in\"di\\an\n";
    odd.PlayersList[1].ListOfGroups[0].GroupType = "caf\xc3\xa9";
    odd.PlayersList[2].ListOfGroups.clear();
    odd.ThrownCardList.clear();
    odd.JokerCardIndex = -1;
    odd.CardDrawn = odd.ThrowingTurn = odd.NewRoundStarting = true;
    // Long lists of the longest numbers and a text longer than the writer's buffer.
    SaveStateRummy extremes = dealt;
    extremes.PlayersList[1].ListOfGroups[0].GroupType.assign(700, 'g');
    extremes.ShuffledCardList.assign(97, std::numeric_limits<int>::min());
    extremes.ThrownCardList.assign(41, std::numeric_limits<int>::max());
    extremes.PlayersList[0].CardList.push_back(-7);
    extremes.PlayersList[2].CardList = {0, 9, 10, 99, 100, 999, 1000, 12345};  // the digits' table edges
    // One text written over the last, as each save reuses it: longer, shorter, escaped, plain.
    std::string reused;
    for (const SaveStateRummy* s : {&dealt, &empty, &odd, &dealt, &extremes, &empty}) {
        EXPECT_EQ(SaveStateHandlerRummy::RecordText(*s), ToJsonText(*s));
        SaveStateHandlerRummy::WriteRecordText(*s, reused);
        EXPECT_EQ(reused, ToJsonText(*s));
    }
    EXPECT_EQ(Stored(), ToJsonText(dealt));
}

// Saves one after another keep each seat's text and the piles' texts: whatever changed since the
// last record (one hand, a pile's end, a reshuffle, the seat count, a name to escape), the text
// is the JSON library's.
TEST_F(SaveRestoreTest, KeptRecordTextFollowsEveryChange) {
    DealTable(3);
    const SaveStateRummy dealt = Save().BuildSaveState();
    std::vector<SaveStateRummy> steps{dealt};
    auto next = [&](auto change) {
        SaveStateRummy s = steps.back();
        change(s);
        steps.push_back(s);
    };
    next([](SaveStateRummy& s) { s.PlayerTurn = 1; });  // nothing but a flag
    next([](SaveStateRummy& s) {  // a draw: the pile's last card into a hand
        s.PlayersList[1].CardList.push_back(s.ShuffledCardList.back());
        s.PlayersList[1].ListOfGroups[0].CardGroup.push_back(s.ShuffledCardList.back());
        s.ShuffledCardList.pop_back();
    });
    next([](SaveStateRummy& s) {  // a throw onto the discard pile
        s.ThrownCardList.push_back(s.PlayersList[1].CardList.back());
        s.PlayersList[1].CardList.pop_back();
        s.PlayersList[1].ListOfGroups[0].CardGroup.pop_back();
    });
    next([](SaveStateRummy& s) { s.PlayersList[2].ListOfGroups[0].GroupType = "Set"; });
    next([](SaveStateRummy& s) { s.PlayersList[0].ListOfGroups.pop_back(); });
    next([](SaveStateRummy& s) {  // the discard pile turned over into the draw pile
        s.ShuffledCardList = s.ThrownCardList;
        s.ThrownCardList.clear();
    });
    next([](SaveStateRummy& s) { s.ShuffledCardList.front() += 1000; });  // the first number only
    next([](SaveStateRummy& s) { s.PlayersList[1].ListOfGroups[0].GroupType = "caf\xc3\xa9\""; });
    next([](SaveStateRummy& s) { s.PlayersList[1].ListOfGroups[0].GroupType = "Set"; });
    next([](SaveStateRummy& s) { s.GameType = "in\"dian"; });
    next([](SaveStateRummy& s) { s.GameType = "indian"; });
    next([](SaveStateRummy& s) { s.PlayersList.pop_back(); });
    next([](SaveStateRummy& s) { s.PlayersList.push_back(s.PlayersList.front()); });
    next([](SaveStateRummy& s) { s = SaveStateRummy{}; });
    steps.push_back(dealt);
    SaveStateHandlerRummy::RecordTextKeeper keeper;
    std::string text;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        keeper.Write(steps[i], text);
        EXPECT_EQ(text, ToJsonText(steps[i])) << "step " << i;
    }
    // Told which seats changed since the last record, and now and then asked without being told
    // (it then compares every seat with what it kept), or for its own text padded as stored: the
    // same text.
    SaveStateHandlerRummy::RecordTextKeeper told;
    std::size_t storedSize = 0;
    // Among them a seat asked untold, changed while told, then asked untold as it first was.
    steps.insert(steps.end(), {dealt, dealt, steps[2], steps[2], dealt});
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::vector<char> changed(steps[i].PlayersList.size(), 1);
        for (std::size_t k = 0; i > 0 && k < changed.size() && k < steps[i - 1].PlayersList.size(); ++k)
            changed[k] = steps[i].PlayersList[k] != steps[i - 1].PlayersList[k];
        const std::string expected = ToJsonText(steps[i]);
        if (i % 3 == 1) {
            const std::string& padded = told.WritePadded(steps[i], changed, storedSize);
            EXPECT_EQ(padded.size(), storedSize) << "padded, step " << i;
            EXPECT_EQ(padded.substr(0, expected.size()), expected) << "padded, step " << i;
            EXPECT_EQ(padded.find_first_not_of(' ', expected.size()), std::string::npos) << "padded, step " << i;
            continue;
        }
        if (i % 3 == 2)
            told.Write(steps[i], text);
        else
            told.Write(steps[i], text, changed);
        EXPECT_EQ(text, expected) << "told, step " << i;
    }
}

// Each save refills the record of the one before: a hand with fewer groups, an emptied discard
// pile and a seat count that changed leave nothing of the older record behind.
TEST_F(SaveRestoreTest, EachSaveWritesTheLiveTableWhateverTheRecordBeforeHeld) {
    DealTable(3);
    ASSERT_TRUE(RunUntil([&] { return Turns().CurrentTurn == 0 && Flags().IsPlayersTurn; }, 5));
    HumanDrawsFromDeck();
    Save().SaveRummyGameState();
    ASSERT_EQ(Stored(), ToJsonText(Save().BuildSaveState()));
    ASSERT_GE(Hand(0).GroupList.size(), 2u);

    // Every card of the human into its first group; the discard pile back under the draw pile.
    table::HandRummy& human = Hand(0);
    for (std::size_t i = 1; i < human.GroupList.size(); ++i) {
        for (Card* c : human.GroupList[i]->CardsOfGroup) human.GroupList[0]->AddCardToList(c);
        human.GroupList[i]->CardsOfGroup.clear();
    }
    while (human.GroupList.size() > 1) human.RemoveGroupAt(human.GroupList.size() - 1);
    for (Card* c : Cards().GetAllThrownCards()) Cards().GetShuffleDeck().push_back(c);
    Cards().ClearAllThrownCards();
    Save().SaveRummyGameState();
    const SaveStateRummy record = Record();
    EXPECT_EQ(Stored(), ToJsonText(Save().BuildSaveState()));
    EXPECT_EQ(record.PlayersList[0].ListOfGroups.size(), 1u);
    EXPECT_TRUE(record.ThrownCardList.empty());

    // A seat fewer at the table.
    Players().PlayersList.pop_back();
    Save().SaveRummyGameState();
    EXPECT_EQ(Record().PlayersList.size(), 2u);
    EXPECT_EQ(Stored(), ToJsonText(Save().BuildSaveState()));
}

// A group's type is written again whenever it changes in place, and a group slot the record lost
// and got back names its new group's type, even when that is the type the lost group had.
TEST_F(SaveRestoreTest, EverySaveNamesEachGroupsTypeAsTheHandHasIt) {
    DealTable(2);
    table::HandRummy& human = Hand(0);
    ASSERT_GE(human.GroupList.size(), 2u);
    const auto saveAndCheck = [&](const char* step) {
        Save().SaveRummyGameState();
        const SaveStateRummy record = Record();
        ASSERT_EQ(record.PlayersList[0].ListOfGroups.size(), human.GroupList.size()) << step;
        for (std::size_t k = 0; k < human.GroupList.size(); ++k)
            EXPECT_EQ(record.PlayersList[0].ListOfGroups[k].GroupType,
                      ConstantRummy::Name(human.GroupList[k]->GroupType))
                << step << ", group " << k;
        EXPECT_EQ(Stored(), ToJsonText(Save().BuildSaveState())) << step;
    };
    saveAndCheck("dealt");
    for (GroupTypeRummy type : {GroupTypeRummy::Set, GroupTypeRummy::InvalidGroup, GroupTypeRummy::PureRun}) {
        human.GroupList[0]->GroupType = type;
        saveAndCheck("first group retyped");
    }
    // The last group's cards into the first, then a new group of them typed as the lost one.
    const GroupTypeRummy lastType = human.GroupList.back()->GroupType;
    CardListRummy moved;
    for (Card* c : human.GroupList.back()->CardsOfGroup) moved.push_back(c);
    for (Card* c : moved) human.GroupList[0]->AddCardToList(c);
    human.RemoveGroupAt(human.GroupList.size() - 1);
    saveAndCheck("a group fewer");
    for (Card* c : moved) human.GroupList[0]->CardsOfGroup.erase(
        std::find(human.GroupList[0]->CardsOfGroup.begin(), human.GroupList[0]->CardsOfGroup.end(), c));
    CardsGroupRummy* back = human.AddListToGroupList(std::span<Card* const>(moved.data(), moved.size()), -1);
    back->GroupType = lastType;
    saveAndCheck("the group back");
}

// The record's text is padded with spaces to a size kept from save to save, grown in whole steps
// with room to spare when the text needs more.
TEST(SaveRecordPaddingTest, TheStoredSizeIsKeptUntilTheTextNeedsMore) {
    struct Case {
        std::size_t length, keptBefore, stored;
    };
    const Case cases[] = {
        {0, 0, 256},      {128, 0, 256},     {129, 0, 512},     {1900, 0, 2048},
        {1900, 2304, 2304}, {1000, 2304, 2304}, {2176, 2304, 2304}, {2177, 2304, 2560},
    };
    for (const Case& c : cases) {
        std::string text(c.length, 'x');
        std::size_t kept = c.keptBefore;
        SaveStateHandlerRummy::PadToStoredSize(text, kept);
        EXPECT_EQ(kept, c.stored) << c.length << " after " << c.keptBefore;
        EXPECT_EQ(text.size(), c.stored);
        EXPECT_EQ(text.find_first_not_of('x'), c.length == c.stored ? std::string::npos : c.length);
        EXPECT_EQ(text.find_first_not_of(' ', c.length), std::string::npos);
    }
}

// As stored, the record is its text and spaces only; both readers take it as it is, and a save
// whose text got shorter keeps the stored size.
TEST_F(SaveRestoreTest, TheStoredRecordIsItsTextPaddedAndReadsAsIt) {
    DealTable(3);
    const auto expectPaddedRecord = [&](const char* step) {
        const std::string padded = StoredPadded();
        const std::string text = ToJsonText(Save().BuildSaveState());
        EXPECT_GT(padded.size(), text.size()) << step;
        EXPECT_EQ(padded.compare(0, text.size(), text), 0) << step;
        EXPECT_EQ(padded.find_first_not_of(' ', text.size()), std::string::npos) << step;
        SaveStateRummy read;
        EXPECT_TRUE(SaveRecordReaderRummy::Read(padded, read)) << step;
        EXPECT_EQ(ToJsonText(read), text) << step;
        const std::optional<SaveStateRummy> library = FromJsonText<SaveStateRummy>(padded);
        EXPECT_EQ(library ? ToJsonText(*library) : std::string("unread"), text) << step;
        return padded.size();
    };
    const std::size_t dealt = expectPaddedRecord("dealt");
    // Every card of the human into its first group: a shorter text, the same stored size.
    table::HandRummy& human = Hand(0);
    ASSERT_GE(human.GroupList.size(), 2u);
    for (std::size_t i = 1; i < human.GroupList.size(); ++i) {
        for (Card* c : human.GroupList[i]->CardsOfGroup) human.GroupList[0]->AddCardToList(c);
        human.GroupList[i]->CardsOfGroup.clear();
    }
    while (human.GroupList.size() > 1) human.RemoveGroupAt(human.GroupList.size() - 1);
    Save().SaveRummyGameState();
    EXPECT_EQ(expectPaddedRecord("one group"), dealt);
}

// Saving an unchanged table writes nothing; any change is written, and a record deleted by
// someone else is written again even when the table did not change.
TEST_F(SaveRestoreTest, UnchangedRecordIsNotWrittenAgain) {
    DealTable(2);
    std::vector<std::string> writes;
    RecordingStore::Install(writes);
    Save().SaveRummyGameState();
    EXPECT_EQ(writes.size(), 0u);
    Hand(1).PlayerRepeatingTurnCount += 1;
    Save().SaveRummyGameState();
    EXPECT_EQ(writes.size(), 1u);
    EXPECT_EQ(Record().PlayersList[1].PlayerRepeatingTurnCount, Hand(1).PlayerRepeatingTurnCount);
    Preferences::Current().DeleteKey(SaveStateHandlerRummy::SaveKey);
    Save().SaveRummyGameState();
    EXPECT_EQ(Stored(), ToJsonText(Save().BuildSaveState()));
}

// Once a bot has drawn, no record says it is still to draw: its throw is written together with
// the change of turn, so a game closed at any moment of the turn never replays the bot's draw.
TEST_F(SaveRestoreTest, NoRecordOfABotTurnAfterItsThrowBeforeTheTurnPassed) {
    DealTable(3);
    ASSERT_TRUE(RunUntil([&] { return Turns().CurrentTurn == 1 && Flags().CardDrawn; }, 5));
    std::vector<std::string> writes;
    RecordingStore::Install(writes);
    ASSERT_TRUE(RunUntil([&] { return Turns().CurrentTurn == 2; }, 5));
    ASSERT_FALSE(writes.empty());
    for (const std::string& text : writes) {
        const auto record = FromJsonText<SaveStateRummy>(text);
        ASSERT_TRUE(record.has_value());
        EXPECT_FALSE(record->PlayerTurn == 1 && !record->CardDrawn) << text;
    }
    const SaveStateRummy last = Record();
    EXPECT_EQ(last.PlayerTurn, 2);
    EXPECT_EQ(last.PlayersList[1].CardList.size(), 13u);
    EXPECT_EQ(Stored(), ToJsonText(Save().BuildSaveState()));
}

// Closed right after a bot's draw: the bot throws 1 s after continuing, without drawing again.
TEST_F(SaveRestoreTest, RestoredAfterBotDrawThrowsWithoutDrawingAgain) {
    DealTable(3);
    // The record written after the draw (the throw follows within the same frame).
    ASSERT_TRUE(RunUntil([&] { return Turns().CurrentTurn == 1 && Flags().CardDrawn; }, 5));
    Save().SaveRummyGameState();
    const SaveStateRummy saved = Record();
    EXPECT_EQ(saved.PlayersList[1].CardList.size(), 14u);
    const int played = Profile::GetPlayerStats(EPlayerStats::games_played);
    ZeltoConstants::GameRate = 50;  // the lobby's table is not the record's

    Relaunch();
    EXPECT_TRUE(Save().SavedDatLoaded);
    EXPECT_FALSE(GameStartingPanelHandlerRummy::GetInstance()->PanelShown());
    EXPECT_FALSE(Flags().IsGameActive);
    EXPECT_TRUE(UIManagerRummy::GetInstance()->JokerInDisplayPanel->ActiveSelf());  // the wild rank shown
    EXPECT_EQ(ZeltoConstants::GameRate, 10);
    ExpectGameIs(saved);
    for (Card* card : Hand(1).CardList) EXPECT_EQ(card->ParentListIndex, 1);

    Continue();
    EXPECT_TRUE(Flags().IsGameActive);
    Run(0.95);
    EXPECT_EQ(Hand(1).CardList.size(), 14u);
    Run(0.1);
    EXPECT_EQ(Hand(1).CardList.size(), 13u);
    EXPECT_EQ(Cards().GetShuffleDeck().size(), saved.ShuffledCardList.size());
    EXPECT_EQ(Cards().GetAllThrownCards().size(), saved.ThrownCardList.size() + 1);
    EXPECT_EQ(Turns().CurrentTurn, 2);
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_played), played);  // continuing is no new game
    EXPECT_TRUE(Turns().CheckCardsInvariant()) << Log;
}

// A bot's draw that empties the draw pile refills it from the discards, and the discard
// history empties with the pile. Closed while that card is still flying to the seat, the record
// holds the empty pile: continued, the bot throws onto a refilled one. (Continued so, the pile
// stayed empty: the bots passed their turns without a card and the human could never draw.)
class DrawPileRefillTest : public SaveRestoreTest, public testing::WithParamInterface<bool> {};

TEST_P(DrawPileRefillTest, TheDrawThatEmptiesThePileRefillsItAlsoWhenClosedInBetween) {
    DealTable(3);
    LeaveOneCardInTheDrawPile();
    const std::size_t discards = Cards().GetAllThrownCards().size();
    ASSERT_TRUE(RunUntil([&] { return Turns().CurrentTurn == 1 && Flags().CardDrawn; }, 5));
    ASSERT_TRUE(Cards().GetShuffleDeck().empty());
    if (GetParam()) {
        Save().SaveRummyGameState();
        ASSERT_TRUE(Record().ShuffledCardList.empty());
        Relaunch();
        Continue();
    }
    ASSERT_TRUE(RunUntil([&] { return Turns().CurrentTurn == 2; }, 5));
    EXPECT_EQ(Cards().GetShuffleDeck().size(), discards);
    ASSERT_EQ(Cards().GetAllThrownCards().size(), 1u);  // the bot's throw on the new pile
    EXPECT_EQ(ThrownCardScroller::GetInstance()->Cards(), Cards().GetAllThrownCards());
    ASSERT_TRUE(RunUntil([&] { return Turns().CurrentTurn == 0; }, 5));
    EXPECT_EQ(Hand(2).CardList.size(), 13u);
    EXPECT_EQ(Cards().GetShuffleDeck().size() + Cards().GetAllThrownCards().size(), discards + 1);
    EXPECT_TRUE(Turns().CheckCardsInvariant()) << Log;
}

INSTANTIATE_TEST_SUITE_P(PlayedThroughOrClosedAfterTheDraw, DrawPileRefillTest, testing::Bool());

// A record written while a bot's winning card is still flying to its seat (the human's fan
// laid out then writes one) would, continued, have the bot throw from the hand it was about to
// show: that moment writes nothing, and continuing plays the turn again, to the same show.
TEST_F(SaveRestoreTest, ClosedBetweenABotsWinningDrawAndItsShowTheBotStillShows) {
    Random::Shared().Seed(3);
    DealTable(2);
    bool pending = false;
    for (int guard = 0; guard < 200; ++guard) {
        ASSERT_TRUE(RunUntil(
            [&] {
                return (pending = Turns().BotShowPending()) ||
                       (Turns().CurrentTurn == 0 && Flags().IsPlayersTurn);
            },
            30));
        if (pending) break;
        HumanDrawsFromDeck();
        HumanThrowsLast();
    }
    ASSERT_TRUE(pending) << "no bot got a hand to show";
    const std::string before = Stored();
    Save().SaveRummyGameState();
    EXPECT_EQ(Stored(), before);
    const SaveStateRummy saved = Record();
    EXPECT_EQ(saved.PlayerTurn, 1);
    EXPECT_FALSE(saved.CardDrawn);

    Relaunch();
    Continue();
    ASSERT_TRUE(RunUntil([&] { return Flags().GameFinished; }, 5)) << "the bot threw instead of showing";
    EXPECT_EQ(Flags().WinnerIndex, 1);
    EXPECT_EQ(Hand(0).CardList.size(), 13u);
}

// A bot's lives are not in the record: restored, they follow from its groups, as they were when
// the game was saved (they were left unset, so a restored bot played its next turn as one
// without a run).
TEST_F(SaveRestoreTest, RestoredBotsKeepTheirLives) {
    Random::Shared().Seed(5);
    DealTable(4);
    auto lives = [&] {
        std::vector<std::array<bool, 2>> all;
        for (int seat = 1; seat < 4; ++seat)
            all.push_back({Hand(seat).PureSeqFound, Hand(seat).TwoSequenceFound});
        return all;
    };
    auto anyPureRun = [&] {
        for (int seat = 1; seat < 4; ++seat)
            if (Hand(seat).PureSeqFound) return true;
        return false;
    };
    for (int guard = 0; guard < 60; ++guard) {
        ASSERT_TRUE(RunUntil(
            [&] { return Flags().GameFinished || (Turns().CurrentTurn == 0 && Flags().IsPlayersTurn); }, 30));
        ASSERT_FALSE(Flags().GameFinished);
        if (anyPureRun()) break;
        HumanDrawsFromDeck();
        HumanThrowsLast();
    }
    ASSERT_TRUE(anyPureRun()) << "no bot made a pure run";
    ASSERT_TRUE(RunUntil([&] { return !Players().GetHumanPlayer()->Arranging(); }, 5));
    Save().SaveRummyGameState();
    const auto before = lives();
    Relaunch();
    EXPECT_EQ(lives(), before);
}

// Closed in a bot's turn before its draw: the whole turn is played again 1 s after continuing.
TEST_F(SaveRestoreTest, RestoredBeforeBotDrawReplaysTheWholeTurn) {
    DealTable(2);
    const SaveStateRummy saved = Record();
    ASSERT_EQ(saved.PlayerTurn, 1);
    ASSERT_FALSE(saved.CardDrawn);
    Relaunch();
    ExpectGameIs(saved);
    Continue();
    Continue();  // a second tap on continue starts nothing more
    Run(0.95);
    EXPECT_EQ(Cards().GetShuffleDeck().size(), saved.ShuffledCardList.size());
    ASSERT_TRUE(RunUntil([&] { return Turns().CurrentTurn == 0; }, 3));
    EXPECT_EQ(Cards().GetShuffleDeck().size(), saved.ShuffledCardList.size() - 1);
    EXPECT_EQ(Cards().GetAllThrownCards().size(), 1u);
    Run(2);
    EXPECT_EQ(Turns().CurrentTurn, 0);  // one bot turn only
}

// Closed right after the human's draw: the drawn card is in the hand, the pile glows stay off,
// and "Throw a Card" is showing 1 s (game time) plus 2.5 s (real time) after continuing.
TEST_F(SaveRestoreTest, RestoredAfterHumanDrawPromptsTheThrow) {
    DealTable(2);
    ASSERT_TRUE(RunUntil([&] { return Turns().CurrentTurn == 0 && Flags().IsPlayersTurn; }, 5));
    Card* drawn = HumanDrawsFromDeck();
    Save().SaveRummyGameState();  // as the layout after the draw does
    const SaveStateRummy saved = Record();
    ASSERT_TRUE(saved.CardDrawn);
    const int drawnIndex = drawn->Index;

    Relaunch();
    RecordingScreen screen;
    TableLinksRummy::SetScreen(&screen);
    ExpectGameIs(saved);
    EXPECT_TRUE(Flags().IsPlayersTurn);
    EXPECT_TRUE(std::any_of(Hand(0).CardList.begin(), Hand(0).CardList.end(),
                            [&](const Card* c) { return c->Index == drawnIndex; }));
    GameClock().SetTimeScale(1);
    Continue();
    auto* prompt = PickAndThrowNotificationRummy::GetInstance();
    Run(3.6);
    ASSERT_TRUE(prompt->ShowingNotification);
    EXPECT_EQ(prompt->CurrentMessage(), "Throw a Card");
    EXPECT_EQ(screen.Count("glow on"), 0);
    EXPECT_GE(screen.Count("glow off"), 1);
    TableLinksRummy::ClearScreen(&screen);
    HumanThrowsLast();
    EXPECT_EQ(Turns().CurrentTurn, 1);
    EXPECT_TRUE(Turns().CheckCardsInvariant()) << Log;
}

// A restored turn the human ends within the pause that opens it stays ended: the next seat's
// turn does not become the human's.
TEST_F(SaveRestoreTest, RestoredHumanTurnThrownDuringItsPauseStaysEnded) {
    DealTable(2);
    ASSERT_TRUE(RunUntil([&] { return Turns().CurrentTurn == 0 && Flags().IsPlayersTurn; }, 5));
    HumanDrawsFromDeck();
    Save().SaveRummyGameState();
    Relaunch();
    RecordingScreen screen;
    TableLinksRummy::SetScreen(&screen);
    GameClock().SetTimeScale(1);
    Continue();
    Run(0.5);
    HumanThrowsLast();
    ASSERT_EQ(Turns().CurrentTurn, 1);
    Run(0.6);  // the restored turn's pause is over, the bot's is not
    EXPECT_FALSE(Flags().IsPlayersTurn);
    EXPECT_EQ(screen.Count("glow on"), 0);
    TableLinksRummy::ClearScreen(&screen);
}

// A restored game is dealt from the card set of the record, whatever the preferences say now.
TEST_F(SaveRestoreTest, RestoreUsesTheSavedCardSetNotTheCurrentPreferences) {
    Preferences::Current().SetInt("Number_of_Deck_in_Use", 1);
    Preferences::Current().SetInt("Use_joker_card", 0);
    DealTable(2);
    const SaveStateRummy saved = Record();
    ASSERT_EQ(Cards().GetDeck().size(), 52u);
    Preferences::Current().SetInt("Number_of_Deck_in_Use", 2);
    Preferences::Current().SetInt("Use_joker_card", 1);
    Relaunch();
    EXPECT_TRUE(Save().SavedDatLoaded);
    EXPECT_EQ(Cards().GetDeck().size(), 52u);
    ExpectGameIs(saved);
}

// ---- records that cannot be restored ----

struct BadRecordCase {
    const char* name;
    std::function<void(Json&)> spoil;
};

class BadRecordTest : public SaveRestoreTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(BadRecordTest, IsMovedAsideAndTheTableStartsFresh) {
    DealTable(3);
    Json j = Json::parse(Stored());
    GetParam().spoil(j);
    const std::string bad = j.is_string() ? j.get<std::string>() : j.dump();
    Preferences::Current().SetString(SaveStateHandlerRummy::SaveKey, bad);
    Log.clear();

    Relaunch();
    EXPECT_FALSE(Save().SavedDatLoaded);
    EXPECT_TRUE(GameStartingPanelHandlerRummy::GetInstance()->PanelShown());
    EXPECT_FALSE(Preferences::Current().HasKey(SaveStateHandlerRummy::SaveKey));
    EXPECT_EQ(Preferences::Current().GetString(SaveStateHandlerRummy::BadSaveKey, ""), bad);
    EXPECT_NE(Log.find("saved game cannot be restored"), std::string::npos) << Log;
    // The table plays on as a new game.
    GameStartingPanelHandlerRummy::GetInstance()->SubmitPlayerNumber();
    ASSERT_TRUE(RunUntil([&] { return Flags().GameStarted; }, 5));
    EXPECT_TRUE(Turns().CheckCardsInvariant()) << Log;
}

INSTANTIATE_TEST_SUITE_P(
    Records, BadRecordTest,
    ::testing::Values(
        BadRecordCase{"NotJson", [](Json& j) { j = std::string("{\"PlayersList\":[{\"Index\":0,"); }},
        BadRecordCase{"WrongTypes", [](Json& j) { j["PlayersList"] = "three"; }},
        BadRecordCase{"UnknownCard", [](Json& j) { j["ShuffledCardList"][0] = 240; }},
        BadRecordCase{"NegativeCard", [](Json& j) { j["ThrownCardList"].push_back(-1); }},
        BadRecordCase{"CardTwice",
                      [](Json& j) { j["ShuffledCardList"][0] = j["PlayersList"][1]["CardList"][0]; }},
        BadRecordCase{"CardMissing", [](Json& j) { j["ShuffledCardList"].erase(0); }},
        BadRecordCase{"SeatCount", [](Json& j) { j["PlayerNumber"] = 7; }},
        BadRecordCase{"SeatListShort", [](Json& j) { j["PlayersList"].erase(2); }},
        BadRecordCase{"Turn", [](Json& j) { j["PlayerTurn"] = 3; }},
        BadRecordCase{"Variant", [](Json& j) { j["GameType"] = "klondike"; }},
        BadRecordCase{"HandTooLarge",
                      [](Json& j) {
                          const Json card = j["ShuffledCardList"][0];
                          j["ShuffledCardList"].erase(0);
                          j["PlayersList"][2]["CardList"].push_back(card);
                          j["PlayersList"][2]["ListOfGroups"][0]["CardGroup"].push_back(card);
                      }},
        BadRecordCase{"GroupsDoNotHoldTheHand",
                      [](Json& j) { j["PlayersList"][0]["ListOfGroups"][0]["CardGroup"].erase(0); }}),
    [](const ::testing::TestParamInfo<BadRecordCase>& info) { return std::string(info.param.name); });

// A record of a finished game ends it at once when continued, the seat in turn as the winner.
TEST_F(SaveRestoreTest, FinishedRecordDeclaresTheSeatInTurn) {
    for (const int turn : {1, 0}) {
        ResetTableStatics();
        MakeApp();
        DealTable(2);
        Json j = Json::parse(Stored());
        j["GameFinished"] = true;
        j["PlayerTurn"] = turn;
        Preferences::Current().SetString(SaveStateHandlerRummy::SaveKey, j.dump());
        Relaunch();
        ASSERT_TRUE(Save().SavedDatLoaded) << turn;
        Continue();
        ASSERT_TRUE(RunUntil([&] { return Game().AllBotShowedCard; }, 5)) << turn;
        EXPECT_EQ(Flags().WinnerIndex, turn);
        if (turn == 0) {
            EXPECT_TRUE(Game().HumanShowedCard);
        }
    }
}

// A text of one character or less is no saved game at all: nothing is moved aside.
TEST_F(SaveRestoreTest, ShortTextIsNoSavedGame) {
    Preferences::Current().SetString(SaveStateHandlerRummy::SaveKey, "x");
    LoadTable();
    EXPECT_FALSE(SaveStateHandlerRummy::SaveDataExists());
    EXPECT_TRUE(GameStartingPanelHandlerRummy::GetInstance()->PanelShown());
    EXPECT_FALSE(Preferences::Current().HasKey(SaveStateHandlerRummy::BadSaveKey));
}

// A finished game is not written again once its record has been deleted.
TEST_F(SaveRestoreTest, FinishedGameIsNotSavedAgain) {
    DealTable(2);
    Game().SetBotWinner(1);
    Save().ClearSavedData();
    const int played = Profile::GetPlayerStats(EPlayerStats::games_played);
    Save().SaveRummyGameState();
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(Profile::GetPlayerStats(EPlayerStats::games_played), played);
}

}  // namespace
