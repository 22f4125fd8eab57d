#pragma once

#include <vector>

#include "rules/BotProfile.h"

class PlayerRummy;
class Random;

// The roster of computer opponents. It is content of the game, so a built-in list is used
// unless the table hands in its own.
class BotsList {
public:
    // The built-in roster (sixteen bots).
    BotsList();
    explicit BotsList(std::vector<BotProfile> roster);

    // The first numberOfBots profiles of a shuffled copy of the roster: distinct bots in random
    // order. The roster itself keeps its order, so an Index always names the same bot, also
    // after a saved game is resumed.
    std::vector<BotProfile> GetBotsList(int numberOfBots, Random& random) const;

    // The profile at that roster position, clamped to the roster. The roster is never empty.
    const BotProfile& GetBotFromList(int botIndex) const;

    // A seat takes a bot's identity: `BotProfileIndex` and `Name` from the profile at that
    // position (clamped). Returns the profile, whose face the table shows.
    const BotProfile& SetBotProfile(PlayerRummy& player, int botIndex) const;

    const std::vector<BotProfile>& GetRoster() const { return BotProfileList; }

    static std::vector<BotProfile> BuiltInRoster();

private:
    std::vector<BotProfile> BotProfileList;
};
