// SQLite behind the key-value store: one table prefs(key, value), write-ahead log, all values
// cached in memory and written back in one transaction per Save.
#include "engine/store/PlayerPrefs.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Loads the whole prefs table into a map when a store opens, serves reads and writes from that
// map, and writes only the changed keys back when Save runs. Opening tries the file normally, then
// replaces it if corrupt, or falls back to read-only loading or memory, and the flags set there
// decide what Save may do. A failed commit closes the connection and marks the store read-only, so
// the next Save with changes reopens the file. One mutex per store guards its map and pending
// changes, and a second one guards the process-wide store pointer.
constexpr const char* kFileName = "prefs.db";

bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    // SQLite may leave the message null, so the connection's own error text stands in; freeing
    // null is harmless.
    Log::Error("prefs: \"{}\" failed: {}", sql, error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    return false;
}

// A statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            Log::Error("prefs: cannot prepare \"{}\": {}", sql, sqlite3_errmsg(db));
            // A failed prepare leaves a null statement that callers detect through operator bool;
            // finalising null does nothing.
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool Bind(sqlite3_stmt* stmt, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
    // Passing the size avoids relying on a terminator.
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The byte count is asked for after the text, so it measures the UTF-8 form just fetched. A
    // NULL column reads as an empty string.
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Moves a damaged database and its log aside so the player's old data can still be looked at.
void MoveAside(const std::filesystem::path& file) {
    const auto stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
    std::filesystem::path target = file;
    target += ".corrupt-" + stamp;
    // The stamp has one-second resolution, so a second move within the same second gets -1, then
    // -2.
    for (int n = 1; std::filesystem::exists(target); ++n) {
        target = file;
        target += fmt::format(".corrupt-{}-{}", stamp, n);
    }
    // The log and shared-memory files must leave with the database, or SQLite could apply the old
    // log to the new file created under the same name.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file, to = target;
        from += suffix;
        to += suffix;
        std::error_code ec;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, to, ec);
        if (ec) {
            Log::Error("prefs: cannot move {} aside: {}", from.string(), ec.message());
            std::filesystem::remove(from, ec);
        }
    }
    Log::Error("prefs: the damaged store was moved to {}", target.string());
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& dir) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    const auto file = dir / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    OpenResult result = store->OpenFile(file, true);
    if (result == OpenResult::Ok) return store;
    const bool exists = std::filesystem::exists(file, ec);
    // Only a corruption verdict on a file that exists leads to replacement; the other failures may
    // pass, so they must not cost the player the data.
    if (result == OpenResult::Corrupt && exists) {
        MoveAside(file);
        store->values_.clear();
        if (store->OpenFile(file, true) == OpenResult::Ok) return store;
    } else if (exists) {
        // Busy, locked, full, read-only or an I/O error: the file is the player's and stays as it is.
        if (store->ReadOnlyLoad(file)) {
            Log::Error(
                "prefs: {} can be read but not written now; changes are kept in memory and every save "
                "tries again",
                file.string());
            // OpenFile sets file_ only on success, so it is set here by hand: Save needs both the
            // flag and the path to try the file again.
            store->read_only_ = true;
            store->file_ = file;
            return store;
        }
        Log::Error(
            "prefs: {} cannot be read now (it may be held by another program); this run keeps its "
            "settings in memory and leaves the file untouched",
            file.string());
        // With unread_ set, Save keeps the pending changes instead of discarding them, and broken_
        // makes it return false.
        store->unread_ = true;
        store->broken_ = true;
        return store;
    }
    Log::Error("prefs: cannot open a store in {}; this run keeps its settings in memory only", dir.string());
    store->broken_ = true;
    return store;
}

namespace {
int g_busy_timeout_ms = 5000;

std::string UriOf(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        // These characters have a meaning in a URI, so they are escaped: a#b.db becomes
        // file:a%23b.db. Without this the path would be cut at the #.
        if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02x}", int(static_cast<unsigned char>(c)));
        else uri += c;
    }
    return uri;
}

bool IsCorruption(int rc) {
    // Extended codes carry the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}
}  // namespace

// The value is read when a connection opens, so one already open keeps its old timeout.
void PrefsStore::SetBusyTimeout(int milliseconds) { g_busy_timeout_ms = milliseconds; }

// Save passes false for load_values when it reopens a file, so that rows on disk don't overwrite
// newer values in memory and a failure doesn't clear them.
PrefsStore::OpenResult PrefsStore::OpenFile(const std::filesystem::path& file, bool load_values) {
    CloseDb();
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        Log::Error("prefs: cannot open {}: {}", file.string(), db_ ? sqlite3_errmsg(db_) : "out of memory");
        // SQLite usually hands back a connection even when opening fails; its code must be read
        // before CloseDb releases it.
        const int rc = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
        CloseDb();
        return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    }
    sqlite3_busy_timeout(db_, g_busy_timeout_ms);
    // Callers compute the corrupt argument from db_, which happens before the body closes the
    // connection.
    auto fail = [&](bool corrupt) {
        CloseDb();
        if (load_values) values_.clear();
        return corrupt ? OpenResult::Corrupt : OpenResult::Unavailable;
    };
    // A full sync at each commit: Save runs rarely (going to the background, quitting) and must last.
    bool ok = Exec(db_, "PRAGMA journal_mode=WAL") && Exec(db_, "PRAGMA synchronous=FULL") &&
              Exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT)");
    if (!ok) return fail(IsCorruption(sqlite3_extended_errcode(db_)));
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check) return fail(IsCorruption(sqlite3_extended_errcode(db_)));
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(IsCorruption(sqlite3_extended_errcode(db_)));
        // A healthy database yields the single row "ok"; other text describes damage, which is
        // corruption even though the step itself succeeded.
        if (ColumnText(check.get(), 0) != "ok") {
            Log::Error("prefs: {} failed its integrity check", file.string());
            return fail(true);
        }
    }
    if (load_values) {
        Statement all(db_, "SELECT key, value FROM prefs");
        if (!all) return fail(IsCorruption(sqlite3_extended_errcode(db_)));
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(all.get())) == SQLITE_ROW)
            values_[ColumnText(all.get(), 0)] = ColumnText(all.get(), 1);
        if (rc != SQLITE_DONE) {
            Log::Error("prefs: reading {} failed: {}", file.string(), sqlite3_errmsg(db_));
            return fail(IsCorruption(sqlite3_extended_errcode(db_)));
        }
    }
    file_ = file;
    return OpenResult::Ok;
}

bool PrefsStore::ReadOnlyLoad(const std::filesystem::path& file) {
    // A folder the game may not write to still lets it read what the player has.
    for (int flags : {SQLITE_OPEN_READONLY, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}) {
        sqlite3* db = nullptr;
        const std::string name = (flags & SQLITE_OPEN_URI) ? UriOf(file) + "?immutable=1" : file.string();
        if (sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db, g_busy_timeout_ms);
            Statement all(db, "SELECT key, value FROM prefs");
            // Rows gather in a local map, so a read that breaks off halfway leaves values_
            // untouched.
            std::map<std::string, std::string> read;
            int rc = all ? SQLITE_ROW : SQLITE_ERROR;
            while (all && (rc = sqlite3_step(all.get())) == SQLITE_ROW)
                read[ColumnText(all.get(), 0)] = ColumnText(all.get(), 1);
            if (rc == SQLITE_DONE) {
                values_ = std::move(read);
                sqlite3_close_v2(db);
                return true;
            }
            // Reading past another program's lock (immutable) could see half of its transaction.
            const int why = sqlite3_errcode(db) & 0xff;
            sqlite3_close_v2(db);
            // A lock means somebody may be writing, so the lock-free second pass must not run.
            if (why == SQLITE_BUSY || why == SQLITE_LOCKED) return false;
            continue;
        }
        sqlite3_close_v2(db);
    }
    return false;
}

void PrefsStore::CloseDb() {
    // close_v2: a statement still open in the caller's scope is finalised later and the connection goes with it.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Closing does not save; changes since the last Save are lost.
PrefsStore::~PrefsStore() { CloseDb(); }

std::string PrefsStore::GetString(const std::string& key, const std::string& default_value) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? default_value : it->second;
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
    // Only the key is recorded, and Save looks up its value then, so ten changes to one key cost
    // one write.
    dirty_.insert(key);
}

int PrefsStore::GetInt(const std::string& key, int default_value) const {
    const std::string text = GetString(key);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse: "12" gives 12, while "12x", " 12", an empty string and
    // 9999999999, which overflows int, give the default.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : default_value;
}

void PrefsStore::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

float PrefsStore::GetFloat(const std::string& key, float default_value) const {
    const std::string text = GetString(key);
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : default_value;
}

// This prints the shortest text that reads back as the same float, so 0.1f is stored as 0.1.
void PrefsStore::SetFloat(const std::string& key, float value) { SetString(key, fmt::format("{}", value)); }

bool PrefsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) > 0;
}

void PrefsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    // A key that was not there leaves nothing to write.
    if (values_.erase(key)) dirty_.insert(key);
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    // Earlier changes are covered by the full delete; keys set after this are recorded anew and
    // written after it.
    dirty_.clear();
    cleared_ = true;
}

// Runs without holding mutex_, because each call it makes locks that non-recursive mutex itself.
std::string PrefsStore::KeepAside(const std::string& prefix, const std::string& value, int copies) {
    // The count of copies ever made names the next one, so numbers only grow and the oldest is known.
    const std::string counter = prefix + "_count";
    const int made = GetInt(counter, 0);
    const int number = made == std::numeric_limits<int>::max() ? made : made + 1;
    const std::string key = prefix + "_" + std::to_string(number);
    SetString(key, value);
    SetInt(counter, number);
    // With 5 copies allowed, making number 6 drops number 1, as 6 - 5 = 1; number 5 drops nothing.
    if (const std::string oldest = prefix + "_" + std::to_string(number - copies); number > copies && HasKey(oldest)) {
        DeleteKey(oldest);
        Log::Warning("prefs: the kept copy {} is dropped, {} newer ones are kept", oldest, copies);
    }
    Log::Warning("prefs: a copy of {} characters is kept under {}", value.size(), key);
    Save();
    return key;
}

bool PrefsStore::Save() {
    std::lock_guard lock(mutex_);
    // With nothing pending, the answer tells whether the store is in order; a plain in-memory
    // store returns true.
    if (dirty_.empty() && !cleared_) return !broken_ && !read_only_;
    if (!db_ && read_only_) {
        // The values on disk were read; try again to write them, keeping what is in memory.
        if (OpenFile(file_, false) == OpenResult::Ok) {
            read_only_ = false;
            Log::Info("prefs: {} can be written again", file_.string());
        } else {
            Log::Warning("prefs: {} still cannot be written; the changes stay in memory", file_.string());
            return false;
        }
    }
    if (!db_) {
        if (broken_) Log::Warning("prefs: nothing can be saved, the store lives in memory");
        // A memory store has nowhere to write, so its pending marks are dropped while the values
        // stay readable.
        if (!unread_) {
            dirty_.clear();
            cleared_ = false;
        }
        return !broken_;
    }
    // IMMEDIATE takes the write lock at the start, so a busy database fails here and not partway
    // through the changes.
    bool ok = Exec(db_, "BEGIN IMMEDIATE");
    // This must precede the upserts: after DeleteAll and one SetString, the table ends with just
    // that key.
    if (ok && cleared_) ok = Exec(db_, "DELETE FROM prefs");
    if (ok) {
        Statement upsert(db_,
                         "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
        ok = upsert && remove;
        for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
            auto value = values_.find(*it);
            // A changed key missing from values_ was deleted. Removing a row that never reached
            // the disk still ends in SQLITE_DONE.
            sqlite3_stmt* stmt = value == values_.end() ? remove.get() : upsert.get();
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(stmt);
            ok = Bind(stmt, 1, *it) && (value == values_.end() || Bind(stmt, 2, value->second)) &&
                 sqlite3_step(stmt) == SQLITE_DONE;
            if (!ok) Log::Error("prefs: writing \"{}\" failed: {}", *it, sqlite3_errmsg(db_));
        }
    }
    if (ok) ok = Exec(db_, "COMMIT");
    if (!ok) {
        // Full, read-only, busy or failing to write: the last commit stays on disk, the changes stay pending.
        Log::Error("prefs: the commit failed ({}); it is tried again at the next save", sqlite3_errmsg(db_));
        // The result is ignored because there is no transaction to undo when BEGIN itself failed.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // A connection that found its file read-only stays so; the next save opens a new one.
        CloseDb();
        // Together with the closed connection, this sends the next Save through the reopening
        // branch.
        read_only_ = true;
        return false;
    }
    // The marks go only after COMMIT succeeded, so a failed save can repeat them all.
    dirty_.clear();
    cleared_ = false;
    return true;
}

namespace {
std::mutex g_global_mutex;
std::unique_ptr<PrefsStore> g_global;
}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& dir) {
    // Opening may wait on a locked database, so it runs before the mutex is taken and Store()
    // callers are not held up.
    auto store = PrefsStore::Open(dir);
    std::lock_guard lock(g_global_mutex);
    g_global = std::move(store);
}

void PlayerPrefs::OpenInMemory() {
    std::lock_guard lock(g_global_mutex);
    g_global = PrefsStore::OpenInMemory();
}

void PlayerPrefs::Close() {
    std::lock_guard lock(g_global_mutex);
    g_global.reset();
}

// The mutex covers only the pointer. The returned reference is valid until Open, OpenInMemory or
// Close replaces the store.
PrefsStore& PlayerPrefs::Store() {
    std::lock_guard lock(g_global_mutex);
    if (!g_global) g_global = PrefsStore::OpenInMemory();
    return *g_global;
}

}  // namespace engine
