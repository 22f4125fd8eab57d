/*
 * Turns the words of the command line into a SimOptions and refuses bad ones with a message.
 * ParseSimOptions walks the words once, taking a value either from the same word after '=' or from
 * the next word, and hands it to the strict readers Number and Decimal. Rules that involve two
 * options wait until all words are read, so the order of the options does not matter to them.
 */
#include "tools/rummy-sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace sim {

namespace {

// The whole text must be the number: from_chars stops at the first foreign character, so "12x" is
// caught by the end test, while an empty text, "+5" or a value too large for T fails through ec.
// With an unsigned T a minus sign is refused as well.
template <typename T>
std::optional<T> Number(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> Decimal(std::string_view text) {
    // from_chars for floating point is not everywhere yet: whole and fractional part by hand.
    const std::size_t dot = text.find('.');
    // Without a dot the position is npos and substr takes the whole text. An empty whole part
    // fails here, so ".5" must be written "0.5".
    const auto whole = Number<unsigned>(text.substr(0, dot));
    if (!whole) return std::nullopt;
    double value = *whole;
    if (dot != std::string_view::npos) {
        const std::string_view frac = text.substr(dot + 1);
        if (frac.empty() || frac.size() > 6) return std::nullopt;
        const auto digits = Number<unsigned>(frac);
        if (!digits) return std::nullopt;
        // The length of the fraction, not its value, sets the divisor, which keeps leading zeros:
        // "1.05" gives 1 + 5 / 10^2 = 1.05. The limit of six digits above also keeps the fraction
        // well within unsigned.
        value += *digits / std::pow(10.0, static_cast<double>(frac.size()));
    }
    return static_cast<float>(value);
}

}  // namespace

// Printed jokers come two to a pack, and the nepali set has none whatever Jokers says: two indian
// packs make 104 + 4 = 108 cards, two nepali packs 104.
int SimOptions::ExpectedCardCount() const {
    const int cards = 52 * Packs;
    return Jokers && !Nepali ? cards + 2 * Packs : cards;
}

std::string SimHelp() {
    return "Usage: rummy-sim [options]\n"
           "Plays whole games headless through the table, seat 0 played automatically, and checks the\n"
           "table after every turn.\n\n"
           "  --games N          games to play (default 100)\n"
           "  --seats N          seats at the table, 2..5 (2..4 in nepali; default 4)\n"
           "  --data-dir DIR     where the stores go (default: a fresh temporary folder)\n"
           "  --variant V        indian or nepali (default indian)\n"
           "  --packs N          1 or 2 packs (1 only at two seats; default 2)\n"
           "  --no-jokers        no printed jokers\n"
           "  --seed S           seed of the first game; game k plays seed S+k (default 1)\n"
           "  --rate R           coins per point (default 10; 0: practice)\n"
           "  --max-turns T      a game past T turns counts as unfinished (default 500)\n"
           "  --speed X          game speed, 0.5..100000 (default 1000)\n"
           "  --restore-every K  reload the table from its saved game every K turns (0: never; default 10)\n"
           "  --no-checks        look only at the end of each game (speed figures)\n"
           "  --json             print the figures as JSON\n"
           "  --help             this text\n";
}

// Options are written to `o` as they are read, so after a false return it may be half filled. A
// repeated option overwrites the earlier one, and --help does not end the parsing: a bad word
// after it still fails.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& o, std::string& error) {
    // Moving i on keeps the main loop from reading the value as an option of its own.
    auto needValue = [&](std::size_t& i, std::string_view name) -> std::optional<std::string_view> {
        if (i + 1 >= args.size()) {
            error = "--" + std::string(name) + " needs a value";
            return std::nullopt;
        }
        return std::string_view(args[++i]);
    };
    // Reading into long long first lets a value such as 3000000000 meet the range test and its
    // message before anything is narrowed to int.
    auto intIn = [&](std::string_view name, std::string_view v, int lo, int hi, int& out) {
        const auto n = Number<long long>(v);
        if (!n || *n < lo || *n > hi) {
            error = "--" + std::string(name) + " expects a whole number from " + std::to_string(lo) + " to " +
                    std::to_string(hi) + ", got '" + std::string(v) + "'";
            return false;
        }
        out = static_cast<int>(*n);
        return true;
    };
    // Tells a pack count written on this command line from one the caller had already put in `o`;
    // only the written one can be refused below.
    bool packsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        std::string inlineValue;
        bool hasInline = false;
        // Only the first '=' splits the word, so "--data-dir=/tmp/a=b" gives the folder
        // "/tmp/a=b". args[i] stays whole for the unknown-option message.
        if (const std::size_t eq = a.find('='); a.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = std::string(a.substr(eq + 1));
            a = a.substr(0, eq);
            hasInline = true;
        }
        // The view may point into inlineValue, which lasts for this round of the loop only, so a
        // value that is kept must be copied, as DataDir is.
        auto value = [&](std::string_view name) -> std::optional<std::string_view> {
            if (hasInline) return std::string_view(inlineValue);
            return needValue(i, name);
        };
        if (a == "--help") {
            o.Help = true;
        } else if (a == "--json") {
            o.Json = true;
        } else if (a == "--no-checks") {
            o.Checks = false;
            // Reloading goes off together with the checks. A --restore-every placed later on the
            // line switches it on again.
            o.RestoreEvery = 0;
        } else if (a == "--no-jokers") {
            o.Jokers = false;
        } else if (a == "--games") {
            auto v = value("games");
            if (!v || !intIn("games", *v, 0, 100000000, o.Games)) return false;
        } else if (a == "--seats") {
            auto v = value("seats");
            if (!v || !intIn("seats", *v, 2, 5, o.Seats)) return false;
        } else if (a == "--packs") {
            auto v = value("packs");
            if (!v || !intIn("packs", *v, 1, 2, o.Packs)) return false;
            packsGiven = true;
        } else if (a == "--rate") {
            auto v = value("rate");
            if (!v || !intIn("rate", *v, 0, 1000000, o.Rate)) return false;
        } else if (a == "--max-turns") {
            auto v = value("max-turns");
            if (!v || !intIn("max-turns", *v, 1, 100000000, o.MaxTurns)) return false;
        } else if (a == "--restore-every") {
            auto v = value("restore-every");
            if (!v || !intIn("restore-every", *v, 0, 100000000, o.RestoreEvery)) return false;
        } else if (a == "--seed") {
            auto v = value("seed");
            if (!v) return false;
            // The seed may use all 64 bits, more than the int range of intIn can express.
            const auto s = Number<std::uint64_t>(*v);
            if (!s) {
                error = "--seed expects a whole number, got '" + std::string(*v) + "'";
                return false;
            }
            o.Seed = *s;
        } else if (a == "--speed") {
            auto v = value("speed");
            if (!v) return false;
            const auto s = Decimal(*v);
            if (!s || *s < 0.5f || *s > 100000) {
                error = "--speed expects a number from 0.5 to 100000, got '" + std::string(*v) + "'";
                return false;
            }
            o.Speed = *s;
        } else if (a == "--variant") {
            auto v = value("variant");
            if (!v) return false;
            if (*v != "indian" && *v != "nepali") {
                error = "--variant expects indian or nepali, got '" + std::string(*v) + "'";
                return false;
            }
            o.Nepali = *v == "nepali";
        } else if (a == "--data-dir") {
            auto v = value("data-dir");
            if (!v) return false;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
            o.DataDir = std::string(*v);
        } else {
            error = "unknown option '" + std::string(args[i]) + "'";
            return false;
        }
    }
    if (o.Nepali && o.Seats > 4) {
        error = "the nepali variant seats 2 to 4";
        return false;
    }
    // The table deals two packs to more than two seats whatever is stored: say so rather than
    // report figures of another card set.
    if (packsGiven && o.Packs == 1 && o.Seats > 2) {
        error = "one pack is dealt only at two seats";
        return false;
    }
    return true;
}

}  // namespace sim
