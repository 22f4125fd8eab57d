#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// The persistent data folder: $XDG_DATA_HOME/<app id> (~/.local/share/<app id>) unless
// --data-dir names another. Files in it are replaced atomically.
namespace DataFolder {

std::filesystem::path Path();
// Where Path() points until SetPath is called, from the environment as it is now.
std::filesystem::path DefaultPath();
void SetPath(const std::filesystem::path& folder);  // creates it
// 0 while no folder was chosen (Path() then follows the environment), then a number that changes
// at every SetPath: a path made from Path() may be kept for as long as this stays the same
// non-zero number.
unsigned Generation();

// Writes a temporary file beside the target, flushes it to disk and renames it over the target,
// so a crash mid-write leaves the previous content whole. Returns false (and logs) on failure.
// The parent folder is created when missing.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view contents);
// The same without logging: on failure fills error (for callers that log their own text).
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view contents, std::string* error);

// The whole file, or nullopt when it is missing or cannot be read (the latter is logged).
std::optional<std::string> ReadFile(const std::filesystem::path& file);
// The same without logging: a missing file leaves error empty, a read failure fills it.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string* error);

// ::open(file, flags, 0644); when the file's folder is missing, makes it and opens again (the folder
// is not looked up before every open). A folder that cannot be made fills folderError.
int OpenMakingFolder(const std::filesystem::path& file, int flags, std::error_code& folderError);

// Renames an unreadable file to "<name>.bad" (replacing an older .bad) so nothing is lost.
void MoveAside(const std::filesystem::path& file);

}  // namespace DataFolder
