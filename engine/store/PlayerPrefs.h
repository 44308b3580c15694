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
    // Opens or creates dir/prefs.db. A database that cannot be read is moved aside and replaced by
    // an empty one; when even that fails the store lives in memory. Never throws.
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
    // Commits every change since the last Save. On failure the changes stay pending for the next
    // Save and false is returned.
    bool Save();

    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& file() const { return file_; }  // empty in memory

private:
    PrefsStore() = default;
    bool OpenFile(const std::filesystem::path& file);
    void CloseDb();

    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
    std::set<std::string> dirty_;  // keys changed or deleted since the last Save
    bool cleared_ = false;          // DeleteAll since the last Save
    bool broken_ = false;           // meant to persist but fell back to memory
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
    static bool Save() { return Store().Save(); }
};

}  // namespace engine
