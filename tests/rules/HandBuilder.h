#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Card.h"
#include "rules/PlayerRummy.h"

// Test helper: the 108 cards of a two-pack table with printed jokers, and hands written as text.
//
//   HandBuilder deck(/*wildRank=*/5);          // fives are wild; 0: no natural rank is wild
//   std::vector<Card*> run = deck.Cards("5S 6S 7S:2 JK");
//   auto groups = deck.Groups("5S 6S 7S / QH QD JK");
//
// Names: rank A, 2..10, J, Q, K, then suit S, H, C, D; ":2" takes the second pack's copy. "JK"
// is a printed joker: each "JK" of one Cards()/Groups() call takes the next one (104, 105, ...),
// "JK1".."JK4" name one directly. Any other name repeated in a call gives the same card object
// twice, which is how a test builds a hand with a duplicated card. Bad names throw.
class HandBuilder {
public:
    explicit HandBuilder(int wildRank = 0) {
        for (int i = 0; i < 104; ++i) {
            Card& c = _cards[static_cast<std::size_t>(i)];
            c.SetCardProperties(i % 52);
            c.Index = i;
        }
        for (int k = 0; k < 4; ++k) {
            Card& c = _cards[static_cast<std::size_t>(104 + k)];
            c.SetCardProperties(1);
            c.Index = 104 + k;
            c.CardNum = Card::PrintedJokerNum;
            c.PowerVal = Card::JokerPower;
            c.Type = CardType::JokerCard;
        }
        SetWildRank(wildRank);
    }

    HandBuilder(const HandBuilder&) = delete;
    HandBuilder& operator=(const HandBuilder&) = delete;

    // Makes every card of that rank a joker (PowerVal 15), as the deal does; 0 or 15: none.
    void SetWildRank(int rank) {
        for (Card& c : _cards)
            if (c.CardNum >= 1 && c.CardNum <= 13)
                c.PowerVal = c.CardNum == rank ? Card::JokerPower : (c.CardNum == 1 ? 14 : c.CardNum);
    }

    // The card with that Index (0..107).
    Card* ByIndex(int index) { return &_cards.at(static_cast<std::size_t>(index)); }

    // One card by name; "JK" is the first printed joker.
    Card* Get(std::string_view name) {
        int next = 0;
        return Resolve(name, next);
    }

    std::vector<Card*> Cards(std::string_view text) {
        int nextJoker = 0;
        std::vector<Card*> out;
        for (std::string_view word : Words(text)) {
            if (word == "/") throw std::invalid_argument("HandBuilder::Cards: '/' in one group");
            out.push_back(Resolve(word, nextJoker));
        }
        return out;
    }

    // Groups parted by " / ".
    std::vector<std::vector<Card*>> Groups(std::string_view text) {
        int nextJoker = 0;
        std::vector<std::vector<Card*>> out(1);
        for (std::string_view word : Words(text)) {
            if (word == "/") {
                out.emplace_back();
                continue;
            }
            out.back().push_back(Resolve(word, nextJoker));
        }
        return out;
    }

    // Gives the player these groups (in order, cards as written, unmarked) and fills its
    // CardList in group order. The player's old groups and cards are dropped.
    void Deal(PlayerRummy& player, std::string_view groupsText) {
        player.ClearGroups();
        player.CardList.clear();
        for (const std::vector<Card*>& group : Groups(groupsText)) {
            for (Card* c : group) {
                c->ParentListIndex = player.PlayerIndex;
                c->IsSelected = c->CallbreakSelected = false;
                player.AddCardToList(c);
            }
            player.AddListToGroupList(group, static_cast<int>(player.GroupList.size()));
        }
        player.UpdateIndexOfCardGroups();
    }

    // The name of a card as written above ("7H:2", "JK3"); wild jokers keep their own name.
    static std::string Name(const Card& c) {
        if (c.CardNum == Card::PrintedJokerNum) return "JK" + std::to_string(c.Index - 103);
        static constexpr const char* Ranks[] = {"", "A", "2", "3", "4", "5", "6", "7",
                                                "8", "9", "10", "J", "Q", "K"};
        static constexpr char Suits[] = {'S', 'H', 'C', 'D'};
        std::string s = Ranks[c.CardNum];
        s += Suits[(c.Index % 52) / 13];
        if (c.Index >= 52) s += ":2";
        return s;
    }

    // "5S 6S 7S" for any list of card pointers.
    template <typename List>
    static std::string Names(const List& cards) {
        std::string s;
        for (const Card* c : cards) {
            if (!s.empty()) s += ' ';
            s += Name(*c);
        }
        return s;
    }

private:
    static std::vector<std::string_view> Words(std::string_view text) {
        std::vector<std::string_view> out;
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && text[i] == ' ') ++i;
            std::size_t j = i;
            while (j < text.size() && text[j] != ' ') ++j;
            if (j > i) out.push_back(text.substr(i, j - i));
            i = j;
        }
        return out;
    }

    Card* Resolve(std::string_view name, int& nextJoker) {
        if (name == "JK") {
            if (nextJoker >= 4) throw std::invalid_argument("HandBuilder: more than four jokers");
            return ByIndex(104 + nextJoker++);
        }
        if (name.size() == 3 && name.starts_with("JK") && name[2] >= '1' && name[2] <= '4')
            return ByIndex(104 + (name[2] - '1'));
        int pack = 0;
        if (name.ends_with(":2")) {
            pack = 1;
            name.remove_suffix(2);
        }
        if (name.size() < 2) throw std::invalid_argument("HandBuilder: bad card " + std::string(name));
        int suit = -1;
        switch (name.back()) {
            case 'S': suit = 0; break;
            case 'H': suit = 1; break;
            case 'C': suit = 2; break;
            case 'D': suit = 3; break;
            default: break;
        }
        std::string_view rank = name.substr(0, name.size() - 1);
        int num = 0;
        if (rank == "A") num = 1;
        else if (rank == "J") num = 11;
        else if (rank == "Q") num = 12;
        else if (rank == "K") num = 13;
        else if (rank == "10") num = 10;
        else if (rank.size() == 1 && rank[0] >= '2' && rank[0] <= '9') num = rank[0] - '0';
        if (suit < 0 || num == 0) throw std::invalid_argument("HandBuilder: bad card " + std::string(name));
        return ByIndex(pack * 52 + suit * 13 + num - 1);
    }

    std::array<Card, 108> _cards{};
};
