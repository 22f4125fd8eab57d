#include "table/SaveStateHandlerRummy.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/core/Transform.h"
#include "engine/storage/Analytics.h"
#include "engine/storage/Preferences.h"
#include "progression/Profile.h"
#include "progression/UserDataManager.h"
#include "progression/ZeltoConstants.h"
#include "rules/LogicToGroupCards.h"
#include "table/CardDistributionRummy.h"
#include "table/CardViewRummy.h"
#include "table/GameManagerRummy.h"
#include "table/GameSpeedRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/SaveRecordReaderRummy.h"
#include "table/TableLinksRummy.h"
#include "table/TurnHandleRummy.h"

namespace table {

namespace {

constexpr int kPackSize = 52;
constexpr int kFirstPrintedJoker = 104;

std::string StoredText() {
    return Preferences::Current().GetString(SaveStateHandlerRummy::SaveKey, "");
}

// A name kept from the last save is most often the same: compared, not copied again. True when
// it changed.
bool AssignName(std::string& to, std::string_view name) {
    if (to == name) return false;
    to.assign(name);
    return true;
}

// True when out held other indices before.
bool IndicesOf(std::span<Card* const> cards, std::vector<int>& out) {
    // Most lists are as the last save left them: read through first, write from the first
    // difference on. Sized once and written in place (a push per card cost twice as much).
    std::size_t i = 0;
    if (out.size() == cards.size()) {
        const int* kept = out.data();
        while (i < cards.size() && kept[i] == cards[i]->Index) ++i;
        if (i == cards.size()) return false;
    } else {
        out.resize(cards.size());
    }
    int* to = out.data();
    for (; i < cards.size(); ++i) to[i] = cards[i]->Index;
    return true;
}

template <typename T>
bool Assign(T& to, const T& value) {
    const bool changed = to != value;
    to = value;
    return changed;
}

// Every card a record names, in one list (hands, piles, the indicator).
std::vector<int> AllCardsOf(const SaveStateRummy& state) {
    std::vector<int> all;
    for (const PlayerStateRummy& seat : state.PlayersList)
        all.insert(all.end(), seat.CardList.begin(), seat.CardList.end());
    all.insert(all.end(), state.ShuffledCardList.begin(), state.ShuffledCardList.end());
    all.insert(all.end(), state.ThrownCardList.begin(), state.ThrownCardList.end());
    all.push_back(state.JokerCardIndex);
    return all;
}

struct SavedCardSet {
    int packs = 2;
    bool printedJokers = false;
};

// The card set a record was dealt from, read from the cards it names.
SavedCardSet CardSetOf(const SaveStateRummy& state) {
    SavedCardSet set;
    set.packs = 1;
    for (int index : AllCardsOf(state)) {
        if (index >= kPackSize && index < 2 * kPackSize) set.packs = 2;
        if (index >= kFirstPrintedJoker) set.printedJokers = true;
    }
    return set;
}

}  // namespace

void SaveStateHandlerRummy::Awake() {
    RegisterInstance(this);
}

void SaveStateHandlerRummy::OnDestroy() {
    ClearInstance(this);
}

bool SaveStateHandlerRummy::SaveDataExists() {
    return Preferences::Current().ViewString(SaveKey).size() > 1;
}

bool SaveStateHandlerRummy::SavedGameDoesNotExists() {
    return Preferences::Current().ViewString(SaveKey).empty();
}

void SaveStateHandlerRummy::ClearSavedData() {
    Preferences::Current().DeleteKey(SaveKey);
    SavedDatLoaded = false;
}

// ---- writing ----

SaveStateRummy SaveStateHandlerRummy::BuildSaveState() {
    SaveStateRummy state;
    std::vector<char> changed;
    GroupTypesKept types;
    FillSaveState(state, changed, types);
    return state;
}

void SaveStateHandlerRummy::FillSaveState(SaveStateRummy& state, std::vector<char>& changedSeats,
                                          GroupTypesKept& groupTypes) {
    // Every field is set again and the lists are refilled in place: a record kept from the last
    // save reuses its lists' storage.
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    if (!game || !players) {
        state = SaveStateRummy{};
        changedSeats.clear();
        groupTypes.clear();
        return;
    }
    const GameFlagsRummy& flags = game->Flags();
    CardManagerRummy& cards = game->Context().Cards;
    AssignName(state.GameType, ConstantRummy::Name(GameManagerRummy::CountryGameType));
    state.PlayerTurn = TurnHandleRummy::GetInstance() ? TurnHandleRummy::GetInstance()->CurrentTurn : 0;
    state.GameFinished = flags.GameFinished;
    state.GameStarted = flags.GameStarted;
    state.CardDrawn = flags.CardDrawn;
    state.ThrowingTurn = flags.ThrowingTurn;
    state.PlayerNumber = PlayersManagerRummy::NumberOfPlayers;
    const Card* joker = cards.GetJokerCard();
    state.JokerCardIndex = joker ? joker->Index : 0;
    state.NewRoundStarting = flags.NewRoundStarting;
    state.LastGameRate = ZeltoConstants::GameRate;
    const std::size_t seats = players->PlayersList.size();
    // A seat new to the list is a change; the others tell as they are refilled.
    changedSeats.assign(seats, 0);
    for (std::size_t i = state.PlayersList.size(); i < seats; ++i) changedSeats[i] = 1;
    state.PlayersList.resize(seats);
    groupTypes.resize(seats);
    for (std::size_t i = 0; i < seats; ++i) {
        const HandRummy& hand = players->PlayersList[i]->Hand;
        PlayerStateRummy& saved = state.PlayersList[i];
        std::vector<GroupTypeRummy>& types = groupTypes[i];
        bool changed = Assign(saved.Index, hand.PlayerIndex);
        changed |= Assign(saved.PlayerRepeatingTurnCount, hand.PlayerRepeatingTurnCount);
        changed |= Assign(saved.BotProfileIndex, hand.BotProfileIndex);
        changed |= IndicesOf(hand.CardList, saved.CardList);
        changed |= saved.ListOfGroups.size() != hand.GroupList.size();
        saved.ListOfGroups.resize(hand.GroupList.size());
        // A group's name is written only when its type differs from the one it was written from.
        types.resize(hand.GroupList.size(), kNoGroupType);
        for (std::size_t k = 0; k < hand.GroupList.size(); ++k) {
            const CardsGroupRummy* group = hand.GroupList[k];
            SingleGroupData& g = saved.ListOfGroups[k];
            changed |= IndicesOf(group->CardsOfGroup, g.CardGroup);
            changed |= Assign(g.GroupIndex, group->GroupIndex);
            if (types[k] != group->GroupType) {
                changed |= AssignName(g.GroupType, ConstantRummy::Name(group->GroupType));
                types[k] = group->GroupType;
            }
        }
        changedSeats[i] |= changed ? 1 : 0;
    }
    IndicesOf(cards.GetShuffleDeck(), state.ShuffledCardList);
    IndicesOf(cards.GetAllThrownCards(), state.ThrownCardList);
}

void SaveStateHandlerRummy::PadToStoredSize(std::string& text, std::size_t& storedSize) {
    // Room for a seat's text to grow by a group or two before the size must change.
    constexpr std::size_t kRoom = 128;
    constexpr std::size_t kStep = 256;
    const std::size_t needed = (text.size() + kRoom + kStep - 1) / kStep * kStep;
    storedSize = std::max(storedSize, needed);
    text.resize(storedSize, ' ');
}

void SaveStateHandlerRummy::SaveRummyGameState() {
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    if (!players || !game) return;
    if (TableLinksRummy::Screen().TouchCardIsRemoved()) return;
    if (PlayerRummy* human = players->GetHumanPlayer(); human && human->Arranging()) return;
    // A finished game is never written again: its record was deleted at the end.
    if (game->Flags().GameFinished) return;
    // Nor is a bot's winning draw before its show: continued from such a record, the bot would
    // throw from the hand it was about to show. The record of the turn's start stays, and the
    // turn is played again from there (the same draw, the same show).
    if (TurnHandleRummy* turns = TurnHandleRummy::GetInstance(); turns && turns->BotShowPending()) return;
    FillSaveState(_record, _changedSeats, _groupTypes);
    // The writer wrote the last fill of this record: the seats that fill left alone keep their text.
    const std::string& text = _recordWriter.WritePadded(_record, _changedSeats, _storedSize);
    // The key made once, not at each of a save's calls into the store.
    static const std::string key(SaveKey);
    Preferences& store = Preferences::Current();
    // The stored text is looked at where the store keeps it, not copied.
    const std::string_view stored = store.ViewString(key);
    // The same record again (several steps of a turn save): the store already holds it, so the
    // write and its commit are skipped. Anything that differs is written.
    if (!stored.empty() && stored == text) return;
    if (stored.empty()) IncrementRummyGamePlays();
    store.SetString(key, text);
}

namespace {

constexpr std::size_t kLongestInt = 11;  // "-2147483648"

// Card indices, counts and flags are small: their digits come from a table.
struct SmallNumber {
    char digits[4];
    unsigned char length;
};
constexpr int kSmall = 1000;
constexpr std::array<SmallNumber, kSmall> kSmallNumbers = [] {
    std::array<SmallNumber, kSmall> table{};
    for (int n = 0; n < kSmall; ++n) {
        SmallNumber& entry = table[static_cast<std::size_t>(n)];
        entry.length = static_cast<unsigned char>(n >= 100 ? 3 : n >= 10 ? 2 : 1);
        for (int k = entry.length - 1, rest = n; k >= 0; --k, rest /= 10) entry.digits[k] = static_cast<char>('0' + rest % 10);
    }
    return table;
}();

// Writes v at to, where room for kLongestInt is; returns the end of its digits.
inline char* PutInt(char* to, int v) {
    if (static_cast<unsigned>(v) < static_cast<unsigned>(kSmall)) {
        const SmallNumber& n = kSmallNumbers[static_cast<std::size_t>(v)];
        std::memcpy(to, n.digits, sizeof n.digits);
        return to + n.length;
    }
    return std::to_chars(to, to + kLongestInt, v).ptr;
}

}  // namespace

std::string SaveStateHandlerRummy::RecordText(const SaveStateRummy& s) {
    std::string out;
    WriteRecordText(s, out);
    return out;
}

namespace {

// Writes a key or punctuation written in the code at to.
template <std::size_t N>
char* Put(char* to, const char (&s)[N]) {
    std::memcpy(to, s, N - 1);
    return to + N - 1;
}

char* Put(char* to, std::string_view s) {
    std::memcpy(to, s.data(), s.size());
    return to + s.size();
}

char* PutBool(char* to, bool b) {
    if (b) return Put(to, "true");
    return Put(to, "false");
}

// A key (with the punctuation before it) and its value.
template <std::size_t N>
char* PutField(char* to, const char (&key)[N], int v) {
    return PutInt(Put(to, key), v);
}
template <std::size_t N>
char* PutField(char* to, const char (&key)[N], bool b) {
    return PutBool(Put(to, key), b);
}

char* PutInts(char* to, const std::vector<int>& v) {
    *to++ = '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) *to++ = ',';
        to = PutInt(to, v[i]);
    }
    *to++ = ']';
    return to;
}

// A seat's text, written by pointer into room made for its longest form and cut to
// size after: a seat written again at a save is the writer's main work, and checking for room
// before every number cost as much as the numbers.
void WriteSeatText(std::string& out, const PlayerStateRummy& p) {
    const auto ints = [](const std::vector<int>& v) { return 2 + v.size() * (kLongestInt + 1); };
    std::size_t most = 96 + 3 * kLongestInt + ints(p.CardList);
    for (const SingleGroupData& g : p.ListOfGroups) most += 48 + kLongestInt + g.GroupType.size() + ints(g.CardGroup);
    out.resize(most);
    char* to = out.data();
    to = PutField(to, "{\"Index\":", p.Index);
    to = Put(to, ",\"CardList\":");
    to = PutInts(to, p.CardList);
    to = Put(to, ",\"ListOfGroups\":[");
    for (std::size_t k = 0; k < p.ListOfGroups.size(); ++k) {
        const SingleGroupData& g = p.ListOfGroups[k];
        if (k) *to++ = ',';
        to = Put(to, "{\"CardGroup\":");
        to = PutInts(to, g.CardGroup);
        to = PutField(to, ",\"GroupIndex\":", g.GroupIndex);
        to = Put(to, ",\"GroupType\":\"");
        to = Put(to, std::string_view(g.GroupType));
        to = Put(to, "\"}");
    }
    to = PutField(to, "],\"BotProfileIndex\":", p.BotProfileIndex);
    to = PutField(to, ",\"PlayerRepeatingTurnCount\":", p.PlayerRepeatingTurnCount);
    *to++ = '}';
    out.resize(static_cast<std::size_t>(to - out.data()));
}

// Appends everything after the seats (the joker, the piles given as their numbers' text, the
// flags), by pointer into room made for its longest form.
void AppendTail(std::string& out, const SaveStateRummy& s, std::string_view shuffled, std::string_view thrown) {
    const std::size_t from = out.size();
    out.resize(from + 320 + s.GameType.size() + shuffled.size() + thrown.size());
    char* to = out.data() + from;
    to = PutField(to, "],\"JokerCardIndex\":", s.JokerCardIndex);
    to = Put(to, ",\"ShuffledCardList\":[");
    to = Put(to, shuffled);
    to = Put(to, "],\"ThrownCardList\":[");
    to = Put(to, thrown);
    to = Put(to, "],\"GameType\":\"");
    to = Put(to, std::string_view(s.GameType));
    to = PutField(to, "\",\"PlayerTurn\":", s.PlayerTurn);
    to = PutField(to, ",\"GameFinished\":", s.GameFinished);
    to = PutField(to, ",\"GameStarted\":", s.GameStarted);
    to = PutField(to, ",\"CardDrawn\":", s.CardDrawn);
    to = PutField(to, ",\"ThrowingTurn\":", s.ThrowingTurn);
    to = PutField(to, ",\"PlayerNumber\":", s.PlayerNumber);
    to = PutField(to, ",\"NewRoundStarting\":", s.NewRoundStarting);
    to = PutField(to, ",\"LastGameRate\":", s.LastGameRate);
    *to++ = '}';
    out.resize(static_cast<std::size_t>(to - out.data()));
}

}  // namespace

void SaveStateHandlerRummy::WriteRecordText(const SaveStateRummy& s, std::string& out) {
    // The same text as the JSON library's compact form, written straight from the record (the
    // library's tree of ordered maps cost more than the rest of a turn): a keeper's first text.
    RecordTextKeeper().Write(s, out);
}

void SaveStateHandlerRummy::RecordTextKeeper::IntsText::Update(const std::vector<int>& values) {
    const std::size_t common = std::min(values.size(), Values.size());
    std::size_t same = 0;
    // A pile changes at its end (a draw takes the last card, a throw adds one): the part both
    // lists share is most often equal whole, which one comparison tells.
    if (common > 0 && std::memcmp(values.data(), Values.data(), common * sizeof(int)) == 0)
        same = common;
    else
        while (same < common && values[same] == Values[same]) ++same;
    if (same == values.size() && same == Values.size()) return;
    Text.resize(same ? Ends[same - 1] : 0);
    Ends.resize(same);
    Values.resize(same);
    Values.insert(Values.end(), values.begin() + static_cast<std::ptrdiff_t>(same), values.end());
    const std::size_t from = Text.size();
    Text.resize(from + (values.size() - same) * (kLongestInt + 1));
    char* const start = Text.data();
    char* to = start + from;
    for (std::size_t i = same; i < values.size(); ++i) {
        if (i) *to++ = ',';
        to = PutInt(to, values[i]);
        Ends.push_back(static_cast<std::size_t>(to - start));
    }
    Text.resize(static_cast<std::size_t>(to - start));
}

void SaveStateHandlerRummy::RecordTextKeeper::Write(const SaveStateRummy& s, std::string& out) {
    Write(s, out, {});
}

void SaveStateHandlerRummy::RecordTextKeeper::Write(const SaveStateRummy& s, std::string& out,
                                                    std::span<const char> changedSeats) {
    Update(s, changedSeats);
    out.assign(_text);
}

const std::string& SaveStateHandlerRummy::RecordTextKeeper::WritePadded(const SaveStateRummy& s,
                                                                        std::span<const char> changedSeats,
                                                                        std::size_t& storedSize) {
    Update(s, changedSeats);
    PadToStoredSize(_text, storedSize);
    return _text;
}

void SaveStateHandlerRummy::RecordTextKeeper::Update(const SaveStateRummy& s, std::span<const char> changedSeats) {
    // The seats first: each one that changed is written again into its own text, and one whose
    // group names would need escaping sends the whole record to the JSON library. Kept seats
    // were checked when they were written.
    static constexpr std::string_view kHead = "{\"PlayersList\":[";
    bool plain = IsPlainJsonText(s.GameType);
    // The kept text is spliced seat by seat while it holds the same seats; otherwise it is
    // written whole from the seats' texts.
    const bool whole = !_textKept || _seats.size() != s.PlayersList.size();
    if (_seats.size() > s.PlayersList.size()) _seats.resize(s.PlayersList.size());
    std::size_t at = kHead.size();  // where seat i's text starts in _text
    for (std::size_t i = 0; plain && i < s.PlayersList.size(); ++i) {
        const PlayerStateRummy& p = s.PlayersList[i];
        if (i == _seats.size()) _seats.emplace_back();
        SeatText& kept = _seats[i];
        const bool told = i < changedSeats.size();
        if (kept.Text.empty() || (told ? changedSeats[i] : !kept.SeatKept || !(kept.Seat == p))) {
            for (const SingleGroupData& g : p.ListOfGroups) plain = plain && IsPlainJsonText(g.GroupType);
            if (!plain) break;
            const std::size_t before = kept.Text.size();
            WriteSeatText(kept.Text, p);
            // A caller that tells the changes needs no copy of the seat; without one, the seat is
            // written again whenever it is asked without them.
            kept.SeatKept = !told;
            if (!told) kept.Seat = p;
            if (!whole) _text.replace(at, before, kept.Text);
        }
        at += kept.Text.size() + 1;
    }
    if (!plain) {
        _seats.clear();
        _textKept = false;
        _text = ToJsonText(s);
        return;
    }
    if (whole) {
        _text.assign(kHead);
        for (std::size_t i = 0; i < _seats.size(); ++i) {
            if (i) _text.push_back(',');
            _text.append(_seats[i].Text);
        }
    } else {
        _text.resize(_seats.empty() ? kHead.size() : at - 1);  // the seats' end: the rest is written anew
    }
    _textKept = true;
    _shuffled.Update(s.ShuffledCardList);
    _thrown.Update(s.ThrownCardList);
    AppendTail(_text, s, _shuffled.Text, _thrown.Text);
}

// ---- checking ----

std::optional<std::string> SaveStateHandlerRummy::ValidateSaveState(const SaveStateRummy& state) {
    const std::optional<GameVariantRummy> variant = ConstantRummy::ParseVariant(state.GameType);
    if (!variant || state.GameType.empty()) return "unknown game type \"" + state.GameType + "\"";
    const int maxSeats = *variant == GameVariantRummy::Indian ? 5 : 4;
    if (state.PlayerNumber < 2 || state.PlayerNumber > maxSeats)
        return "impossible seat count " + std::to_string(state.PlayerNumber);
    if (static_cast<int>(state.PlayersList.size()) != state.PlayerNumber)
        return "seat list of " + std::to_string(state.PlayersList.size()) + " for " +
               std::to_string(state.PlayerNumber) + " seats";
    if (state.PlayerTurn < 0 || state.PlayerTurn >= state.PlayerNumber)
        return "impossible turn " + std::to_string(state.PlayerTurn);
    if (state.LastGameRate < 0) return "negative coins per point";
    const std::size_t perSeat = *variant == GameVariantRummy::Indian ? 13 : 10;
    for (std::size_t i = 0; i < state.PlayersList.size(); ++i) {
        const PlayerStateRummy& seat = state.PlayersList[i];
        if (seat.Index != static_cast<int>(i))
            return "seat " + std::to_string(i) + " saved as " + std::to_string(seat.Index);
        // A hand holds its dealt count, one more while its own turn has drawn.
        const bool drawn = state.CardDrawn && state.PlayerTurn == static_cast<int>(i);
        if (seat.CardList.size() != perSeat + (drawn ? 1 : 0))
            return "seat " + std::to_string(i) + " holds " + std::to_string(seat.CardList.size()) + " cards";
        std::vector<int> grouped;
        for (const SingleGroupData& g : seat.ListOfGroups)
            grouped.insert(grouped.end(), g.CardGroup.begin(), g.CardGroup.end());
        std::vector<int> listed = seat.CardList;
        std::sort(grouped.begin(), grouped.end());
        std::sort(listed.begin(), listed.end());
        if (grouped != listed) return "seat " + std::to_string(i) + ": its groups do not hold its cards";
    }

    const SavedCardSet set = CardSetOf(state);
    if (set.printedJokers && *variant == GameVariantRummy::Nepali)
        return "printed jokers in a \"nepali\" game";
    // The card set's indices: the packs' cards from 0, then the printed jokers from 104.
    const int printed = set.printedJokers ? 2 * set.packs : 0;
    const auto exists = [&](int index) {
        return (index >= 0 && index < set.packs * kPackSize) ||
               (index >= kFirstPrintedJoker && index < kFirstPrintedJoker + printed);
    };
    std::vector<bool> seen(static_cast<std::size_t>(kFirstPrintedJoker + printed));
    std::size_t held = 0;
    for (int index : AllCardsOf(state)) {
        if (!exists(index)) return "card " + std::to_string(index) + " does not exist";
        if (seen[static_cast<std::size_t>(index)]) return "card " + std::to_string(index) + " is held twice";
        seen[static_cast<std::size_t>(index)] = true;
        ++held;
    }
    const std::size_t expected = static_cast<std::size_t>(set.packs * kPackSize + printed);
    if (held != expected) return std::to_string(expected - held) + " cards are missing";
    return std::nullopt;
}

bool SaveStateHandlerRummy::CheckSavedGame() {
    const std::string text = StoredText();
    if (text.size() <= 1) return false;
    std::string error;
    std::optional<SaveStateRummy> state = SaveRecordReaderRummy::Parse(text, &error);
    if (state) {
        if (std::optional<std::string> reason = ValidateSaveState(*state))
            error = *reason;
        else
            return true;
    }
    EngineLog::Error("saved game cannot be restored, moved aside: " + error);
    Preferences::Current().SetString(BadSaveKey, text);
    Preferences::Current().DeleteKey(SaveKey);
    return false;
}

// ---- restoring ----

Card* SaveStateHandlerRummy::GetCardOfIndex(int cardIndex) const {
    for (Card* card : _deckCardList)
        if (card->Index == cardIndex) return card;
    return nullptr;
}

void SaveStateHandlerRummy::LoadSavedGameData() {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    TurnHandleRummy* turns = TurnHandleRummy::GetInstance();
    if (!game || !players || !turns) return;
    game->MakeGameInactive();
    const std::string text = StoredText();
    if (text.size() < 2) return;
    std::string error;
    _loaded = SaveRecordReaderRummy::Parse(text, &error);
    if (_loaded) {
        if (std::optional<std::string> reason = ValidateSaveState(*_loaded)) {
            error = *reason;
            _loaded.reset();
        }
    }
    if (!_loaded) {
        // Checked at scene start already; a caller that skipped the check gets the same care.
        EngineLog::Error("saved game cannot be restored, moved aside: " + error);
        Preferences::Current().SetString(BadSaveKey, text);
        Preferences::Current().DeleteKey(SaveKey);
        return;
    }
    const SaveStateRummy& state = *_loaded;
    GameFlagsRummy& flags = game->Flags();

    players->SetPlayersNumber(state.PlayerNumber);
    GameManagerRummy::CountryGameType = *ConstantRummy::ParseVariant(state.GameType);
    flags.CountryGameType = GameManagerRummy::CountryGameType;
    ZeltoConstants::GameRate = state.LastGameRate;
    flags.NewRoundStarting = state.NewRoundStarting;
    flags.CardDrawn = state.CardDrawn;
    flags.ThrowingTurn = state.ThrowingTurn;
    turns->CurrentTurn = state.PlayerTurn;
    flags.GameFinished = state.GameFinished;
    flags.GameStarted = state.GameStarted;
    flags.IsPlayersTurn = state.PlayerTurn == 0;

    // The card set the game was dealt from, whatever the preferences say now.
    const SavedCardSet set = CardSetOf(state);
    TableRulesBridgeRummy& bridge = game->Bridge();
    bridge.Overrides[std::string(ConstantRummy::KEY_DeckNumInUse)] = set.packs;
    bridge.Overrides[std::string(ConstantRummy::KEY_USE_JOKER)] = set.printedJokers ? 1 : 0;
    CardManagerRummy& cards = game->Context().Cards;
    cards.CreateDeckAndShuffleIt();
    bridge.Overrides.clear();
    GameObject* cardsRoot = Engine::Current().Scenes().Find("Cards");
    CardViewRummy::BuildViews(game->Context(), cardsRoot ? &cardsRoot->GetTransform() : nullptr);
    _deckCardList = cards.GetDeck();

    Card* joker = GetCardOfIndex(state.JokerCardIndex);
    cards.ClearShuffleDeck();
    cards.ClearAllThrownCards();
    if (joker) {
        cards.SetJokerCard(joker);
        joker->ParentListIndex = flags.IndicatorIndex();
        flags.JokerCardNum = CardManagerRummy::WildRankFor(*joker, flags.CountryGameType);
        if (CardDistributionRummy* deal = CardDistributionRummy::GetInstance())
            deal->SetJokerCardAndIndicatorToAllCards(joker);
        // After the marking: the display looks up a card of the wild rank, and a fresh card
        // set has none marked before it.
        TableLinksRummy::Screen().SetTopJokerImage(joker);
    }

    LoadPlayerInformationForNewRound(false);
    // A bot's lives and long run are not in the record: they follow from its groups' types, as
    // its last turn left them. Left unset, its first decisions after a restore (what it takes
    // from the discards, what it files and throws) were those of a hand without a run.
    LogicToGroupCards lives(game->Context());
    for (PlayerRummy* seat : players->PlayersList)
        if (!seat->IsHuman()) lives.UpdateGameConditionsAchivement(seat->Hand);

    const int n = state.PlayerNumber;
    for (int index : state.ShuffledCardList)
        if (Card* card = GetCardOfIndex(index)) {
            card->ParentListIndex = n + 1;
            cards.GetShuffleDeck().push_back(card);
        }
    for (int index : state.ThrownCardList)
        if (Card* card = GetCardOfIndex(index)) {
            card->ParentListIndex = n + 2;
            cards.AddToThrownCards(card);
            if (CardViewRummy* view = CardViewRummy::Of(card)) view->GetTransform().SetLocalScale({1, 1, 1});
        }
    TableLinksRummy::Screen().ArrangeShuffledDeck();

    for (PlayerRummy* seat : players->PlayersList)
        if (!seat->IsHuman()) seat->ArrangeBotCards(false);
    if (PlayerRummy* human = players->GetHumanPlayer()) human->RearrangePlayerCard(0.8f);

    Vector3 throwAt = TableLinksRummy::Screen().GetThrowingPosition();
    throwAt.z += 1;
    const auto& thrown = cards.GetAllThrownCards();
    for (std::size_t i = 0; i < thrown.size(); ++i)
        if (CardViewRummy* view = CardViewRummy::Of(thrown[i])) {
            view->StopMoves();
            view->GetTransform().SetPosition(throwAt);
            view->SetSortingOrder(i + 1 == thrown.size() ? 151 : 150);
            view->SetFace(true);
        }

    if (PlayerRummy* human = players->GetHumanPlayer())
        LogicToGroupCards(game->Context()).SetIndexToGroupAndItsCards(human->Hand, false);
    LoadUiInformations();
}

void SaveStateHandlerRummy::LoadPlayerInformationForNewRound(bool forNewRound) {
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    if (!players || !_loaded) return;
    const SaveStateRummy& state = *_loaded;
    for (std::size_t i = 0; i < state.PlayersList.size() && i < players->PlayersList.size(); ++i) {
        const PlayerStateRummy& saved = state.PlayersList[i];
        PlayerRummy* seat = players->PlayersList[i];
        HandRummy& hand = seat->Hand;
        if (!forNewRound) {
            for (int index : saved.CardList)
                if (Card* card = GetCardOfIndex(index)) hand.AddCardToList(card);
            for (Card* card : hand.CardList) card->ParentListIndex = static_cast<int>(i);
        }
        if (i == 0) {
            seat->SetFaceImage(Profile::MySprite());
            seat->SetName("You");
            hand.BotProfileIndex = saved.BotProfileIndex;  // unused, kept for the next record
        } else {
            seat->SetBotProfile(saved.BotProfileIndex);
        }
        hand.PlayerIndex = saved.Index;
        hand.PlayerRepeatingTurnCount = saved.PlayerRepeatingTurnCount;
        if (forNewRound) continue;
        for (const SingleGroupData& g : saved.ListOfGroups) {
            const GroupTypeRummy type =
                ConstantRummy::ParseGroupType(g.GroupType).value_or(GroupTypeRummy::Empty);
            CardListRummy groupCards;
            for (int index : g.CardGroup)
                if (Card* card = GetCardOfIndex(index)) {
                    card->GroupIndexRummy = g.GroupIndex;
                    if (!seat->IsHuman() && type != GroupTypeRummy::InvalidGroup) card->IsSelected = true;
                    groupCards.push_back(card);
                }
            CardsGroupRummy* group =
                hand.AddListToGroupList(std::span<Card* const>(groupCards.data(), groupCards.size()), -1);
            group->GroupType = type;
            group->GroupIndex = g.GroupIndex;
        }
    }
}

void SaveStateHandlerRummy::LoadUiInformations() {
    ITableScreenRummy& screen = TableLinksRummy::Screen();
    if (SaveDataExists()) {
        screen.ShowMenuButtons();
        screen.ShowAchievementButton(true);
    }
    screen.RefreshGameRate();
    screen.RestoreDiscardHistory();
    SavedDatLoaded = true;
}

void SaveStateHandlerRummy::ContinuePreviousGame() {
    // Continuing twice would start the turn twice: a bot would play two turns at once.
    if (!SavedDatLoaded || _continued) return;
    _continued = true;
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    TableLinksRummy::Panels().ShowResumePanel(false);
    if (game) game->MakeGameActive();
    if (PlayerRummy* human = players ? players->GetHumanPlayer() : nullptr) human->RearrangePlayerCard(0.8f);
    GameSpeedRummy::ResumeTimeScale();
    if (TurnHandleRummy* turns = TurnHandleRummy::GetInstance()) turns->ProceedCurrentPlayerPlaying();
}

// ---- statistics ----

void SaveStateHandlerRummy::IncrementRummyGamePlays() {
    UserDataManager::IncrementGameStarted();
    const int total = Profile::GetPlayerStats(EPlayerStats::games_played);
    if (Analytics::LogEvent("rummy_played", {{"total_played", total}}))
        EngineLog::Info(" analytics data sent " + std::to_string(total));
    else
        EngineLog::Info(" analytics data not  sent");
}

void SaveStateHandlerRummy::IncrementRummyGameWins() {
    UserDataManager::IncrementGameWin();
    Analytics::LogEvent("rummy_won", {{"total_won", Profile::GetPlayerStats(EPlayerStats::games_won)}});
    // The record is not deleted here: the settlement deletes it last (SaveGameForNewRound), after
    // every count of the game, so a kill between two counts replays the game instead.
}

}  // namespace table
