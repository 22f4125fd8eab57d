/*
 * Builds the cards of a game and moves pointers to them between a full list, a draw pile and a
 * thrown pile. The deck must be created and shuffled before dealing; the joker indicator then
 * comes off the front of the draw pile and the matching cards are marked. Dealing takes from the
 * front, drawing from the back. The full list keeps its cards wherever they go, so marking and
 * lookup also reach cards already in hands.
 */
#include "rules/CardManagerRummy.h"

#include <algorithm>

#include "rules/RummyContext.h"

CardManagerRummy::CardManagerRummy(RummyContext& context) : _context(context) {
    // Reserved once so the piles never reallocate during a game.
    _cardDeck.reserve(MaxCards);
    _shuffledDeck.reserve(MaxCards);
    _allThrownCards.reserve(MaxCards);
}

void CardManagerRummy::CreateDeckAndShuffleIt() {
    CreateDeck();
    ShuffleTheDeck();
}

void CardManagerRummy::CreateDeck() {
    const GameFlagsRummy& flags = _context.Flags;
    _cardDeck.clear();
    _shuffledDeck.clear();
    _allThrownCards.clear();
    _jokerCard = nullptr;
    _cardCount = 0;

    const int packs = _context.Prefs->GetInt(ConstantRummy::KEY_DeckNumInUse, ConstantRummy::DefaultDeckNumInUse) == 1 ? 1 : 2;
    for (int pack = 0; pack < packs; ++pack) {
        for (int p = 0; p < PackSize; ++p) {
            Card& card = _cards[_cardCount++];
            // Card objects are reused from deck to deck, so this reset clears old joker marks,
            // selection and group.
            card = Card{};
            card.SetCardProperties(p);
            card.ParentListIndex = flags.DrawPileIndex();
            // Only Index tells the packs apart: the second ace of spades has Index 52 but
            // OriginalIndex 0.
            if (pack == 1) card.Index = p + PackSize;
            _cardDeck.push_back(&card);
        }
    }

    const bool jokers = _context.Prefs->GetInt(ConstantRummy::KEY_USE_JOKER, ConstantRummy::DefaultUseJoker) == 1 &&
                        flags.CountryGameType == GameVariantRummy::Indian;
    if (jokers) {
        // Two jokers per pack; with two packs k runs from 0 to 3, giving each its own Index.
        for (int k = 0; k < 2 * packs; ++k) {
            Card& card = _cards[_cardCount++];
            card = Card{};
            // Built from the two of spades, then overwritten: colour and TypeIndex stay as for it.
            card.SetCardProperties(1);
            card.Index = FirstPrintedJokerIndex + k;
            card.CardNum = Card::PrintedJokerNum;
            card.PowerVal = Card::JokerPower;
            card.Type = CardType::JokerCard;
            card.ParentListIndex = flags.DrawPileIndex();
            _cardDeck.push_back(&card);
        }
    }
}

void CardManagerRummy::ShuffleTheDeck() {
    _context.Rng->Shuffle(_cardDeck);
    _shuffledDeck.assign(_cardDeck.begin(), _cardDeck.end());
}

Card* CardManagerRummy::DealFromShuffledDeck() {
    if (_shuffledDeck.empty()) return nullptr;
    Card* card = _shuffledDeck.front();
    _shuffledDeck.erase(_shuffledDeck.begin());
    return card;
}

Card* CardManagerRummy::DrawFromShuffledDeck() {
    if (_shuffledDeck.empty()) return nullptr;
    Card* card = _shuffledDeck.back();
    _shuffledDeck.pop_back();
    return card;
}

Card* CardManagerRummy::DrawFromThrownCards() {
    if (_allThrownCards.empty()) return nullptr;
    Card* card = _allThrownCards.back();
    _allThrownCards.pop_back();
    return card;
}

int CardManagerRummy::WildRankFor(const Card& indicator, GameVariantRummy variant) {
    // The result 15 matches no ordinary rank, so only printed jokers are marked and MarkJokers
    // returns nullptr.
    if (indicator.IsPrintedJoker()) return Card::PrintedJokerNum;
    // The wild rank is one above the indicator, and a king wraps to the ace: 12 gives 13, 13 gives
    // 1.
    if (variant == GameVariantRummy::Nepali) return indicator.CardNum == 13 ? 1 : indicator.CardNum + 1;
    return indicator.CardNum;
}

Card* CardManagerRummy::MarkJokers(int jokerCardNum) {
    Card* display = nullptr;
    for (Card* card : _cardDeck) {
        if (card->CardNum == jokerCardNum || card->CardNum == Card::PrintedJokerNum) {
            card->PowerVal = Card::JokerPower;
        }
        // IsWildJoker reads the PowerVal set just above, so this check must follow it; the first
        // match in shuffled order is kept.
        if (!display && card->IsWildJoker()) display = card;
    }
    return display;
}

Card* CardManagerRummy::SetJokerCardAndIndicatorToAllCards() {
    Card* indicator = DealFromShuffledDeck();
    if (!indicator) return nullptr;
    indicator->ParentListIndex = _context.Flags.IndicatorIndex();
    _jokerCard = indicator;
    _context.Flags.JokerCardNum = WildRankFor(*indicator, _context.Flags.CountryGameType);
    return MarkJokers(_context.Flags.JokerCardNum);
}

bool CardManagerRummy::RefillShuffledDeckFromThrownCards() {
    const GameFlagsRummy& flags = _context.Flags;
    // Refuses while a card is left to draw, so thrown cards go back only once the draw pile has
    // run out during play.
    if (!flags.GameStarted || flags.GameFinished || !_shuffledDeck.empty()) return false;
    _context.Rng->Shuffle(_allThrownCards);
    for (Card* card : _allThrownCards) {
        card->ParentListIndex = flags.DrawPileIndex();
        _shuffledDeck.push_back(card);
    }
    _allThrownCards.clear();
    return true;
}

Card* CardManagerRummy::FindCardByIndex(int index) {
    // Index is unique within the deck, so at most one card matches; 60 finds nothing when a single
    // pack is in use.
    for (Card* card : _cardDeck)
        if (card->Index == index) return card;
    return nullptr;
}
