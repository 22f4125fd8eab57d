#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "table/SaveStateRummy.h"

namespace table {

// Reads the saved game's text straight into the record, without the JSON library's tree (which
// cost about as much as a whole turn). It understands the plain JSON the record is written as:
// objects with the record's own keys in any order, whitespace, integers, booleans and strings
// without escapes. Anything else (an unknown key, a null, an escape, a fraction, bad syntax) makes
// it answer false and leave the text to the JSON library, so every text reads as it always did.
class SaveRecordReaderRummy {
public:
    static bool Read(std::string_view text, SaveStateRummy& out);
    // The record of any text the JSON library reads: this reader's answer where it has one, the
    // library's otherwise. On failure, error holds the library's reason.
    static std::optional<SaveStateRummy> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace table
