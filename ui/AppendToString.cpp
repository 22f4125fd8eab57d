/*
 * Plain string building on copies of the input, with values joined exactly as given.
 */
#include "ui/AppendToString.h"

std::string AppendToString::AddUrlParam(std::string_view url, std::string_view field,
                                        const std::vector<std::string>& values) {
    std::string out(url);
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += i == 0 ? '?' : '&';
        out += field;
        out += '=';
        out += values[i];
    }
    return out;
}

std::string AppendToString::RemoveExtension(std::string_view text) {
    // The first dot counts, so "a.tar.gz" gives "a" and ".txt" gives an empty string.
    const auto dot = text.find('.');
    return std::string(dot == std::string_view::npos ? text : text.substr(0, dot));
}
