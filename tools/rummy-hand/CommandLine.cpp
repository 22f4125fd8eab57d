/*
 * Turns the words of the command line into a CommandLine, or throws BadInput at the first mistake.
 * Parse goes through the words in stages: a scan for help, the table options up to the command,
 * then the command's own options and cards, with one index carried on between the last two. Cards
 * are kept as text without checking that they name one; only their division into groups is settled
 * here. HelpText describes the same grammar by hand, so the two have to be changed together.
 */
#include "tools/rummy-hand/CommandLine.h"

#include <charconv>

namespace {

std::string Quoted(const std::string& word) { return "'" + word + "'"; }

// "--name value" or "--name=value".
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
               std::string& value) {
    // When the word is another option, i and value are left alone, so the callers can try one name
    // after another. In the two-word form i moves onto the value, and the caller's own ++i then
    // steps past it.
    const std::string& word = args[i];
    if (word == name) {
        if (i + 1 >= args.size()) throw BadInput("option " + name + " needs a value");
        // The next word is taken whatever it looks like: in "--top --seed" the value of --top is
        // "--seed".
        value = args[++i];
        return true;
    }
    // The "=" is part of the match, so a longer option that merely begins with the same name is
    // not taken for this one.
    if (word.starts_with(name + "=")) {
        value = word.substr(name.size() + 1);
        return true;
    }
    return false;
}

std::uint64_t ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts neither leading spaces nor a sign here, and reports numbers beyond 64
    // bits through ec. The check of end refuses a number with something after it, such as "12x".
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw BadInput("--seed " + Quoted(text) + ": not a whole number");
    return value;
}

bool IsCommand(const std::string& word) {
    // The same four names are spelled out in the error messages of Parse and in HelpText, so a new
    // command has to be added there too.
    return word == "type" || word == "arrange" || word == "validate" || word == "bot";
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    bool noJokers = false;
    std::size_t i = 0;
    // Help is looked for first and in every position, so it wins over mistakes elsewhere: "--packs
    // 9 -h" returns with Help set and no error. The other fields keep their defaults then.
    for (const std::string& word : args)
        if (word == "--help" || word == "-h") {
            cl.Help = true;
            return cl;
        }

    // Options of the table, before the command.
    for (; i < args.size() && !IsCommand(args[i]); ++i) {
        std::string value;
        if (TakeValue(args, i, "--variant", value)) {
            if (value != "indian" && value != "nepali")
                throw BadInput("--variant " + Quoted(value) + ": use indian or nepali");
            cl.Variant = value;
        } else if (TakeValue(args, i, "--wild", value)) {
            cl.WildRank = CardNames::ParseRank(value);
            // ParseRank gives 0 for anything that is not a rank, including the empty value of
            // "--wild=".
            if (cl.WildRank == 0) throw BadInput("--wild " + Quoted(value) + ": unknown rank (A, 2..10, J, Q, K)");
        } else if (TakeValue(args, i, "--packs", value)) {
            if (value != "1" && value != "2") throw BadInput("--packs " + Quoted(value) + ": use 1 or 2");
            cl.Shape.Packs = value == "1" ? 1 : 2;
        } else if (args[i] == "--no-jokers") {
            noJokers = true;
        } else if (args[i].starts_with("-")) {
            throw BadInput("unknown option " + Quoted(args[i]));
        } else {
            throw BadInput("unknown command " + Quoted(args[i]) + " (type, arrange, validate, bot)");
        }
    }
    if (i >= args.size()) throw BadInput("no command given (type, arrange, validate, bot); see --help");
    // Decided only after the loop because --variant and --no-jokers may come in either order.
    // Under nepali the result is false with or without the option.
    cl.Shape.PrintedJokers = !noJokers && cl.Variant == "indian";
    // Leaves i on the first word after the command, where the next loop goes on.
    cl.Command = args[i++];

    // One group exists from the start, so Groups.back() below is valid; the commands other than
    // validate put all their cards in it.
    cl.Groups.emplace_back();
    for (; i < args.size(); ++i) {
        const std::string& word = args[i];
        std::string value;
        if (cl.Command == "validate" && word == "--drawn") {
            cl.Drawn = true;
        } else if (cl.Command == "bot" && TakeValue(args, i, "--top", value)) {
            cl.Top = value;
        } else if (cl.Command == "bot" && TakeValue(args, i, "--draw", value)) {
            cl.Draw = value;
        } else if (cl.Command == "bot" && TakeValue(args, i, "--seed", value)) {
            cl.Seed = ParseSeed(value);
        } else if (word.starts_with("--")) {
            throw BadInput("unknown option " + Quoted(word) + " for " + cl.Command +
                           " (options of the table go before the command)");
        } else if (cl.Command == "validate") {
            // Groups are parted by "/", as its own word or inside one ("5S/6S").
            std::size_t start = 0;
            // "5S/6S" first yields "5S", opens a new group at the slash, then yields "6S" and
            // stops as no slash is left. A "/" standing alone yields two empty pieces, which are
            // skipped, but still opens a group.
            for (;;) {
                std::size_t slash = word.find('/', start);
                std::string piece = word.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                if (!piece.empty()) cl.Groups.back().push_back(piece);
                if (slash == std::string::npos) break;
                // Checked before the next group is opened, so a leading slash or "5S//6S" is
                // refused here. A slash at the very end leaves an empty last group, which only the
                // check after the loop can see.
                if (cl.Groups.back().empty()) throw BadInput("an empty group before " + Quoted(word));
                cl.Groups.emplace_back();
                start = slash + 1;
            }
        } else {
            cl.Groups.back().push_back(word);
        }
    }
    // Only the last group can be empty at this point. If there are several, a slash ended the
    // line; if it is the only one, no card was given at all.
    if (cl.Groups.back().empty()) {
        if (cl.Groups.size() > 1) throw BadInput("an empty group after the last '/'");
        throw BadInput("no cards given to " + cl.Command);
    }
    // --draw and --seed may be left out, but the bot has no turn to play without a card on the
    // discard pile.
    if (cl.Command == "bot" && cl.Top.empty()) throw BadInput("bot needs --top CARD");
    return cl;
}

const char* CommandLine::HelpText() {
    // The raw string is printed as it stands, line breaks and indentation included. The text
    // starts right behind the opening bracket so that no empty line comes first, and a closing
    // bracket followed directly by a double quote would end it early.
    return R"(rummy-hand: the rummy rules engine on the command line. Prints JSON on stdout.

Usage: rummy-hand [TABLE OPTIONS] COMMAND [COMMAND OPTIONS] CARDS...
       rummy-hand --help      this text (-h too, anywhere on the line)

Cards: a rank A, 2..10, J, Q, K followed by a suit S, H, C, D ("10H", "QS").
  A card of the second pack carries ":2" ("7H:2"); writing "7H" twice names both copies.
  "JK" is a printed joker (up to 4 with two packs, 2 with one). A hand holds at most 14 cards.

Table options (before the command):
  --variant indian|nepali   the variant (default indian; nepali has no printed jokers)
  --wild RANK               the wild rank A..K: its cards are jokers too (default: none)
  --packs 1|2               packs in play (default 2)
  --no-jokers               no printed jokers

Commands:
  type CARDS...
      The type these cards get as one group of the human's hand:
      {"type":"Pure Run"|"Impure Run"|"Set"|"Invalid Group"}
  arrange CARDS...
      The opening arrangement of the cards as the human's dealt hand, laid out as the deal
      does (before any draw):
      {"groups":[{"cards":[...],"type":"..."},...],"points":N,"pure_run":B,"second_life":B}
      Groups and their cards are in display order. "points": the running points (80 without a
      pure run, at most 80); "pure_run": the first life; "second_life": a second run as well.
  validate [--drawn] GROUP / GROUP / ...
      Lays the human's hand out in these groups and validates it as every layout does;
      --drawn: the human has drawn this turn (the surplus card of the one broken group is split
      off, and the show check runs). Prints the groups with their types, "points", "pure_run",
      "second_life" and "can_show".
  bot --top CARD [--draw CARD] [--seed N] CARDS...
      A bot holding CARDS (at most 13; not its first turn, its hand already grouped as after an
      earlier turn) with CARD on top of the discard pile. It takes CARD or draws: the card given
      by --draw, else the first card from the top of a pack shuffled with seed N (default 1)
      that is not already named.
      {"take_discard":B,"drawn":"CARD","groups":[...],"declares":B,"throws":"CARD"|null}
      "groups" are its groups after the draw, filing and optimisation; a bot that declares
      throws nothing.

Exit status: 0 on success, 2 on bad input (the error on stderr names the word at fault).
)";
}
