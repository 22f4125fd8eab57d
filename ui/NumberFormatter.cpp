/*
 * Formats integers as text, either with thousands separators or shortened with a unit. Both take
 * the magnitude as unsigned, since the most negative number has no positive signed counterpart.
 */
#include "ui/NumberFormatter.h"

#include <charconv>
#include <cstdlib>

std::string NumberFormatter::AddComma(std::int64_t number) {
    const bool negative = number < 0;
    // Through unsigned so the most negative number has a magnitude too.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one before
        // the 2 (six left) and one before the 5 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string NumberFormatter::FormatNumberToMillion(std::int64_t number) {
    const std::uint64_t m =
        number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    if (m < 10'000) return std::to_string(number);

    double divisor = 1e9;
    const char* suffix = "B";
    // In each unit two decimals are kept while the quotient is below 100 and one from there on:
    // 99999 gives "99.99K", 150250 gives "150.2K".
    int keep = m >= 100'000'000'000ULL ? 1 : 2;
    if (m < 100'000) {
        divisor = 1e3, suffix = "K", keep = 2;
    } else if (m < 1'000'000) {
        divisor = 1e3, suffix = "K", keep = 1;
    } else if (m < 100'000'000) {
        divisor = 1e6, suffix = "M", keep = 2;
    } else if (m < 1'000'000'000) {
        divisor = 1e6, suffix = "M", keep = 1;
    }
    // The quotient in single precision, written in its shortest exact form.
    const float quotient = static_cast<float>(static_cast<double>(number) / divisor);
    char buffer[64];
    // Fixed notation keeps out an exponent, which the cut below would damage.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, quotient, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        const std::size_t fraction = text.size() - dot - 1;
        // 12.345 is cut to "12.34", while 2.5 has fewer decimals than allowed and is not padded.
        if (fraction >= static_cast<std::size_t>(keep)) text.resize(dot + 1 + static_cast<std::size_t>(keep));
    }
    return text + suffix;
}
