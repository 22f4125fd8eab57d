#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneInstance.h"

class GameObject;

namespace table {

class PlayerRummy;

// The seats of the table in seat order (index 0 is the human) and the six seat anchors:
// 0 bottom (the human), 1 right, 2 upper right, 3 top, 4 upper left, 5 left.
class PlayersManagerRummy final : public Component, public SceneInstance<PlayersManagerRummy> {
public:
    static constexpr int kAnchorCount = 6;
    // Seats of the game; survives a reload of the scene (0 after leaving the table).
    static inline int NumberOfPlayers = 0;

    std::vector<PlayerRummy*> PlayersList;
    bool AllPlayerGenerated = false;

    // The anchors, in anchor order; the scene builder fills it (each carries a PlayerRummy).
    std::vector<GameObject*> SeatAnchors;

    std::vector<PlayerRummy*>& GetPlayersList() { return PlayersList; }
    PlayerRummy* GetHumanPlayer() { return PlayersList.empty() ? nullptr : PlayersList[0]; }
    PlayerRummy* GetPlayer(int index);

    // Places the six anchors on the table.
    void ArrangePlayers();
    // Keeps the anchors of `count` seats, builds PlayersList and gives each seat face and name.
    void SetPlayersNumber(int count);

    // Anchor order of the seats of a table of `count` (2..6).
    static std::vector<int> AnchorsForSeats(int count);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace table
