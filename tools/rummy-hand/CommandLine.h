#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/rummy-hand/CardNames.h"

// The parsed command line of rummy-hand. Parsing only splits and checks the words; card names
// are resolved later against the table's deck (CardNames), so every error names its token.
struct CommandLine {
    std::string Variant = "indian";  // "indian" or "nepali"
    int WildRank = 0;                // 1..13; 0: no natural rank is wild
    DeckShape Shape;                 // packs and printed jokers ("nepali" has none)
    bool Help = false;

    std::string Command;                          // type, arrange, validate, bot
    std::vector<std::vector<std::string>> Groups;  // card tokens; several groups for validate only

    bool Drawn = false;     // validate --drawn
    std::string Top;        // bot --top CARD
    std::string Draw;       // bot --draw CARD (empty: from the shuffled pack)
    std::uint64_t Seed = 1; // bot --seed N

    // Throws BadInput naming the word at fault.
    static CommandLine Parse(const std::vector<std::string>& args);

    static const char* HelpText();
};
