/*
 * Runs the deal as a routine: one card per seat in each pass, then the indicator, then the
 * grouping of the hands, and at the end the game is made active and the turn changes. The human's
 * cards travel through CardDistribution, whose slots must be set by then, while bot cards fly face
 * down to their seat. Laying the indicator and arranging each bot hand are separate routines with
 * their own waits, so a bot seated after the human is arranged only after the turn has changed.
 */
#include "table/CardDistributionRummy.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "progression/ZeltoConstants.h"
#include "rules/HandArrangementRummy.h"
#include "table/CardDistribution.h"
#include "table/CardViewRummy.h"
#include "table/GameManagerRummy.h"
#include "table/PlayerRummy.h"
#include "table/PlayersManagerRummy.h"
#include "table/TableLinksRummy.h"
#include "table/TurnHandleRummy.h"
#if RUMMY_UI_AVAILABLE
#include "ui/MainAudioManager.h"
#endif

namespace table {

void CardDistributionRummy::Awake() {
    RegisterInstance(this);
}

void CardDistributionRummy::OnDestroy() {
    ClearInstance(this);
}

void CardDistributionRummy::DistributeCardsAmongPlayers() {
    if (ZeltoConstants::LastScene == "main") ZeltoConstants::LastScene = "Rummy";
    TableLinksRummy::Screen().SetIndicationsAtBeginning();
    // The callback runs at the very end of the deal and takes the banner down; a deal that ends
    // early for want of a game or players never calls it.
    StartRoutine(DistributeCard([](bool) { TableLinksRummy::Panels().ShowBannerOnTop(false); }));
}

Routine CardDistributionRummy::DistributeCard(std::function<void(bool)> callback) {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    PlayersManagerRummy* players = PlayersManagerRummy::GetInstance();
    if (!game || !players) co_return;
    _dealing = true;
    RummyContext& context = game->Context();
    CardManagerRummy& cards = context.Cards;
    const int perSeat = GameManagerRummy::CountryGameType == GameVariantRummy::Indian ? 13 : 10;
    const int seats = static_cast<int>(players->PlayersList.size());
    CardDistribution* row = CardDistribution::GetInstance();
    co_await Wait::Seconds(kStartWait);

    int humanDealt = 0;
    // Cards whose interval passed within a longer frame (a high game speed, a stalled frame): they
    // go out at once, one after another, instead of a frame each.
    double owed = 0;
    for (int pass = 0; pass < perSeat; ++pass) {
#if RUMMY_UI_AVAILABLE
        if (MainAudioManager* audio = MainAudioManager::GetInstance())
            audio->PlayAudio(SoundToPlayEnum::card_spread, true);
#endif
        for (int j = 0; j < seats; ++j) {
            PlayerRummy* seat = players->PlayersList[static_cast<std::size_t>(j)];
            Card* card = cards.DealFromShuffledDeck();
            // Running out of cards ends only this pass; the outer loop still goes on to the next
            // one.
            if (!card) break;
            card->ParentListIndex = j;
            seat->Hand.PlayerIndex = j;
            seat->Hand.AddCardToList(card);
            CardViewRummy* view = CardViewRummy::Of(card);
            if (!seat->IsHuman()) {
                if (view) {
                    view->SetFace(false);
                    // Later passes lie above earlier ones. With 13 passes the orders run from 10
                    // to 22, below the 52 at which the human's row starts.
                    view->SetSortingOrder(10 + pass);
                    view->ScaleTo(0.3f, kMoveTime);
                    view->MoveCard(seat->GetTransform().Position(), kMoveTime);
                }
            } else if (row) {
                // humanDealt is the slot number in the row, counted apart from the pass and raised
                // even when there is no row.
                row->ArrangePlayerCard(card, humanDealt);
            }
            if (seat->IsHuman()) ++humanDealt;
            if (owed >= 1) {
                owed -= 1;
                continue;
            }
            const double began = Clock::Main().Time();
            co_await Wait::Seconds(kCardInterval);
            // Counts the whole intervals by which the wait overran. If it took 3.5 intervals,
            // floor(2.5) = 2, so the next two cards go out without a wait and the third waits
            // again; the remaining half is dropped.
            owed = std::floor((Clock::Main().Time() - began - kCardInterval) / kCardInterval);
        }
    }

    // The indicator: the next card, turned up beside the pile.
    if (!cards.GetShuffleDeck().empty()) {
        // Read before the joker call below, which takes the same front card as the indicator.
        Card* indicator = cards.GetShuffleDeck().front();
        if (CardViewRummy* view = CardViewRummy::Of(indicator)) {
            view->ScaleTo(1, 0);
            view->MoveCard(TableLinksRummy::Screen().ShuffledDeckPosition(), kMoveTime);
        }
        SetJokerCardAndIndicatorToAllCards(nullptr);
    }
    game->Flags().CardDrawn = false;
    TableLinksRummy::Screen().ArrangeShuffledDeck();

    for (PlayerRummy* seat : players->PlayersList) {
        HandRummy& hand = seat->Hand;
        HandRummy::SortCardAccordingToType(std::span<Card*>(hand.CardList.data(), hand.CardList.size()));
        if (seat->IsHuman()) {
            HandArrangementRummy(context).MakeInitialGroup(hand);
            TableLinksRummy::Screen().SetNeedToShowTopButtons(true);
            // This holds up the whole loop, so seats after the human are sorted and grouped only
            // once it has passed.
            co_await Wait::Seconds(0.85);
            seat->RearrangePlayerCard(0.8f);
        } else {
            // A bot starts with its whole hand in one group. The old groups go first, so the new
            // one lands at position 0, which is the index written to each card.
            hand.ClearGroups();
            CardsGroupRummy* all = hand.NewGroup();
            for (Card* card : hand.CardList) {
                card->GroupIndexRummy = 0;
                all->CardsOfGroup.push_back(card);
            }
            hand.GroupList.push_back(all);
            StartRoutine(ArrangeBotCards(seat));
        }
    }

    // The game is active and the deal marked as over before the turn changes, so whatever
    // ChangeTurn starts already sees a running game.
    game->MakeGameActive();
    game->Flags().NewRoundStarting = false;
    _dealing = false;
    if (TurnHandleRummy* turns = TurnHandleRummy::GetInstance()) turns->ChangeTurn();
    if (callback) callback(true);
}

Routine CardDistributionRummy::ArrangeBotCards(PlayerRummy* player) {
    // The seat can be destroyed during the wait, so it is held weakly and looked up again
    // afterwards.
    WeakRef<PlayerRummy> seat(player);
    co_await Wait::Seconds(0.8);
    if (PlayerRummy* p = seat.Get()) p->ArrangeBotCards(false);
}

// With nullptr the rules pick the indicator from the draw pile, and nothing is laid out if they
// yield none. With a card, that card becomes the indicator: it gets the indicator's list index,
// the wild rank is derived from it for the current game type, and the jokers are marked by that
// rank. Both ways end in LayIndicator.
void CardDistributionRummy::SetJokerCardAndIndicatorToAllCards(Card* jokerCard) {
    GameManagerRummy* game = GameManagerRummy::GetInstance();
    if (!game) return;
    CardManagerRummy& cards = game->Context().Cards;
    if (!jokerCard) {
        // At the deal: the rules take element 0 of the draw pile as the indicator.
        cards.SetJokerCardAndIndicatorToAllCards();
        jokerCard = cards.GetJokerCard();
        if (!jokerCard) return;
        TableLinksRummy::Screen().SetTopJokerImage(jokerCard);
    } else {
        cards.SetJokerCard(jokerCard);
        GameFlagsRummy& flags = game->Flags();
        jokerCard->ParentListIndex = flags.IndicatorIndex();
        flags.JokerCardNum = CardManagerRummy::WildRankFor(*jokerCard, flags.CountryGameType);
        cards.MarkJokers(flags.JokerCardNum);
    }
    StartRoutine(LayIndicator(jokerCard));
}

Routine CardDistributionRummy::LayIndicator(Card* jokerCard) {
    co_await Wait::Seconds(0.8);
    // Looked up after the wait, since the card may have lost its view in the meantime.
    CardViewRummy* view = CardViewRummy::Of(jokerCard);
    if (!view) co_return;
    // Turned up and laid crosswise under the pile, half showing.
    const Vector3 pile = TableLinksRummy::Screen().ShuffledDeckPosition();
    // Moves still running, such as the one started at the deal, would otherwise overwrite the
    // scale and position set here.
    view->StopMoves();
    view->SetFace(true);
    view->GetTransform().SetLocalScale({1, 1, 1});
    view->GetTransform().SetLocalEulerAngles({0, 0, -90});
    view->GetTransform().SetPosition({pile.x + 0.9f, pile.y, pile.z + 0.5f});
    // Below the orders given to dealt cards, which start at 10 for bots and 52 for the human.
    view->SetSortingOrder(-5);
}

}  // namespace table
