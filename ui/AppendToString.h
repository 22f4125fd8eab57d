#pragma once

#include <string>
#include <string_view>
#include <vector>

// Small text builders for addresses and file names.
class AppendToString {
public:
    // url?field=v0&field=v1 ...; the url alone when there are no values.
    static std::string AddUrlParam(std::string_view url, std::string_view field,
                                   const std::vector<std::string>& values);
    // The text before the first ".", or the text itself when it has none.
    static std::string RemoveExtension(std::string_view text);
};
