/*
 * Counts, cuts and cleans UTF-8 by looking at lead and continuation bytes, without decoding code
 * points. The counting and cutting functions trust their input to be valid, so outside text should
 * pass through Sanitise first.
 */
#include "engine/widgets/Utf8.h"

namespace Utf8 {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the sequence that starts with `lead`, 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could start nothing but overlong forms, and leads above 0xF4 would pass
    // U+10FFFF, so they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if (!IsContinuation(c)) ++count;
    return count;
}

std::size_t OffsetOf(std::string_view text, std::size_t characterIndex) {
    std::size_t index = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes belong to the character before them. In "aé" (61 C3 A9) index 1 gives
        // offset 1, and index 2 gives 3, the size.
        if (i > 0 && IsContinuation(static_cast<unsigned char>(text[i]))) continue;
        if (index == characterIndex) return i;
        ++index;
    }
    return text.size();
}

std::string Prefix(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, OffsetOf(text, count)));
}

std::size_t EraseBefore(std::string& text, std::size_t offset) {
    if (offset == 0 || text.empty()) return 0;
    if (offset > text.size()) offset = text.size();
    // Steps back to the lead byte: in "aé" offset 3 starts at byte 2, moves to 1, erases two bytes
    // and returns 1.
    std::size_t start = offset - 1;
    while (start > 0 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
    text.erase(start, offset - start);
    return start;
}

std::string Sanitise(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(lead);
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = IsContinuation(static_cast<unsigned char>(text[i + k]));
        if (valid && length == 3) {
            // Reject overlong forms and the UTF-16 surrogate range.
            const auto second = static_cast<unsigned char>(text[i + 1]);
            if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0)) valid = false;
        }
        if (valid && length == 4) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            // The first test catches overlong forms, the second code points above U+10FFFF.
            if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) valid = false;
        }
        if (!valid) {
            // Skips a single byte, not the claimed length, so a good character right after a
            // broken lead survives: E2 41 keeps the "A".
            ++i;
            continue;
        }
        if (length == 1 && (lead < 0x20 || lead == 0x7F)) {
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace Utf8
