#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// The key-value preferences store on an embedded SQLite database (WAL; outside a transaction
// every set is committed at once). A key is read from the file once and then answered from
// memory, so a file has one store: the store holds the file locked until it closes, and another
// one opened on it meanwhile (a second game on the same data folder) is kept in memory. Setting
// the value a key already holds writes nothing. Game code uses Preferences::Current(); start-up
// opens the file in the data folder. Until then, and in tests, Current() is a fresh in-memory
// store.
class Preferences {
public:
    virtual ~Preferences() = default;

    // Opens or creates the database file. One that cannot be read is logged, renamed with
    // ".bad" and replaced by an empty store.
    static std::unique_ptr<Preferences> Open(const std::filesystem::path& file);
    // The game's own store: "preferences.db" in the data folder.
    static std::unique_ptr<Preferences> OpenInDataFolder();
    static std::unique_ptr<Preferences> InMemory();

    static Preferences& Current();
    static void SetCurrent(std::unique_ptr<Preferences> store);

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // The text under key without a copy, empty when it holds none; valid until the store next
    // changes. The base answers through GetString.
    virtual std::string_view ViewString(const std::string& key) const;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Deletes key for this store's readers at once; the file loses it with the store's next
    // change, in that change's commit (or at CommitPendingDeletes, or when the store closes).
    // For a key a kill may leave behind a while at no harm, such as a finished journal: its
    // deletion then costs no commit of its own. The base deletes at once.
    virtual void DeleteKeyWithNextChange(const std::string& key) { DeleteKey(key); }
    // Commits the deletions waiting for a change, if any.
    virtual void CommitPendingDeletes() {}
    virtual void DeleteAll() = 0;

    // One transaction around many changes (SaveBatch uses it): until CommitTransaction the
    // changes are seen by this store only, and a kill drops them all. Begin gives false when no
    // transaction could be opened (the changes then commit one by one); a failed commit is
    // rolled back and gives false.
    virtual bool BeginTransaction() = 0;
    virtual bool CommitTransaction() = 0;

private:
    mutable std::string _viewed;  // what the base ViewString answers from
};
