#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The persistent data folder: $XDG_DATA_HOME/<app id> (~/.local/share/<app id>) unless
// --data-dir names another. Files in it are replaced atomically.
namespace DataFolder {

std::filesystem::path Path();
void SetPath(const std::filesystem::path& folder);  // creates it

// Writes a temporary file beside the target, flushes it to disk and renames it over the target,
// so a crash mid-write leaves the previous content whole. Returns false (and logs) on failure.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view contents);

std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Renames an unreadable file to "<name>.bad" (replacing an older .bad) so nothing is lost.
void MoveAside(const std::filesystem::path& file);

}  // namespace DataFolder
