#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "rules/ConstantRummy.h"
#include "rules/IRummyLog.h"
#include "rules/PlayerRummy.h"
#include "rules/RummyContext.h"
#include "tests/rules/HandBuilder.h"

// Keeps every line the rules log.
class CapturingRummyLog final : public IRummyLog {
public:
    void Log(std::string_view text) override { Lines.emplace_back(text); }
    void Warning(std::string_view text) override { Warnings.emplace_back(text); }
    std::vector<std::string> Lines;
    std::vector<std::string> Warnings;
};

// One seat's hand written as text, with the table around it.
//
//   HandFixture t(/*seat=*/1);
//   t.Deal("IG: 9D KD / PR: 5S 6S 7S / 8H 9H JK");   // types are optional: PR IR SET S4 IG
//   t.Groups()  -> "9D KD / 5S 6S 7S / 8H 9H JK1"
//   t.Types()   -> "Invalid Group|Pure Run|"
class HandFixture {
public:
    explicit HandFixture(int seat = 0, int wildRank = 0) : deck(wildRank), player(seat) {
        ctx.Use(nullptr, &log);
        ctx.Flags.NumberOfPlayers = 3;
        ctx.Flags.JokerCardNum = wildRank;
        player.Name = seat == 0 ? "You" : "Bot";
    }

    // Groups in order; CardList is the cards in group order. A group may start with a type.
    void Deal(std::string_view text) {
        std::string cards;
        std::vector<GroupTypeRummy> types;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('/', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view part = text.substr(start, end - start);
            while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
            GroupTypeRummy type = GroupTypeRummy::Empty;
            for (auto [prefix, t] : kPrefixes)
                if (part.starts_with(prefix)) {
                    type = t;
                    part.remove_prefix(prefix.size());
                }
            types.push_back(type);
            if (!cards.empty()) cards += " / ";
            cards += part;
            start = end + 1;
        }
        auto groups = deck.Groups(cards);
        for (std::size_t i = 0; i < groups.size(); ++i) {
            CardsGroupRummy* g = player.AddListToGroupList(groups[i], static_cast<int>(player.GroupList.size()));
            g->GroupType = types[i];
            for (Card* c : groups[i]) {
                c->ParentListIndex = player.PlayerIndex;
                player.CardList.push_back(c);
            }
        }
        player.UpdateIndexOfCardGroups();
    }

    // Marks the named cards as part of a meld (a bot's `IsSelected`).
    void Select(std::string_view names) {
        for (Card* c : deck.Cards(names)) c->IsSelected = true;
    }

    std::string Groups() const {
        std::string s;
        for (const CardsGroupRummy* g : player.GroupList) {
            if (!s.empty()) s += " / ";
            s += HandBuilder::Names(g->CardsOfGroup);
        }
        return s;
    }

    // The groups with their cards by rank, then suit letter (C D H S), printed jokers last: for
    // results whose order inside a group is not the point.
    std::string SortedGroups() const {
        std::string s;
        for (const CardsGroupRummy* g : player.GroupList) {
            std::vector<const Card*> cards(g->CardsOfGroup.begin(), g->CardsOfGroup.end());
            std::sort(cards.begin(), cards.end(), [](const Card* a, const Card* b) {
                const std::string na = HandBuilder::Name(*a), nb = HandBuilder::Name(*b);
                if (a->CardNum != b->CardNum) return a->CardNum < b->CardNum;
                return na < nb;
            });
            if (!s.empty()) s += " / ";
            s += HandBuilder::Names(cards);
        }
        return s;
    }

    std::string Types() const {
        std::string s;
        for (std::size_t i = 0; i < player.GroupList.size(); ++i) {
            if (i) s += '|';
            s += ConstantRummy::Name(player.GroupList[i]->GroupType);
        }
        return s;
    }

    HandBuilder deck;
    CapturingRummyLog log;
    RummyContext ctx;
    PlayerRummy player;

private:
    static constexpr std::pair<std::string_view, GroupTypeRummy> kPrefixes[] = {
        {"PR:", GroupTypeRummy::PureRun},  {"IR:", GroupTypeRummy::ImpureRun},
        {"SET:", GroupTypeRummy::Set},     {"S4:", GroupTypeRummy::SequenceOfFour},
        {"IG:", GroupTypeRummy::InvalidGroup},
    };
};
