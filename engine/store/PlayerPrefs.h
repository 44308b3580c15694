// The persistent key-value store: text values in one SQLite table, changes visible at once and
// durable only after Save(), which commits them in one transaction.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

struct sqlite3;

namespace engine {

class PrefsStore {
public:
    // Opens or creates dir/prefs.db, waiting for a store that another program holds. Only a file that
    // SQLite itself calls corrupt (not a database, failed integrity check) is moved aside and replaced by
    // an empty one. A store that is busy, locked, full, read-only or failing to read or write is kept as
    // it is: its values are read when they can be (read-only), every Save tries again to write, and a
    // store that could not be read at all is never written, so nothing committed before is lost.
    // Never throws.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dir);
    // A store that lives in memory only, for tests and batch runs.
    static std::unique_ptr<PrefsStore> OpenInMemory();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    std::string GetString(const std::string& key, const std::string& default_value = "") const;
    void SetString(const std::string& key, const std::string& value);
    // Numbers are kept as text; a value that does not read as a number gives the default.
    int GetInt(const std::string& key, int default_value = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float default_value = 0) const;
    void SetFloat(const std::string& key, float value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Keeps value under prefix_1, prefix_2, ... and commits at once. No copy is overwritten; once more than
    // copies exist the oldest is dropped. Each is logged. Returns the key used.
    std::string KeepAside(const std::string& prefix, const std::string& value, int copies = kKeptCopies);
    static constexpr int kKeptCopies = 5;
    // Commits every change since the last Save. On failure the changes stay pending for the next
    // Save and false is returned.
    bool Save();

    bool IsPersistent() const { return db_ != nullptr; }
    // The values came from the file, but it cannot be written at the moment.
    // The file exists but could not be read; this run lives in memory and never writes to it.
    bool IsUnreadable() const { return unread_; }
    const std::filesystem::path& file() const { return file_; }  // empty in memory

    // How long one SQLite call waits for a lock another connection holds (tests shorten it).
    static void SetBusyTimeout(int milliseconds);

private:
    enum class OpenResult { Ok, Corrupt, Unavailable };

    PrefsStore() = default;
    OpenResult OpenFile(const std::filesystem::path& file, bool load_values);
    bool ReadOnlyLoad(const std::filesystem::path& file);
    void CloseDb();

    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
    std::set<std::string> dirty_;  // keys changed or deleted since the last Save
    bool cleared_ = false;         // DeleteAll since the last Save
    bool broken_ = false;          // meant to persist but fell back to memory
    bool read_only_ = false;
    bool unread_ = false;
};

// The process-wide store the game uses, with the static calls game code expects. Until Open or
// OpenInMemory is called it is an in-memory store.
class PlayerPrefs {
public:
    static void Open(const std::filesystem::path& dir);
    static void OpenInMemory();
    // Drops the store without saving, as a killed process would.
    static void Close();
    static PrefsStore& Store();

    static std::string GetString(const std::string& key, const std::string& default_value = "") {
        return Store().GetString(key, default_value);
    }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static int GetInt(const std::string& key, int default_value = 0) { return Store().GetInt(key, default_value); }
    static void SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
    static float GetFloat(const std::string& key, float default_value = 0) {
        return Store().GetFloat(key, default_value);
    }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static std::string KeepAside(const std::string& prefix, const std::string& value) {
        return Store().KeepAside(prefix, value);
    }
    static bool Save() { return Store().Save(); }
};

}  // namespace engine
