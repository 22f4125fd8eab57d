/*
 * Keeps the bot profiles and hands them out to seats. The constructor ensures that the roster has
 * an entry and that each Index equals its position, and the lookup by position depends on both.
 */
#include "rules/BotsList.h"

#include <algorithm>
#include <utility>

#include "rules/PlayerRummy.h"
#include "rules/Random.h"

namespace {
constexpr const char* kBotNames[] = {
    "Aarav", "Priya",  "Rohan",  "Ananya", "Vikram", "Kavya", "Arjun", "Meera",
    "Kabir", "Ishita", "Karan",  "Neha",   "Rahul",  "Pooja", "Aditya", "Sneha",
};
}  // namespace

BotsList::BotsList() : BotsList(BuiltInRoster()) {}

BotsList::BotsList(std::vector<BotProfile> roster) : BotProfileList(std::move(roster)) {
    // A table without opponents' content still needs someone to deal to.
    if (BotProfileList.empty()) BotProfileList = BuiltInRoster();
    for (std::size_t i = 0; i < BotProfileList.size(); ++i) BotProfileList[i].Index = static_cast<int>(i);
}

std::vector<BotProfile> BotsList::BuiltInRoster() {
    std::vector<BotProfile> roster;
    int i = 0;
    for (const char* name : kBotNames) {
        BotProfile p;
        p.BotsName = name;
        p.FaceImage = "Images/BotFaces/bot_" + std::to_string(i + 1);
        p.Index = i++;
        roster.push_back(std::move(p));
    }
    return roster;
}

std::vector<BotProfile> BotsList::GetBotsList(int numberOfBots, Random& random) const {
    std::vector<BotProfile> drawn = BotProfileList;
    random.Shuffle(drawn);
    // Asking for 20 of the built-in sixteen gives sixteen, and a negative number gives none;
    // without the clamp, resize would pad the list with blank profiles.
    const auto n = static_cast<std::size_t>(std::clamp(numberOfBots, 0, static_cast<int>(drawn.size())));
    drawn.resize(n);
    return drawn;
}

const BotProfile& BotsList::GetBotFromList(int botIndex) const {
    const int last = static_cast<int>(BotProfileList.size()) - 1;
    // With sixteen profiles, position 20 becomes 15 and -1 becomes 0. The bounds are valid because
    // the roster has at least one entry.
    return BotProfileList[static_cast<std::size_t>(std::clamp(botIndex, 0, last))];
}

const BotProfile& BotsList::SetBotProfile(PlayerRummy& player, int botIndex) const {
    const BotProfile& profile = GetBotFromList(botIndex);
    player.BotProfileIndex = botIndex;
    player.Name = profile.BotsName;
    return profile;
}
