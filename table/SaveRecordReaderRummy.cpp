/*
 * Parses in one forward pass over the text, with no intermediate tree: a cursor moves along the
 * characters while lambdas match each key and store its value in the matching record field. Read
 * drives ReadPlayer, which drives ReadGroup, and all three share one cursor, so each value must be
 * consumed exactly before the next comma or bracket is looked for. A false from any depth passes
 * straight up and ends the read, leaving the record partly filled. Parse then drops that record
 * and starts over from the same text with the JSON library.
 */
#include "table/SaveRecordReaderRummy.h"

#include <climits>

namespace table {

namespace {

// A cursor over the text. Every step answers false on anything it does not know; the caller
// then gives the whole text to the JSON library.
class Reader {
public:
    explicit Reader(std::string_view text) : _p(text.data()), _end(text.data() + text.size()) {}

    bool AtEnd() {
        SkipSpace();
        return _p == _end;
    }

    // Leading whitespace is consumed even when the character does not match, so a caller may try
    // another character next, as List does with ']' after '['.
    bool Take(char c) {
        SkipSpace();
        if (_p == _end || *_p != c) return false;
        ++_p;
        return true;
    }

    // A string of printable ASCII without escapes: all the record's keys and names.
    bool String(std::string_view& out) {
        if (!Take('"')) return false;
        const char* start = _p;
        while (_p != _end && *_p != '"') {
            const unsigned char c = static_cast<unsigned char>(*_p);
            if (c < 0x20 || c >= 0x7f || c == '\\') return false;
            ++_p;
        }
        // The text ended before the closing quote.
        if (_p == _end) return false;
        // The view points into the text being read, so it is valid only as long as that text; the
        // overload below copies it out.
        out = std::string_view(start, static_cast<std::size_t>(_p - start));
        ++_p;
        return true;
    }

    bool String(std::string& out) {
        std::string_view s;
        if (!String(s)) return false;
        out.assign(s);
        return true;
    }

    // A whole number in int's range, written as JSON writes it (no leading zeros, no fraction).
    bool Int(int& out) {
        SkipSpace();
        const bool negative = _p != _end && *_p == '-';
        if (negative) ++_p;
        if (_p == _end || *_p < '0' || *_p > '9') return false;
        // A lone 0 passes, while 07 is refused.
        if (*_p == '0' && _p + 1 != _end && _p[1] >= '0' && _p[1] <= '9') return false;
        long long v = 0;
        while (_p != _end && *_p >= '0' && *_p <= '9') {
            v = v * 10 + (*_p - '0');
            // Checked after each digit, so v cannot overflow however long the number is. The extra
            // 1 lets the digits of -2147483648 through; a positive 2147483648 is caught after the
            // sign is applied.
            if (v > static_cast<long long>(INT_MAX) + 1) return false;
            ++_p;
        }
        if (_p != _end && (*_p == '.' || *_p == 'e' || *_p == 'E')) return false;
        if (negative) v = -v;
        if (v > INT_MAX || v < INT_MIN) return false;
        out = static_cast<int>(v);
        return true;
    }

    bool Bool(bool& out) {
        SkipSpace();
        if (Word("true")) {
            out = true;
            return true;
        }
        if (Word("false")) {
            out = false;
            return true;
        }
        return false;
    }

    bool Ints(std::vector<int>& out) {
        // A key that appears twice keeps its last list instead of joining both.
        out.clear();
        return List([&] {
            int v = 0;
            if (!Int(v)) return false;
            out.push_back(v);
            return true;
        });
    }

    // "[" item ("," item)* "]" or "[]".
    template <typename Item>
    bool List(Item item) {
        if (!Take('[')) return false;
        if (Take(']')) return true;
        // After a comma another item is required, so "[1,]" fails in item().
        do {
            if (!item()) return false;
        } while (Take(','));
        return Take(']');
    }

    // "{" key ":" value ("," ...)* "}" or "{}"; field(key) reads the value of a known key.
    template <typename Field>
    bool Object(Field field) {
        if (!Take('{')) return false;
        if (Take('}')) return true;
        do {
            std::string_view key;
            // The order matters: field runs with the cursor just past the colon and must consume
            // the whole value.
            if (!String(key) || !Take(':') || !field(key)) return false;
        } while (Take(','));
        return Take('}');
    }

private:
    void SkipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }

    bool Word(std::string_view w) {
        // The length is compared first, so the view never reaches past the end of the text.
        if (static_cast<std::size_t>(_end - _p) < w.size() || std::string_view(_p, w.size()) != w)
            return false;
        _p += w.size();
        return true;
    }

    const char* _p;
    const char* _end;
};

bool ReadGroup(Reader& r, SingleGroupData& g) {
    return r.Object([&](std::string_view key) {
        if (key == "CardGroup") return r.Ints(g.CardGroup);
        if (key == "GroupIndex") return r.Int(g.GroupIndex);
        if (key == "GroupType") return r.String(g.GroupType);
        return false;
    });
}

bool ReadPlayer(Reader& r, PlayerStateRummy& p) {
    return r.Object([&](std::string_view key) {
        if (key == "Index") return r.Int(p.Index);
        if (key == "CardList") return r.Ints(p.CardList);
        if (key == "ListOfGroups") {
            p.ListOfGroups.clear();
            // The new group is filled in place; the reference stays valid because the list does
            // not grow again until that group is read.
            return r.List([&] { return ReadGroup(r, p.ListOfGroups.emplace_back()); });
        }
        if (key == "BotProfileIndex") return r.Int(p.BotProfileIndex);
        if (key == "PlayerRepeatingTurnCount") return r.Int(p.PlayerRepeatingTurnCount);
        return false;
    });
}

}  // namespace

bool SaveRecordReaderRummy::Read(std::string_view text, SaveStateRummy& out) {
    // Keys absent from the text leave their fields at the defaults, not at what out held before.
    out = SaveStateRummy{};
    Reader r(text);
    const bool read = r.Object([&](std::string_view key) {
        if (key == "PlayersList") {
            out.PlayersList.clear();
            return r.List([&] { return ReadPlayer(r, out.PlayersList.emplace_back()); });
        }
        if (key == "JokerCardIndex") return r.Int(out.JokerCardIndex);
        if (key == "ShuffledCardList") return r.Ints(out.ShuffledCardList);
        if (key == "ThrownCardList") return r.Ints(out.ThrownCardList);
        if (key == "GameType") return r.String(out.GameType);
        if (key == "PlayerTurn") return r.Int(out.PlayerTurn);
        if (key == "GameFinished") return r.Bool(out.GameFinished);
        if (key == "GameStarted") return r.Bool(out.GameStarted);
        if (key == "CardDrawn") return r.Bool(out.CardDrawn);
        if (key == "ThrowingTurn") return r.Bool(out.ThrowingTurn);
        if (key == "PlayerNumber") return r.Int(out.PlayerNumber);
        if (key == "NewRoundStarting") return r.Bool(out.NewRoundStarting);
        if (key == "LastGameRate") return r.Int(out.LastGameRate);
        return false;
    });
    // Trailing whitespace is accepted, which the saved text needs: it is padded with spaces to its
    // stored size. Anything else after the closing brace refuses the text.
    return read && r.AtEnd();
}

std::optional<SaveStateRummy> SaveRecordReaderRummy::Parse(std::string_view text, std::string* error) {
    std::optional<SaveStateRummy> record(std::in_place);
    if (Read(text, *record)) return record;
    return FromJsonText<SaveStateRummy>(text, error);
}

}  // namespace table
