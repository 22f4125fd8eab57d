/*
 * Builds a small two-seat table from the parsed command line, runs one command on it and returns
 * the answer as a line of JSON. The constructor prepares preferences, flags and deck; Run then
 * picks a command, which turns its words into cards of that deck, fills a hand, passes it through
 * the rules engine and prints what the engine left in the hand. Card words are used up in _names
 * and the commands change the flags of _context, so a second Run on the same object would start
 * from an altered table.
 */
#include "tools/rummy-hand/HandCommands.h"

#include "rules/BotLogicRummy.h"
#include "rules/BotTurnRummy.h"
#include "rules/ConditionsCheck.h"
#include "rules/ConstantRummy.h"
#include "rules/HandArrangementRummy.h"
#include "tools/rummy-hand/Json.h"

namespace {

constexpr int HumanSeat = 0;
constexpr int BotSeat = 1;

std::string TypeName(GroupTypeRummy type) {
    // A group never typed counts as invalid.
    return std::string(ConstantRummy::Name(type == GroupTypeRummy::Empty ? GroupTypeRummy::InvalidGroup : type));
}

}  // namespace

// The pack count and the jokers go to the rules through the preferences, so they are stored before
// the deck is created, and the jokers are marked once there are cards to mark. _context is given
// the addresses of _prefs and _rng, which are declared before it and so outlive it.
HandCommands::HandCommands(const CommandLine& commandLine)
    : _cl(commandLine), _names(commandLine.Shape), _rng(commandLine.Seed) {
    _prefs.SetInt(ConstantRummy::KEY_DeckNumInUse, _cl.Shape.Packs);
    _prefs.SetInt(ConstantRummy::KEY_USE_JOKER, _cl.Shape.PrintedJokers ? 1 : 0);
    _context.Use(&_prefs, nullptr, nullptr, &_rng);
    _context.Flags.CountryGameType = _cl.Variant == "nepali" ? GameVariantRummy::Nepali : GameVariantRummy::Indian;
    _context.Flags.NumberOfPlayers = 2;
    // Without a wild rank only the printed jokers are wild, as after a joker indicator.
    _context.Flags.JokerCardNum = _cl.WildRank != 0 ? _cl.WildRank : Card::PrintedJokerNum;
    _context.Cards.CreateDeck();
    _context.Cards.MarkJokers(_context.Flags.JokerCardNum);
}

// Any name other than the first three runs as bot, so the command word has to be checked before it
// gets here.
std::string HandCommands::Run() {
    if (_cl.Command == "type") return Type();
    if (_cl.Command == "arrange") return Arrange();
    if (_cl.Command == "validate") return Validate();
    return Bot();
}

// The null check lets the commands use the returned card without testing it again.
Card* HandCommands::TakeCard(const std::string& word) {
    int index = _names.Take(word);
    Card* card = _context.Cards.FindCardByIndex(index);
    if (!card) throw BadInput("card '" + word + "' is not in this table's deck");
    return card;
}

std::vector<Card*> HandCommands::TakeCards(const std::vector<std::string>& words) {
    std::vector<Card*> cards;
    for (const std::string& word : words) cards.push_back(TakeCard(word));
    return cards;
}

// The text in `what` follows "cards given" directly, so it is empty or starts with a space. A
// count of 15 against a limit of 14, with `what` empty, reads "15 cards given: a hand holds at
// most 14".
void HandCommands::CheckHandSize(std::size_t count, std::size_t limit, const char* what) const {
    if (count > limit)
        throw BadInput(std::to_string(count) + " cards given" + what + ": a hand holds at most " +
                       std::to_string(limit));
}

std::string HandCommands::CardsJson(const CardListRummy& cards) {
    std::string out = "[";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i) out += ',';
        out += Json::Quote(CardNames::Format(cards[i]->Index));
    }
    return out + "]";
}

// Empty groups are passed over, so the comma depends on whether a group was already written and
// not on the position in the list.
std::string HandCommands::GroupsJson(const PlayerRummy& player) {
    std::string out = "[";
    bool first = true;
    for (const CardsGroupRummy* group : player.GroupList) {
        if (group->CardsOfGroup.empty()) continue;
        if (!first) out += ',';
        first = false;
        out += "{\"cards\":" + CardsJson(group->CardsOfGroup) + ",\"type\":" + Json::Quote(TypeName(group->GroupType)) + "}";
    }
    return out + "]";
}

// The check also works on the hand itself: the commands read groups, points and run flags from it
// afterwards. Arrange calls this for that effect alone and drops the result.
bool HandCommands::LayOutHuman(PlayerRummy& human) {
    return ConditionsCheck(_context).ValidateHumanHand(human).Show == ShowOfferRummy::CanShow;
}

std::string HandCommands::Type() {
    const std::vector<std::string>& words = _cl.Groups.front();
    CheckHandSize(words.size(), CardNames::MaxCardsInHand, "");
    std::vector<Card*> cards = TakeCards(words);
    PlayerRummy human(HumanSeat);
    for (Card* c : cards) {
        c->ParentListIndex = HumanSeat;
        human.AddCardToList(c);
    }
    human.AddListToGroupList(cards, 0);
    ConditionsCheck check(_context);
    check.CheckValidityOfAllGroupsOfPlayer(human);
    // The check may leave no group at all, so the list is tested before its front is read.
    GroupTypeRummy type = human.GroupList.empty() ? GroupTypeRummy::InvalidGroup : human.GroupList.front()->GroupType;
    return "{\"type\":" + Json::Quote(TypeName(type)) + "}";
}

std::string HandCommands::Arrange() {
    const std::vector<std::string>& words = _cl.Groups.front();
    CheckHandSize(words.size(), CardNames::MaxCardsInHand, "");
    std::vector<Card*> cards = TakeCards(words);
    PlayerRummy human(HumanSeat);
    for (Card* c : cards) {
        c->ParentListIndex = HumanSeat;
        human.AddCardToList(c);
    }
    // As the deal does: sorted by suit and value, arranged, then laid out before any draw.
    PlayerRummy::SortCardAccordingToType(human.CardList);
    HandArrangementRummy(_context).MakeInitialGroup(human);
    _context.Flags.GameStarted = true;
    _context.Flags.IsGameActive = true;
    LayOutHuman(human);
    return "{\"groups\":" + GroupsJson(human) + ",\"points\":" + std::to_string(human.playerPoint) +
           ",\"pure_run\":" + Json::Bool(human.PureSeqFound) + ",\"second_life\":" + Json::Bool(human.TwoSequenceFound) +
           "}";
}

std::string HandCommands::Validate() {
    std::size_t total = 0;
    for (const auto& group : _cl.Groups) total += group.size();
    CheckHandSize(total, CardNames::MaxCardsInHand, "");
    PlayerRummy human(HumanSeat);
    for (const auto& words : _cl.Groups) {
        std::vector<Card*> cards = TakeCards(words);
        for (Card* c : cards) {
            c->ParentListIndex = HumanSeat;
            human.AddCardToList(c);
        }
        // The size before the call serves as the index, so the groups keep the order in which they
        // were typed.
        human.AddListToGroupList(cards, static_cast<int>(human.GroupList.size()));
    }
    human.UpdateIndexOfCardGroups();
    GameFlagsRummy& f = _context.Flags;
    f.GameStarted = f.IsGameActive = f.IsPlayersTurn = true;
    // Both flags follow --drawn: set, the table stands between seat 0's draw and its discard,
    // which is when the layout splits off the surplus card.
    f.CardDrawn = f.ThrowingTurn = _cl.Drawn;
    bool canShow = LayOutHuman(human);
    return "{\"groups\":" + GroupsJson(human) + ",\"points\":" + std::to_string(human.playerPoint) +
           ",\"pure_run\":" + Json::Bool(human.PureSeqFound) + ",\"second_life\":" + Json::Bool(human.TwoSequenceFound) +
           ",\"can_show\":" + Json::Bool(canShow) + "}";
}

std::string HandCommands::Bot() {
    const std::vector<std::string>& words = _cl.Groups.front();
    // The bot draws one card, so it holds at most one fewer before its turn.
    CheckHandSize(words.size(), CardNames::MaxCardsInHand - 1, " to the bot before its draw");
    std::vector<Card*> hand = TakeCards(words);
    Card* top = TakeCard(_cl.Top);
    // A given draw card is claimed here even if the bot then takes the discard, so a bad --draw
    // word fails either way. Hand and top card are claimed too, which keeps the shuffled pack from
    // dealing them again.
    Card* drawCard = _cl.Draw.empty() ? nullptr : TakeCard(_cl.Draw);

    GameFlagsRummy& f = _context.Flags;
    f.GameStarted = f.IsGameActive = true;
    PlayerRummy bot(BotSeat);
    for (Card* c : hand) {
        c->ParentListIndex = BotSeat;
        bot.AddCardToList(c);
    }
    BotTurnRummy turn(_context);
    BotLogicRummy& logic = turn.Logic();

    // The hand as an earlier turn leaves it: dealt into one sorted group, then filed and
    // optimised, so its melds are marked and its flags set.
    PlayerRummy::SortCardAccordingToType(bot.CardList);
    bot.AddListToGroupList(bot.CardList, 0);
    logic.BotCardLogicToArrange(bot);
    turn.Check().OptimizePlayerGroupList(bot, false, true);
    bot.PlayerRepeatingTurnCount = 1;

    // TestForThrownCard is handed only the bot, so the discard must already lie on the pile when
    // it is asked.
    top->ParentListIndex = f.ThrownPileIndex();
    _context.Cards.AddToThrownCards(top);
    const bool takeDiscard = logic.TestForThrownCard(bot);
    Card* card = nullptr;
    if (takeDiscard)
        card = _context.Cards.DrawFromThrownCards();
    else
        card = drawCard ? drawCard : DrawFromShuffledPack();
    card->ParentListIndex = BotSeat;
    card->IsSelected = false;
    bot.AddCardToList(card);
    f.CardDrawn = f.ThrowingTurn = true;

    const bool declares = turn.ArrangeAfterDraw(bot, card);
    // Written out before the throw, so the printed groups still contain the card that "throws"
    // names.
    std::string groups = GroupsJson(bot);

    // A bot that declares wins at once and throws nothing.
    std::string throws = "null";
    if (!declares) {
        Card* thrown = logic.ThrowBotCard(bot);
        if (thrown) throws = Json::Quote(CardNames::Format(thrown->Index));
    }
    return "{\"take_discard\":" + Json::Bool(takeDiscard) + ",\"drawn\":" + Json::Quote(CardNames::Format(card->Index)) +
           ",\"groups\":" + groups + ",\"declares\":" + Json::Bool(declares) + ",\"throws\":" + throws + "}";
}

// The cards of the second pack die with it, so only an index is carried over and the card returned
// is this table's own. A fresh generator makes the draw depend on the seed and the cards in play,
// not on how many numbers _rng has already given.
Card* HandCommands::DrawFromShuffledPack() {
    // A pack of this table shuffled with the seed; the draw takes from the top (the last card),
    // passing over the cards already in play.
    RummyContext pack;
    Random rng(_cl.Seed);
    pack.Use(&_prefs, nullptr, nullptr, &rng);
    pack.Flags.CountryGameType = _context.Flags.CountryGameType;
    pack.Cards.CreateDeckAndShuffleIt();
    const std::vector<Card*>& pile = pack.Cards.GetShuffleDeck();
    for (auto it = pile.rbegin(); it != pile.rend(); ++it) {
        if (_names.IsFree((*it)->Index)) {
            _names.MarkTaken((*it)->Index);
            return _context.Cards.FindCardByIndex((*it)->Index);
        }
    }
    throw BadInput("no card is left to draw");
}
