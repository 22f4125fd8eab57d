#pragma once

#include <cstdint>
#include <string>

// Numbers as the player reads them.
class NumberFormatter {
public:
    // Thousands separators, no decimals: 1234567 -> "1,234,567".
    static std::string AddComma(std::int64_t number);
    // Short form with K, M and B: 9999 -> "9999", 12345 -> "12.34K", 2500000 -> "2.5M".
    // The fraction is cut, never rounded, so a balance never reads higher than it is.
    static std::string FormatNumberToMillion(std::int64_t number);
};
