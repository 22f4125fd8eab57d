#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class Preferences;

// Saves that must land together or not at all, such as the end of a game: the coins in the
// preferences, the statistics in the profile file and the saved game's deletion.
//
// While a batch is open, every change to the current preferences runs in one transaction, and
// files written through DataFolder::WriteFileAtomic inside the data folder are held back (reads
// through DataFolder::ReadFile see them). Closing the batch stores the held files in that same
// transaction as a journal, commits it, writes the files and drops the journal. A kill before the
// commit leaves nothing of the batch; a kill after it leaves the journal, which the next
// Preferences::OpenInDataFolder writes out before anything reads the files. Once the files are
// written the journal is deleted with the store's next change (in its commit), or before a file
// is next written outside a batch, whichever comes first. Batches nest: only the outermost one
// commits.
class SaveBatch {
public:
    SaveBatch();
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

    static bool Open();

    // For DataFolder: true when the write was held by the open batch.
    static bool Hold(const std::filesystem::path& file, std::string_view contents);
    // The held contents of a file, or nullptr when the open batch holds none for it.
    static const std::string* Held(const std::filesystem::path& file);

    // For DataFolder, before a file is written at once: the journal of the last batch, kept in
    // the store until its next change, is dropped from the file first, so that a kill can never
    // replay an older content over this one.
    static void WriteAtOnce();

    // Runs write when the outermost batch closes, before its files are journalled, or at once
    // when no batch is open. A writer already waiting under the same owner is not queued again,
    // so a store that changes many times in a batch (the statistics at the end of a game) writes
    // its file once, with its last content. Reads of that file see the batch's last write, not the
    // waiting one: the owner answers from memory.
    static void WriteAtClose(const void* owner, std::function<void()> write);
    // Runs the owner's waiting writer now (the owner is going away); the batch still holds its files.
    static void WriteNow(const void* owner);

    // Writes out a journal a killed batch left in store, files relative to folder, then drops it.
    // Entries naming a path outside folder are refused (logged). Returns false when a file could
    // not be written (the journal is then kept for the next start).
    static bool ReplayJournal(Preferences& store, const std::filesystem::path& folder);

    // The preferences key the journal is stored under.
    static constexpr const char* kJournalKey = "key_pending_file_saves";
};
