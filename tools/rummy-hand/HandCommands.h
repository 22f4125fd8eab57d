#pragma once

#include <string>
#include <vector>

#include "rules/Card.h"
#include "rules/IRummyPreferences.h"
#include "rules/PlayerRummy.h"
#include "rules/Random.h"
#include "rules/RummyContext.h"
#include "tools/rummy-hand/CardNames.h"
#include "tools/rummy-hand/CommandLine.h"

// Runs one command of rummy-hand on a table of its own and returns the JSON line to print.
// Bad card words throw BadInput.
class HandCommands {
public:
    explicit HandCommands(const CommandLine& commandLine);
    HandCommands(const HandCommands&) = delete;
    HandCommands& operator=(const HandCommands&) = delete;

    std::string Run();

private:
    std::string Type();
    std::string Arrange();
    std::string Validate();
    std::string Bot();

    // The first card not in play of a pack shuffled with the seed.
    Card* DrawFromShuffledPack();

    // The cards the words name, taken out of this table's deck.
    std::vector<Card*> TakeCards(const std::vector<std::string>& words);
    Card* TakeCard(const std::string& word);
    // Fails when the hand would hold more than `limit` cards.
    void CheckHandSize(std::size_t count, std::size_t limit, const char* what) const;

    // The checks of every layout of the human's fan: duplicate repair, retyping, and once the
    // human has drawn the split of the surplus card; then the points and the show check.
    // Returns whether the show is offered.
    bool LayOutHuman(PlayerRummy& human);

    static std::string GroupsJson(const PlayerRummy& player);
    static std::string CardsJson(const CardListRummy& cards);

    CommandLine _cl;
    CardNames _names;
    MemoryRummyPreferences _prefs;
    Random _rng;
    RummyContext _context;
};
