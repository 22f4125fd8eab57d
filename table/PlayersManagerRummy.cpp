/*
 * Spreads six seat anchors around the table, then cuts them down to the seats in play and fills
 * the player list in seat order. ArrangePlayers needs the full set of six anchors, so it has to
 * run before SetPlayersNumber shrinks that list for a smaller table.
 */
#include "table/PlayersManagerRummy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "progression/Profile.h"
#include "rules/BotsList.h"
#include "table/GameManagerRummy.h"
#include "table/PlayerRummy.h"
#include "table/SaveStateHandlerRummy.h"
#include "table/TableLinksRummy.h"

namespace table {

void PlayersManagerRummy::Awake() {
    RegisterInstance(this);
}

void PlayersManagerRummy::OnDestroy() {
    ClearInstance(this);
}

PlayerRummy* PlayersManagerRummy::GetPlayer(int index) {
    if (index < 0 || index >= static_cast<int>(PlayersList.size())) return nullptr;
    return PlayersList[static_cast<std::size_t>(index)];
}

void PlayersManagerRummy::ArrangePlayers() {
    const Vector2 size = TableLinksRummy::Screen().GetScreenDimen();
    const float w = size.x, h = size.y;
    // Positions are measured from the table's centre: with w = 20 and h = 14 the bottom seat is at
    // y = 2 - 7 = -5 and the right one at x = 10 - 2 = 8.
    const Vector3 places[kAnchorCount] = {
        {0, h / 7 - h / 2, 0},
        {w / 2 - w / 10, 0.5f, 0},
        {w / 2 - w / 6, h / 2 - h / 5 - 0.5f, 0},
        {0, h / 2 - h / 7, 0},
        {w / 6 - w / 2, h / 2 - h / 5 - 0.5f, 0},
        {w / 10 - w / 2, 0.5f, 0},
    };
    if (SeatAnchors.size() != kAnchorCount) return;
    // Hidden until the seats are chosen (SetPlayersNumber shows the ones in play): an empty seat
    // would show a blank name plate beside the starting panel.
    for (int i = 0; i < kAnchorCount; ++i) {
        SeatAnchors[static_cast<std::size_t>(i)]->GetTransform().SetPosition(places[i]);
        SeatAnchors[static_cast<std::size_t>(i)]->SetActive(false);
    }
}

// Anchor 0 comes first in each list, which keeps seat 0 at the bottom.
std::vector<int> PlayersManagerRummy::AnchorsForSeats(int count) {
    switch (count) {
        case 2:
            return {0, 3};
        case 3:
            return {0, 2, 4};
        case 4:
            return {0, 1, 3, 5};
        case 5:
            return {0, 1, 2, 4, 5};
        default:
            return {0, 1, 2, 3, 4, 5};
    }
}

void PlayersManagerRummy::SetPlayersNumber(int count) {
    // Out-of-range counts are clamped: 1 becomes 2 and 9 becomes 6.
    if (count < 2) count = 2;
    if (count > kAnchorCount) count = kAnchorCount;
    NumberOfPlayers = count;
    if (GameManagerRummy* game = GameManagerRummy::GetInstance()) game->Flags().NumberOfPlayers = count;

    // The indices refer to the full set of six; for three seats, seat 1 ends up on anchor 2.
    if (SeatAnchors.size() == kAnchorCount) {
        std::vector<GameObject*> kept;
        for (int a : AnchorsForSeats(count)) kept.push_back(SeatAnchors[static_cast<std::size_t>(a)]);
        for (GameObject* anchor : SeatAnchors) anchor->SetActive(false);
        SeatAnchors = kept;
    }

    // With a saved game no bots are drawn, so the loop below assigns no bot profiles.
    const bool saved =
        SaveStateHandlerRummy::SaveDataExists() ||
        (SaveStateHandlerRummy::GetInstance() && SaveStateHandlerRummy::GetInstance()->SavedDatLoaded);
    std::vector<BotProfile> bots;
    if (!saved) {
        static const BotsList roster;
        Random& random = GameManagerRummy::GetInstance() ? *GameManagerRummy::GetInstance()->Context().Rng
                                                         : Random::Shared();
        bots = roster.GetBotsList(count, random);
    }

    PlayersList.clear();
    for (int i = 0; i < count && i < static_cast<int>(SeatAnchors.size()); ++i) {
        GameObject* anchor = SeatAnchors[static_cast<std::size_t>(i)];
        PlayerRummy* seat = anchor->GetComponent<PlayerRummy>();
        if (!seat) seat = &anchor->AddComponent<PlayerRummy>();
        seat->Hand.PlayerIndex = i;
        // Seat 0 can receive a bot profile too, so the human's face and name must be set after
        // this.
        if (!saved && i < static_cast<int>(bots.size()))
            seat->SetBotProfile(bots[static_cast<std::size_t>(i)].Index);
        if (i == 0) {
            seat->SetFaceImage(Profile::MySprite());
            seat->SetName(Profile::GetPlayerName());
        }
        PlayersList.push_back(seat);
        anchor->SetActive(true);
    }
    // Set last, once the list is complete.
    AllPlayerGenerated = true;
}

}  // namespace table
