#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Just enough UTF-8 for text fields: counting characters, cutting at a character boundary and
// removing the last character, so a backspace never leaves half a letter behind.
namespace Utf8 {

// Number of code points of valid UTF-8 (see Sanitise).
std::size_t Length(std::string_view text);

// Byte offset of the code point with the given index (the text's size when past the end).
std::size_t OffsetOf(std::string_view text, std::size_t characterIndex);

// The first `count` characters.
std::string Prefix(std::string_view text, std::size_t count);

// Removes the character that ends at byte `offset`; returns the new offset (unchanged at 0).
std::size_t EraseBefore(std::string& text, std::size_t offset);

// Removes bytes that do not form valid UTF-8 and control characters (below 0x20 and 0x7F),
// so pasted or typed text cannot carry line breaks or garbage into a one-line field.
std::string Sanitise(std::string_view text);

}  // namespace Utf8
