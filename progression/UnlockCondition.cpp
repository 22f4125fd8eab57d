/*
 * Decides whether a progress value, given as text, meets the target. Integers must be at least the
 * target, booleans and strings equal to it. Success records the target in valueObtained; text that
 * cannot be parsed is logged and counts as not reached.
 */
#include "progression/UnlockCondition.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "engine/core/Log.h"

namespace {

std::string Trim(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// The whole trimmed text must be a number: " +12 " gives 12, while "12a" or a value too large for
// long long throws. from_chars does not accept a leading plus, so it is skipped first.
long long ParseInteger(const std::string& raw, bool emptyIsZero) {
    const std::string text = Trim(raw);
    if (text.empty() && emptyIsZero) return 0;
    long long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || text.empty())
        throw std::invalid_argument("'" + raw + "' is not an integer");
    return value;
}

bool ParseBoolean(const std::string& raw) {
    std::string text = Trim(raw);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true") return true;
    if (text == "false") return false;
    throw std::invalid_argument("'" + raw + "' is not true or false");
}

}  // namespace

bool UnlockCondition::Reached(const std::string& value, bool emptyIsZero) {
    try {
        switch (valueType) {
            case EValueType::integer:
                if (ParseInteger(value, emptyIsZero) < ParseInteger(valueToUnlock, emptyIsZero)) return false;
                // Records the target and not the progress: 12 against a target of 10 stores "10".
                valueObtained = valueToUnlock;
                return true;
            case EValueType::boolean: {
                // The target may be false, in which case a value of false reaches it.
                const bool target = ParseBoolean(valueToUnlock);
                if (ParseBoolean(value) != target) return false;
                valueObtained = target ? "true" : "false";
                return true;
            }
            case EValueType::string:
                // Compared exactly, with no trimming or change of case.
                if (value != valueToUnlock) return false;
                valueObtained = valueToUnlock;
                return true;
        }
        return false;
    } catch (const std::exception& e) {
        EngineLog::Warning(std::string("Failed to check claim condition: ") + e.what());
        return false;
    }
}
