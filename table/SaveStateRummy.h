#pragma once

#include <string>
#include <vector>

#include "engine/storage/Json.h"

namespace table {

// A saved game, written as one JSON text under "key_game_saved_data". Field names and their
// order are the stored format: keep them.
struct SingleGroupData {
    std::vector<int> CardGroup;  // card Index values in display order
    int GroupIndex = 0;
    std::string GroupType;

    bool operator==(const SingleGroupData&) const = default;
};
JSON_RECORD(SingleGroupData, CardGroup, GroupIndex, GroupType)

struct PlayerStateRummy {
    int Index = 0;
    std::vector<int> CardList;
    std::vector<SingleGroupData> ListOfGroups;
    int BotProfileIndex = 0;
    int PlayerRepeatingTurnCount = 0;

    bool operator==(const PlayerStateRummy&) const = default;
};
JSON_RECORD(PlayerStateRummy, Index, CardList, ListOfGroups, BotProfileIndex, PlayerRepeatingTurnCount)

struct SaveStateRummy {
    std::vector<PlayerStateRummy> PlayersList;
    int JokerCardIndex = 0;
    std::vector<int> ShuffledCardList;  // the draw pile; the last element is drawn next
    std::vector<int> ThrownCardList;    // the discard pile; the last element is the top
    std::string GameType;
    int PlayerTurn = 0;
    bool GameFinished = false;
    bool GameStarted = false;
    bool CardDrawn = false;
    bool ThrowingTurn = false;
    int PlayerNumber = 0;
    bool NewRoundStarting = false;
    int LastGameRate = 0;
};
JSON_RECORD(SaveStateRummy, PlayersList, JokerCardIndex, ShuffledCardList, ThrownCardList, GameType,
            PlayerTurn, GameFinished, GameStarted, CardDrawn, ThrowingTurn, PlayerNumber, NewRoundStarting,
            LastGameRate)

}  // namespace table
