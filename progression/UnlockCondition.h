#pragma once

#include <string>

#include "engine/storage/Json.h"

// How a condition's texts are compared; stored as its number.
enum class EValueType { integer = 0, string = 1, boolean = 2 };

// A goal on one statistic: reached when the reported value meets valueToUnlock.
struct UnlockCondition {
    std::string identifier;     // the statistic's name, e.g. "games_won"
    std::string valueToUnlock;  // the target
    std::string valueObtained;  // set to the target once reached
    std::string gameMode;       // empty = any mode
    EValueType valueType = EValueType::integer;

    // Compares value with the target; on success sets valueObtained and returns true. A text
    // that does not parse logs "Failed to check claim condition: ..." and gives false.
    // emptyIsZero reads an empty integer text as 0 (the inventory's rule).
    bool Reached(const std::string& value, bool emptyIsZero);
};

JSON_RECORD(UnlockCondition, identifier, valueToUnlock, valueObtained, gameMode, valueType)
