#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/Json.h"

// Custom analytics events, kept as JSON lines in "analytics.jsonl" in the data folder:
// {"time":"2026-01-31T12:00:00Z","name":"rummy_won","params":{"total_won":3}}
namespace Analytics {

using Params = std::vector<std::pair<std::string, Json>>;

// Appends one event line. Returns false when collection is off or the line cannot be written
// (the latter is logged); the caller decides whether that matters.
bool LogEvent(std::string_view name, const Params& params = {});

// On by default; consent and privacy settings switch it off.
void SetCollectionEnabled(bool on);
bool CollectionEnabled();

std::filesystem::path FilePath();

}  // namespace Analytics
