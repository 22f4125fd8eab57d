#include "engine/storage/SaveBatch.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Json.h"
#include "engine/storage/Preferences.h"

namespace {

struct OpenBatch {
    int depth = 0;
    Preferences* store = nullptr;
    bool inTransaction = false;
    // A finished journal's deletion waits in the store for its next change.
    bool journalWaits = false;
    std::filesystem::path folder;
    // Relative path in the data folder → contents, in path order so the journal is stable.
    std::map<std::filesystem::path, std::string> files;
    // Writers waiting for the close, in the order they came.
    std::vector<std::pair<const void*, std::function<void()>>> writers;
};

OpenBatch& Batch() {
    static OpenBatch batch;
    return batch;
}

// A path below the folder as the game writes it: names joined by single slashes, none of them
// "." or "..". Such a path needs no normalising.
bool PlainRelative(std::string_view rest) {
    if (rest.empty()) return false;
    std::size_t from = 0;
    while (from <= rest.size()) {
        const std::size_t slash = std::min(rest.find('/', from), rest.size());
        const std::string_view name = rest.substr(from, slash - from);
        if (name.empty() || name == "." || name == "..") return false;
        from = slash + 1;
    }
    return true;
}

// The path of file inside folder, or empty when it lies outside (or is the folder itself).
std::filesystem::path Inside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    // Most files are named by the folder's own path and a plain name below it: no normalising.
    const std::string_view base = folder.native();
    const std::string_view whole = file.native();
    if (base.size() > 1 && base.front() == '/' && whole.size() > base.size() + 1 &&
        whole.compare(0, base.size(), base) == 0 && whole[base.size()] == '/' && PlainRelative(base.substr(1)) &&
        PlainRelative(whole.substr(base.size() + 1)))
        return std::filesystem::path(whole.substr(base.size() + 1));
    const std::filesystem::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
    if (relative.empty() || relative.is_absolute() || relative == ".") return {};
    for (const auto& part : relative)
        if (part == "..") return {};
    return relative;
}

// Appends text as a JSON string; false (out then unfinished) for anything but printable ASCII.
// Written by pointer into room made for the longest result (every byte escaped), cut to size
// after: the statistics file quotes every key, and an append per escape cost more than the rest.
bool AppendQuoted(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out.resize(start + 2 * text.size() + 2);
    char* to = out.data() + start;
    *to++ = '"';
    for (const char c : text) {
        const JsonByte kind = JsonByteKind(c);
        if (kind == JsonByte::Other) {
            out.resize(static_cast<std::size_t>(to - out.data()));
            return false;
        }
        *to = '\\';
        to += kind == JsonByte::Escaped ? 1 : 0;
        *to++ = c;
    }
    *to++ = '"';
    out.resize(static_cast<std::size_t>(to - out.data()));
    return true;
}

// The journal as the JSON library writes it ([{"data":...,"file":...}], keys in order). The
// statistics file at the end of every game is plain text and goes out by hand; anything else is
// left to the library.
std::string JournalText(const std::map<std::filesystem::path, std::string>& files) {
    std::string out = "[";
    bool plain = true;
    for (const auto& [path, contents] : files) {
        if (out.size() > 1) out.push_back(',');
        out.append("{\"data\":");
        plain = AppendQuoted(out, contents);
        if (!plain) break;
        out.append(",\"file\":");
        plain = AppendQuoted(out, path.generic_string());
        if (!plain) break;
        out.push_back('}');
    }
    if (plain) return out.append("]");
    nlohmann::json journal = nlohmann::json::array();
    for (const auto& [path, contents] : files) journal.push_back({{"file", path.generic_string()}, {"data", contents}});
    return journal.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

SaveBatch::SaveBatch() {
    OpenBatch& b = Batch();
    if (b.depth++ > 0) return;
    b.store = &Preferences::Current();
    b.folder = DataFolder::Path();
    b.files.clear();
    b.inTransaction = b.store->BeginTransaction();
}

SaveBatch::~SaveBatch() {
    OpenBatch& b = Batch();
    // The waiting writers run while the batch is still open, so their files are held with the
    // rest; one that queues another runs it in the same pass.
    if (b.depth == 1)
        while (!b.writers.empty()) WriteNow(b.writers.front().first);
    if (--b.depth > 0) return;
    Preferences& store = *b.store;
    // Take the held files first: from here on writes go straight to disk.
    std::map<std::filesystem::path, std::string> files = std::move(b.files);
    b.files.clear();
    const std::filesystem::path folder = b.folder;
    const bool inTransaction = b.inTransaction;
    b.store = nullptr;
    b.inTransaction = false;

    bool journalled = false;
    if (!files.empty()) {
        store.SetString(kJournalKey, JournalText(files));
        journalled = true;
    }
    if (inTransaction && !store.CommitTransaction())
        EngineLog::Error("A batch of saves could not be committed; its files are written anyway");
    bool written = true;
    for (const auto& [path, contents] : files) written = DataFolder::WriteFileAtomic(folder / path, contents) && written;
    // Its files are out: the journal goes with the store's next change rather than in a commit
    // of its own. A kill before that replays the same files at the next start, which changes
    // nothing as long as no file is written at once meanwhile (WriteAtOnce drops it first).
    if (journalled && written) {
        store.DeleteKeyWithNextChange(kJournalKey);
        b.journalWaits = true;
    }
}

void SaveBatch::WriteAtOnce() {
    OpenBatch& b = Batch();
    if (!b.journalWaits) return;
    b.journalWaits = false;
    Preferences::Current().CommitPendingDeletes();
}

bool SaveBatch::Open() { return Batch().depth > 0; }

void SaveBatch::WriteAtClose(const void* owner, std::function<void()> write) {
    OpenBatch& b = Batch();
    if (b.depth == 0) {
        write();
        return;
    }
    for (const auto& waiting : b.writers)
        if (waiting.first == owner) return;
    b.writers.emplace_back(owner, std::move(write));
}

void SaveBatch::WriteNow(const void* owner) {
    OpenBatch& b = Batch();
    const auto it = std::find_if(b.writers.begin(), b.writers.end(), [&](const auto& w) { return w.first == owner; });
    if (it == b.writers.end()) return;
    const std::function<void()> write = std::move(it->second);
    b.writers.erase(it);
    write();
}

bool SaveBatch::Hold(const std::filesystem::path& file, std::string_view contents) {
    OpenBatch& b = Batch();
    if (b.depth == 0) return false;
    const std::filesystem::path relative = Inside(b.folder, file);
    if (relative.empty()) return false;  // outside the data folder: written at once
    b.files[relative] = std::string(contents);
    return true;
}

const std::string* SaveBatch::Held(const std::filesystem::path& file) {
    OpenBatch& b = Batch();
    if (b.depth == 0 || b.files.empty()) return nullptr;
    const std::filesystem::path relative = Inside(b.folder, file);
    if (relative.empty()) return nullptr;
    const auto it = b.files.find(relative);
    return it == b.files.end() ? nullptr : &it->second;
}

bool SaveBatch::ReplayJournal(Preferences& store, const std::filesystem::path& folder) {
    if (!store.HasKey(kJournalKey)) return true;
    const nlohmann::json journal = nlohmann::json::parse(store.GetString(kJournalKey), nullptr, false);
    if (!journal.is_array()) {
        EngineLog::Error("The journal of an interrupted save cannot be read; dropped");
        store.DeleteKey(kJournalKey);
        return true;
    }
    bool written = true;
    for (const nlohmann::json& entry : journal) {
        const auto file = entry.find("file");
        const auto data = entry.find("data");
        if (file == entry.end() || data == entry.end() || !file->is_string() || !data->is_string()) {
            EngineLog::Error("An entry of the journal of an interrupted save is malformed; skipped");
            continue;
        }
        const std::filesystem::path relative = Inside(folder, folder / file->get<std::string>());
        if (relative.empty() || std::filesystem::path(file->get<std::string>()).is_absolute()) {
            EngineLog::Error("The journal of an interrupted save names " + file->get<std::string>() +
                             ", outside the data folder; skipped");
            continue;
        }
        written = DataFolder::WriteFileAtomic(folder / relative, data->get<std::string>()) && written;
    }
    if (written) {
        store.DeleteKey(kJournalKey);
        EngineLog::Info("Finished the files of an interrupted save");
    }
    return written;
}
