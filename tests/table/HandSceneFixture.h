#pragma once

// A dealt two-seat table waiting for the human, with helpers to give the human a chosen hand,
// press and move the finger in world units, and read the fan back.

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "rules/UtilityRummy.h"
#include "table/CardViewRummy.h"
#include "table/GameStartingPanelHandlerRummy.h"
#include "table/PickAndThrowNotificationRummy.h"
#include "table/SingleBottomIndicator.h"
#include "table/TouchManagerRummy.h"
#include "table/UIManagerRummy.h"
#include "tests/table/TableSceneFixture.h"

class HandSceneFixture : public TableSceneFixture {
protected:
    std::unique_ptr<NullBackend> MakeBackend() override {
        if (!Drawn) return std::make_unique<NullBackend>(ScreenSize);
        RenderSystem::RegisterBuiltInArt();
        auto headless = std::make_unique<HeadlessBackend>(ScreenSize);
        _headless = headless.get();
        return headless;
    }

    // Set before SetUp to draw every frame (headless software rendering) for screenshots.
    bool Drawn = false;
    // Set before SetUp: the window's size in pixels.
    Vector2Int ScreenSize{1280, 720};
    HeadlessBackend* Headless() { return _headless; }

    // Deals `seats` on a table of the given size (0: the camera's) and runs to the human's turn.
    void DealToHumanTurn(int seats = 2, Vector2 table = {17.8f, 10.0f}) {
        Preferences::Current().SetInt("playerNUmber", seats);
        App().GetEngine().Scenes().LoadScene(table::kRummySceneName);
        UI().ScreenDimensionPreset = table;
        App().RunFrame(0);
        table::GameStartingPanelHandlerRummy::GetInstance()->SubmitPlayerNumber();
        ASSERT_TRUE(RunUntil([&] { return Flags().IsPlayersTurn && !Human().Arranging(); }, 30));
    }

    table::UIManagerRummy& UI() { return *table::UIManagerRummy::GetInstance(); }
    table::TouchManagerRummy& Touch() { return *table::TouchManagerRummy::GetInstance(); }
    table::PlayerRummy& Human() { return *Players().GetHumanPlayer(); }
    Vector2 TableSize() { return UI().GetScreenDimen(); }

    // "5S" is the five of spades of the first pack, "5S:2" of the second; T = ten.
    Card* C(const std::string& name) {
        static const std::string ranks = "A23456789TJQK";
        static const std::string suits = "SHCD";  // pack order: spade, heart, clubs, diamond
        const int rank = static_cast<int>(ranks.find(name[0]));
        const int suit = static_cast<int>(suits.find(name[1]));
        int index = suit * 13 + rank;
        if (name.size() > 3 && name.substr(2) == ":2") index += 52;
        Card* card = Cards().FindCardByIndex(index);
        EXPECT_NE(card, nullptr) << name;
        return card;
    }

    // Natural values for every card, then `wildRank` (0: none) wild as at a deal.
    void SetWildRank(int wildRank) {
        for (Card* card : Cards().GetDeck())
            if (!card->IsPrintedJoker()) card->PowerVal = card->OriginalIndex % 13 == 0 ? 14 : card->OriginalIndex % 13 + 1;
        Flags().JokerCardNum = wildRank ? wildRank : 15;
        Cards().MarkJokers(Flags().JokerCardNum);
        for (Card* card : Cards().GetDeck())
            if (table::CardViewRummy* view = table::CardViewRummy::Of(card)) view->ShowJokerHat(card->IsJoker());
    }

    // Gives the human exactly these groups ("5S 6S 7S / QH QD"), swapping every wanted card
    // with a card the human does not want, wherever it lies, so every card keeps one place.
    void SetHumanHand(const std::string& groups, bool drawn = false) {
        table::HandRummy& hand = Hand(0);
        std::vector<std::vector<Card*>> wanted(1);
        std::istringstream in(groups);
        for (std::string word; in >> word;) {
            if (word == "/") wanted.emplace_back();
            else wanted.back().push_back(C(word));
        }
        std::vector<Card*> all;
        for (auto& g : wanted) all.insert(all.end(), g.begin(), g.end());
        std::vector<Card*> spare;
        for (Card* card : hand.CardList)
            if (std::find(all.begin(), all.end(), card) == all.end()) spare.push_back(card);
        for (Card* card : all) {
            if (hand.CardList.Contains(card)) continue;
            Card* out = nullptr;
            if (!spare.empty()) out = spare.back(), spare.pop_back();
            PlaceCardWhere(card, out);
        }
        // Surplus of the old hand (a shorter hand was asked for) goes onto the draw pile.
        for (Card* card : spare) {
            card->ParentListIndex = Flags().DrawPileIndex();
            Cards().GetShuffleDeck().insert(Cards().GetShuffleDeck().begin(), card);
        }
        {
            table::HandRummy::PassScope scope(hand);
            hand.ClearGroups();
            hand.CardList.clear();
            for (auto& g : wanted) {
                CardsGroupRummy* group = hand.NewGroup();
                group->AddListToGroup(std::span<Card* const>(g.data(), g.size()));
                hand.GroupList.push_back(group);
                for (Card* card : g) {
                    card->ParentListIndex = 0;
                    card->IsSelected = false;
                    hand.CardList.push_back(card);
                }
            }
        }
        Flags().CardDrawn = Flags().ThrowingTurn = drawn;
        Human().RearrangePlayerCard(0);
        App().RunFrame(1.0 / 60);
    }

    // Lays the fan out again and waits until the cards are there.
    void Layout(float seconds = 0) {
        Human().RearrangePlayerCard(seconds);
        ASSERT_TRUE(RunUntil([&] { return !Human().Arranging(); }, 5));
        App().RunFrame(1.0 / 60);
    }

    // The finger, in world units.
    void Pointer(PointerPhase phase, Vector2 world) {
        const Vector3 s = Camera::Main()->WorldToScreenPoint({world.x, world.y, 0});
        App().GetEngine().GetInput().QueuePointer({phase, 0, {s.x, s.y}});
        App().RunFrame(1.0 / 60);
    }
    void Tap(Vector2 at) {
        Pointer(PointerPhase::Down, at);
        Pointer(PointerPhase::Up, at);
    }
    // Press, move there in `steps` frames, release; then let the layout settle.
    void Drag(Vector2 from, Vector2 to, int steps = 8) {
        Pointer(PointerPhase::Down, from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Pointer(PointerPhase::Move, from + (to - from) * t);
        }
        Pointer(PointerPhase::Up, to);
    }
    void Settle() { RunUntil([&] { return !Human().Arranging(); }, 5); }

    Vector3 PositionOf(Card* card) { return table::CardViewRummy::Of(card)->GetTransform().Position(); }
    // A point on the card, a little above its centre (where a finger grabs it).
    Vector2 Grab(Card* card) {
        const Vector3 p = PositionOf(card);
        return {p.x - 0.3f, p.y + 0.6f};
    }

    // The human's groups as text, "5S 6S 7S / QH QD".
    std::string HumanGroups() {
        std::string out;
        static const std::string ranks = "A23456789TJQK";
        static const std::string suits = "SHCD";
        for (CardsGroupRummy* group : Hand(0).GroupList) {
            if (group->CardsOfGroup.empty()) continue;  // left for the next bookkeeping
            if (!out.empty()) out += " / ";
            bool first = true;
            for (Card* card : group->CardsOfGroup) {
                if (!first) out += ' ';
                first = false;
                if (card->IsPrintedJoker()) {
                    out += "JK";
                    continue;
                }
                out += ranks[static_cast<std::size_t>(card->OriginalIndex % 13)];
                out += suits[static_cast<std::size_t>(card->OriginalIndex / 13)];
                if (card->Index >= 52) out += ":2";
            }
        }
        return out;
    }

    int GroupOfCard(Card* card) {
        for (std::size_t i = 0; i < Hand(0).GroupList.size(); ++i)
            if (Hand(0).GroupList[i]->CardsOfGroup.Contains(card)) return static_cast<int>(i);
        return -1;
    }

    std::string RibbonLabel(int i) {
        return Game().GetSingleBottomIndicatorOfIndex(i)->Label();
    }
    bool Shown(Button* b) { return UI().IsShown(b); }

private:
    // Puts `out` (a card of the human's hand, or nullptr) where `card` lies now, on screen too.
    void PlaceCardWhere(Card* card, Card* out) {
        table::HandRummy& hand = Hand(0);
        table::CardViewRummy* from = table::CardViewRummy::Of(card);
        table::CardViewRummy* to = table::CardViewRummy::Of(out);
        if (from && to) {
            from->StopMoves();
            to->StopMoves();
            to->GetTransform().SetPosition(from->GetTransform().Position());
            to->GetTransform().SetLocalScale(from->GetTransform().LocalScale());
            to->GetTransform().SetLocalEulerAngles(from->GetTransform().LocalEulerAngles());
            to->SetFace(from->FaceUp());
            to->SetSortingOrder(from->SortingOrder());
            to->SetTouchEnabled(from->TouchEnabled());
            to->SetGlow(false);
        }
        hand.CardList.Remove(card);
        if (out) hand.CardList.Remove(out);
        auto swapIn = [&](std::vector<Card*>& pile, int parent) {
            auto it = std::find(pile.begin(), pile.end(), card);
            if (it == pile.end()) return false;
            if (out) {
                *it = out;
                out->ParentListIndex = parent;
            } else {
                pile.erase(it);
            }
            return true;
        };
        if (swapIn(Cards().GetShuffleDeck(), Flags().DrawPileIndex())) return;
        if (swapIn(Cards().GetAllThrownCards(), Flags().ThrownPileIndex())) return;
        for (table::PlayerRummy* seat : Players().PlayersList) {
            if (seat->IsHuman()) continue;
            table::HandRummy& bot = seat->Hand;
            const int at = bot.CardList.IndexOf(card);
            if (at < 0) continue;
            for (CardsGroupRummy* g : bot.GroupList) {
                const int gi = g->CardsOfGroup.IndexOf(card);
                if (gi < 0) continue;
                if (out) g->CardsOfGroup[static_cast<std::size_t>(gi)] = out;
                else g->CardsOfGroup.erase(static_cast<std::size_t>(gi));
            }
            if (out) {
                bot.CardList[static_cast<std::size_t>(at)] = out;
                out->ParentListIndex = bot.PlayerIndex;
            } else {
                bot.CardList.erase(static_cast<std::size_t>(at));
            }
            return;
        }
        ADD_FAILURE() << "card " << card->Index << " is the indicator or nowhere";
    }

    HeadlessBackend* _headless = nullptr;
};
