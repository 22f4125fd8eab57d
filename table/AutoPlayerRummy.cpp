#include "table/AutoPlayerRummy.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/BoxCollider2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Physics2D.h"
#include "engine/core/Transform.h"
#include "rules/ConditionsCheck.h"
#include "table/CardViewRummy.h"
#include "table/GameManagerRummy.h"
#include "table/GameStartingPanelHandlerRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/SaveStateHandlerRummy.h"
#include "table/TouchManagerRummy.h"
#include "table/UIManagerRummy.h"
#if __has_include("table/DisplayCardsWithScoreRummy.h")
#include "table/DisplayCardsWithScoreRummy.h"
#define RUMMY_AUTOPLAY_HAS_BOARD 1
#endif

namespace table {

namespace {

// Loose cards: those outside the hand's melds (groups typed "Invalid Group" or never typed).
std::vector<Card*> LooseCards(const ::PlayerRummy& hand) {
    std::vector<Card*> loose;
    for (const CardsGroupRummy* group : hand.GroupList)
        if (group->IsInvalid())
            for (Card* card : group->CardsOfGroup) loose.push_back(card);
    return loose;
}

// Rank for runs: ace low (1) or high (14).
bool MakesRun(int a, int b, int c) {
    std::array<int, 3> r{a, b, c};
    std::sort(r.begin(), r.end());
    if (r[1] == r[0] + 1 && r[2] == r[1] + 1) return true;
    // Q-K-A: the ace above the king.
    for (int& v : r)
        if (v == 1) v = 14;
    std::sort(r.begin(), r.end());
    return r[1] == r[0] + 1 && r[2] == r[1] + 1;
}

}  // namespace

bool AutoPlayerRummy::CompletesMeld(const ::PlayerRummy& hand, const Card& top) {
    if (top.IsJoker()) return true;
    const std::vector<Card*> loose = LooseCards(hand);
    for (std::size_t i = 0; i < loose.size(); ++i) {
        const Card& a = *loose[i];
        if (a.IsJoker() || a.Index == top.Index) continue;
        for (std::size_t j = i + 1; j < loose.size(); ++j) {
            const Card& b = *loose[j];
            if (b.IsJoker() || b.Index == top.Index) continue;
            const bool set = a.CardNum == top.CardNum && b.CardNum == top.CardNum && a.Type != top.Type &&
                             b.Type != top.Type && a.Type != b.Type;
            const bool run = a.Type == top.Type && b.Type == top.Type && MakesRun(a.CardNum, b.CardNum, top.CardNum);
            if (set || run) return true;
        }
    }
    return false;
}

Card* AutoPlayerRummy::ChooseDiscard(const ::PlayerRummy& hand) {
    auto better = [](const Card* a, const Card* b) {
        const int pa = ConditionsCheck::CardPoints(*a), pb = ConditionsCheck::CardPoints(*b);
        return pa != pb ? pa > pb : a->PowerVal > b->PowerVal;
    };
    Card* best = nullptr;
    for (Card* card : LooseCards(hand))
        if (!card->IsJoker() && (!best || better(card, best))) best = card;
    if (best) return best;
    // Nothing loose but jokers (or every card in a meld): the last card of the last group.
    for (std::size_t g = hand.GroupList.size(); g-- > 0;) {
        const CardListRummy& cards = hand.GroupList[g]->CardsOfGroup;
        for (std::size_t i = cards.size(); i-- > 0;)
            if (!cards[i]->IsJoker()) return cards[i];
    }
    return hand.CardList.empty() ? nullptr : hand.CardList[hand.CardList.size() - 1];
}

void AutoPlayerRummy::Update() {
    if (Paused) return;
    Step();
}

void AutoPlayerRummy::LateUpdate() {
    // Wake the loop only when there is something to press next frame: a driver jumping from
    // wake-up to wake-up then leaps over the table's own waits instead of polling through them.
    if (Paused || !Ready()) return;
    if (Engine* engine = Engine::CurrentOrNull()) engine->RequestFrame();
}

bool AutoPlayerRummy::Ready() const {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    if (!game || !players) return false;
    const GameFlagsRummy& flags = game->Flags();
    GameStartingPanelHandlerRummy* starting = GameStartingPanelHandlerRummy::GetInstance();
    if (starting && starting->PanelShown()) return true;
    SaveStateHandlerRummy* save = SaveStateHandlerRummy::GetInstance();
    if (save && save->SavedDatLoaded && !flags.IsGameActive && !flags.GameFinished && starting) return true;
    PlayerRummy* human = players->GetHumanPlayer();
    if (!human) return false;
    if (flags.GameFinished) {
        UIManagerRummy* ui = UIManagerRummy::GetInstance();
        if (flags.WinnerIndex != 0 && !game->HumanShowedCard && ui && ui->IsShown(ui->ArrangeSubmitButton)) return true;
#if RUMMY_AUTOPLAY_HAS_BOARD
        // The look at the board is counted in frames.
        if (DisplayCardsWithScoreRummy* board = DisplayCardsWithScoreRummy::GetInstance(); board && board->IsShown())
            return !_boardSeen || PlayNextGame;
#endif
        return false;
    }
    if (!flags.IsPlayersTurn || !flags.IsGameActive || !flags.GameStarted || human->Arranging()) return false;
    if (TouchManagerRummy* touch = TouchManagerRummy::GetInstance(); touch && !touch->canPickCard) return false;
    return !flags.CardDrawn || flags.ThrowingTurn;
}

bool AutoPlayerRummy::TapWorld(Vector2 point) {
    TouchManagerRummy* touch = TouchManagerRummy::GetInstance();
    if (!touch) return false;
    touch->TouchDown(point);
    touch->TouchDrag(point);
    touch->TouchUp(point);
    return true;
}

bool AutoPlayerRummy::TapOn(Vector2 point, BoxCollider2D* hit) {
    TouchManagerRummy* touch = TouchManagerRummy::GetInstance();
    if (!touch) return false;
    touch->TouchDownOn(point, hit);
    touch->TouchDrag(point);
    touch->TouchUp(point);
    return true;
}

bool AutoPlayerRummy::TapCard(Card* card) {
    CardViewRummy* view = CardViewRummy::Of(card);
    if (!view) return false;
    // The fan overlaps: tap where this card shows, a little left of its centre first.
    const Vector3 p = view->GetTransform().Position();
    static constexpr std::array<float, 5> kOffsets{-0.3f, -0.55f, 0.0f, -0.1f, 0.3f};
    for (float dx : kOffsets) {
        const Vector2 at{p.x + dx, p.y + 0.2f};
        BoxCollider2D* hit = Physics2D::OverlapPoint(at);
        if (hit && hit->GetGameObject().GetComponent<CardViewRummy>() == view) return TapOn(at, hit);
    }
    return false;
}

bool AutoPlayerRummy::Step() {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    if (!game || !players) return false;
    GameFlagsRummy& flags = game->Flags();
    GameStartingPanelHandlerRummy* starting = GameStartingPanelHandlerRummy::GetInstance();
    SaveStateHandlerRummy* save = SaveStateHandlerRummy::GetInstance();

    // Play on the starting panel, with the choices it shows (the stored ones).
    if (starting && starting->PanelShown()) {
        starting->SubmitPlayerNumber();
        return true;
    }
    // A restored game waits under the resume panel until Continue.
    if (save && save->SavedDatLoaded && !flags.IsGameActive && !flags.GameFinished && starting) {
        starting->ContinueSavedGame();
        return true;
    }

    PlayerRummy* human = players->GetHumanPlayer();
    if (!human) return false;

    // Most frames it is not the human's turn: the screen and the touch are looked up only when
    // there is something to press.
    if (flags.GameFinished) {
        UIManagerRummy* ui = UIManagerRummy::GetInstance();
        // After a bot's show: arrange and submit once the table asks for it.
        if (flags.WinnerIndex != 0 && !game->HumanShowedCard && ui && ui->IsShown(ui->ArrangeSubmitButton)) {
            ui->ArrangeAndSubmitCardsOfHuman();
            ++_submits;
            return true;
        }
#if RUMMY_AUTOPLAY_HAS_BOARD
        if (DisplayCardsWithScoreRummy* board = DisplayCardsWithScoreRummy::GetInstance(); board && board->IsShown()) {
            if (!_boardSeen) {
                _boardSeen = true;
                ++GamesFinished;
                if (OnGameFinished) OnGameFinished(GamesFinished);
            }
            if (!PlayNextGame) return false;
            // A short look at the board first (frames, so also at any game speed).
            if (++_newGameFrames < 90) return false;
            _newGameFrames = 0;
            board->NewGamePressed();
            return true;
        }
#endif
        return false;
    }

    if (!flags.IsPlayersTurn || !flags.IsGameActive || !flags.GameStarted || human->Arranging()) return false;
    TouchManagerRummy* touch = TouchManagerRummy::GetInstance();
    if (touch && !touch->canPickCard) return false;
    UIManagerRummy* ui = UIManagerRummy::GetInstance();

    CardManagerRummy& cards = game->Context().Cards;
    if (!flags.CardDrawn) {
        const auto& pile = cards.GetAllThrownCards();
        const bool takeTop = !pile.empty() && CompletesMeld(human->Hand, *pile.back());
        ITableScreenRummy& screen = TableLinksRummy::Screen();
        const Vector3 at = takeTop ? screen.GetThrowingPosition() : screen.ShuffledDeckPosition();
        TapWorld({at.x, at.y});
        if (!flags.CardDrawn) {
            // No touch area there (a bare scene): the routines the taps start.
            if (takeTop) human->StartRoutine(human->DrawCardFromThrownCards({}));
            else human->StartRoutine(human->DrawCardFromShuffledDeck({}));
        }
        if (!flags.CardDrawn) return false;
        ++_draws;
        return true;
    }
    if (!flags.ThrowingTurn) return false;

    if (ui && ui->IsShown(ui->ShowButton)) {
        ui->GameSubmitButtonPressed();
        ++_shows;
        return true;
    }
    Card* card = ChooseDiscard(human->Hand);
    if (!card) return false;
    if (touch) {
        const std::vector<Card*> selected = touch->TempCardList;
        for (Card* c : selected) touch->UnselectCard(c);
    }
    const bool selected = TapCard(card) && touch && touch->TempCardList.size() == 1 && touch->TempCardList.front() == card;
    if (selected && ui) ui->ThrowButtonPressed();
    else if (ui) ui->ThrowPlayersCard(card);
    else human->ThrowPlayersCard(card);
    ++_discards;
    return true;
}

}  // namespace table
