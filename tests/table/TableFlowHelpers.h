#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "table/GameStartingPanelHandlerRummy.h"
#include "table/PickAndThrowNotificationRummy.h"
#include "table/TableLinksRummy.h"
#include "table/ThrownCardScroller.h"
#include "tests/table/TableSceneFixture.h"

// A table screen and panels that note what the flow asks of them.
struct RecordingScreen : table::ITableScreenRummy {
    std::vector<std::string> Events;
    void ShowArrangeAndSubmitButton(bool show) override {
        if (show) Events.push_back("arrange");
    }
    void SetCardGlowForUsersTurn() override { Events.push_back("glow on"); }
    void RemoveCardGlow() override { Events.push_back("glow off"); }
    int Count(const std::string& e) const {
        return static_cast<int>(std::count(Events.begin(), Events.end(), e));
    }
};

struct RecordingPanels : table::ITablePanelsRummy {
    std::vector<std::string>* Events = nullptr;
    std::vector<std::string> Own;
    std::vector<std::string>& Out() { return Events ? *Events : Own; }
    void ShowPointsBadge(table::PlayerRummy& seat, bool isWinner) override {
        Out().push_back("badge " + std::to_string(seat.PlayerIndex()) + (isWinner ? " show" : ""));
    }
    void StartWinnerPresentation(table::PlayerRummy&) override { Out().push_back("presentation"); }
    void ShowResumePanel(bool show) override { Out().push_back(show ? "resume shown" : "resume hidden"); }
    void HideBannerOnTop(bool) override { Out().push_back("banner hidden"); }
};

class TableFlowTest : public TableSceneFixture {
protected:
    // A game of `seats` dealt to its first turn; the draw pile as shuffled, before the deal.
    // With waitForRecord false it returns at the first change of turn, before the fan's layout.
    std::vector<Card*> DealTable(int seats, bool waitForRecord = true) {
        Preferences::Current().SetInt("playerNUmber", seats);
        LoadTable();
        table::GameStartingPanelHandlerRummy::GetInstance()->SubmitPlayerNumber();
        std::vector<Card*> order = Cards().GetShuffleDeck();
        // The first record is written once the human's fan has been laid out after the deal.
        EXPECT_TRUE(RunUntil(
            [&] {
                return Flags().GameStarted &&
                       (!waitForRecord || table::SaveStateHandlerRummy::SaveDataExists());
            },
            10));
        return order;
    }

    // Stand-ins for the human's touches: draw the top of the draw pile into a group of its own.
    Card* HumanDrawsFromDeck() {
        table::HandRummy& hand = Hand(0);
        Card* card = Cards().DrawFromShuffledDeck();
        if (!card) return nullptr;
        card->ParentListIndex = 0;
        card->IsSelected = false;
        hand.AddCardToList(card);
        hand.AddListToGroupList(std::span<Card* const>(&card, 1), -1);
        Flags().CardDrawn = Flags().ThrowingTurn = true;
        Cards().RefillShuffledDeckFromThrownCards();
        return card;
    }

    // All but the top card of the draw pile go to the discard pile (and its history), as after
    // a long game: the next draw from the pile empties it.
    void LeaveOneCardInTheDrawPile() {
        std::vector<Card*>& pile = Cards().GetShuffleDeck();
        table::ThrownCardScroller* history = table::ThrownCardScroller::GetInstance();
        while (pile.size() > 1) {
            Card* card = pile.front();
            pile.erase(pile.begin());
            card->ParentListIndex = Flags().ThrownPileIndex();
            Cards().AddToThrownCards(card);
            if (history) history->AddCard(card);
        }
    }

    // Throw the last card of the last group and pass the turn.
    void HumanThrowsLast() {
        table::HandRummy& hand = Hand(0);
        CardsGroupRummy* group = hand.GroupList.back();
        Card* card = group->CardsOfGroup.back();
        group->CardsOfGroup.erase(group->CardsOfGroup.size() - 1);
        if (group->CardsOfGroup.empty()) hand.RemoveGroupAt(hand.GroupList.size() - 1);
        hand.CardList.Remove(card);
        card->ParentListIndex = Flags().ThrownPileIndex();
        Cards().AddToThrownCards(card);
        Flags().CardDrawn = Flags().ThrowingTurn = false;
        Game().MakePlayersTurnFalse();
        Turns().ChangeTurn();
    }
};
