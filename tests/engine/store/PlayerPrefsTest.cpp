// The key-value store: values surviving a reopen only after Save, a crash losing unsaved values,
// a damaged database file, a locked, busy, full or read-only store, and the Base64 and UTF-8 codecs
// the game's encoded values use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TextCodec.h"
#include "support/FaultVfs.h"

namespace fs = std::filesystem;
using namespace std::string_literals;
using engine::PrefsStore;

namespace {

// Gives each test a folder of its own, named by process id and test name, so parallel runs do not
// share a database. SetUp clears leftovers but does not create the folder: a test that plants a
// file first must create it, and the others leave that to Open.
class PrefsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("cardeloom-prefs-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

TEST_F(PrefsFolder, SavedValuesSurviveAReopenAndUnsavedOnesDoNot) {
    {
        auto store = PrefsStore::Open(dir_);
        ASSERT_TRUE(store->IsPersistent());
        store->SetString("name", "Ada \xE4\xB8\xAD");
        store->SetInt("coins", -42);
        store->SetFloat("volume", 0.35f);
        store->SetString("gone", "x");
        EXPECT_EQ(store->GetInt("coins"), -42);  // visible before Save
        ASSERT_TRUE(store->Save());
        // Deleting is a pending change like setting, so the second Save has to commit the removal
        // of a key that the first one wrote.
        store->DeleteKey("gone");
        store->SetString("late", "unsaved");
        ASSERT_TRUE(store->Save());
        // Changes after the last Save, then the process dies: the store is dropped unsaved.
        store->SetInt("coins", 1000);
        store->SetString("crash", "lost");
        store->DeleteKey("name");
    }
    auto store = PrefsStore::Open(dir_);
    EXPECT_EQ(store->GetString("name"), "Ada \xE4\xB8\xAD");
    EXPECT_EQ(store->GetInt("coins"), -42);
    EXPECT_FLOAT_EQ(store->GetFloat("volume"), 0.35f);
    EXPECT_EQ(store->GetString("late"), "unsaved");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_FALSE(store->HasKey("crash"));
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("name", 7), 7);  // not a number

    // The order within one Save matters: the wipe comes first, so "after" survives it while the
    // older keys go.
    store->DeleteAll();
    store->SetString("after", "1");
    EXPECT_FALSE(store->HasKey("coins"));
    ASSERT_TRUE(store->Save());
    // The new store is opened before the assignment destroys the old one, so both exist for a
    // moment.
    store = PrefsStore::Open(dir_);
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetString("after"), "1");
}

TEST_F(PrefsFolder, KeysAndValuesAreDataNotSql) {
    auto store = PrefsStore::Open(dir_);
    // Pasted into a quoted SQL literal, this key would end the literal and run a statement of its
    // own.
    const std::string key = "k'); DROP TABLE prefs; --";
    // The explicit length of 5 covers a, NUL, b and the two quotes. Without it the string would
    // stop at the NUL and hold just "a".
    const std::string value("a\0b'\"", 5);
    store->SetString(key, value);
    ASSERT_TRUE(store->Save());
    store = PrefsStore::Open(dir_);
    EXPECT_EQ(store->GetString(key), value);
}

TEST_F(PrefsFolder, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    fs::create_directories(dir_);
    {
        std::ofstream out(dir_ / "prefs.db", std::ios::binary);
        // A SQLite file starts with a fixed header text, so 4096 equal bytes cannot pass for a
        // database.
        out << std::string(4096, '\x5A');
    }
    engine::Log::SetCapture(true);
    engine::Log::ClearCapture();
    auto store = PrefsStore::Open(dir_);
    const std::string log = engine::Log::Captured();
    engine::Log::SetCapture(false);
    EXPECT_NE(log.find("moved to"), std::string::npos) << log;
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("anything"));
    store->SetString("fresh", "yes");
    ASSERT_TRUE(store->Save());

    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        // rfind with position 0 matches only at the start of the name, so it works as a prefix
        // test.
        if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) ++aside;
    }
    EXPECT_EQ(aside, 1);  // the damaged bytes are kept for a later look
    EXPECT_EQ(PrefsStore::Open(dir_)->GetString("fresh"), "yes");
}

TEST_F(PrefsFolder, UnusableFolderFallsBackToMemory) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "file") << "x";
    engine::Log::SetCapture(true);
    // No folder can be made below a plain file, whatever rights the user running the test has.
    auto store = PrefsStore::Open(dir_ / "file" / "below");  // a folder under a plain file
    engine::Log::SetCapture(false);
    EXPECT_FALSE(store->IsPersistent());
    store->SetString("k", "v");
    EXPECT_EQ(store->GetString("k"), "v");
    EXPECT_FALSE(store->Save());  // reported, not pretended
}

namespace {

using cardeloom::testing::DiskFault;
using cardeloom::testing::SetDiskFault;

// Another program's connection to the store file.
struct OtherConnection {
    // Uses SQLite directly, so its locks come from outside the store under test. The destructor
    // closes the connection at the end of the scope.
    explicit OtherConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
    ~OtherConnection() { sqlite3_close(db); }
    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    sqlite3* db = nullptr;
};

bool NothingMovedAside(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find("corrupt") != std::string::npos) return false;
    return true;
}

}  // namespace

TEST_F(PrefsFolder, AStoreAnotherProgramLocksIsNeverMovedAsideOrOverwritten) {
    {
        auto store = PrefsStore::Open(dir_);
        store->SetString("record", "committed");
        ASSERT_TRUE(store->Save());
    }
    // The timeout is shared by all stores. It is cut here so that the saves expected to fail give
    // up quickly, and set back to 5000 at the end for the tests that follow.
    PrefsStore::SetBusyTimeout(100);
    engine::Log::SetCapture(true);
    {
        // An exclusive transaction in rollback-journal mode keeps even readers out.
        OtherConnection other(dir_ / "prefs.db");
        // Leaving write-ahead mode needs the database to itself, which is why the first store was
        // closed by its scope before this.
        ASSERT_TRUE(other.Exec("PRAGMA journal_mode=DELETE"));
        ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
        auto store = PrefsStore::Open(dir_);
        EXPECT_TRUE(store->IsUnreadable());
        EXPECT_TRUE(NothingMovedAside(dir_));
        store->SetString("record", "fresh");
        EXPECT_FALSE(store->Save()) << "a store that could not be read is never written";
        ASSERT_TRUE(other.Exec("ROLLBACK"));
        // The lock is gone, yet Save still fails. This store never read "committed", so writing
        // "fresh" now would overwrite a record it does not know about. Only a newly opened store
        // may write again.
        EXPECT_FALSE(store->Save());
    }
    {
        // A writer in write-ahead mode lets the store read; the commit waits and is tried again later.
        auto store = PrefsStore::Open(dir_);
        // Opened and read before the other connection takes its lock, so only the commit is
        // blocked here, not the reading.
        EXPECT_EQ(store->GetString("record"), "committed");
        OtherConnection other(dir_ / "prefs.db");
        ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
        store->SetString("record", "second");
        EXPECT_FALSE(store->Save());
        ASSERT_TRUE(other.Exec("COMMIT"));
        // Nothing is set again before this call: the failed Save must have kept "second" pending.
        EXPECT_TRUE(store->Save());
    }
    engine::Log::SetCapture(false);
    PrefsStore::SetBusyTimeout(5000);
    EXPECT_EQ(PrefsStore::Open(dir_)->GetString("record"), "second");
    EXPECT_TRUE(NothingMovedAside(dir_));
}

TEST_F(PrefsFolder, AFullDiskOrReadOnlyFolderKeepsTheValuesReadAndRetriesTheCommit) {
    SetDiskFault(DiskFault::None);
    for (DiskFault fault : {DiskFault::Full, DiskFault::ReadOnly}) {
        SCOPED_TRACE(fault == DiskFault::Full ? "full" : "read-only");
        fs::remove_all(dir_);
        {
            auto store = PrefsStore::Open(dir_);
            store->SetString("record", "committed");
            ASSERT_TRUE(store->Save());
        }
        engine::Log::SetCapture(true);
        engine::Log::ClearCapture();
        // The fault starts after a good commit and before Open, so opening has to cope with it as
        // well as saving.
        SetDiskFault(fault);
        auto store = PrefsStore::Open(dir_);
        EXPECT_EQ(store->GetString("record"), "committed") << "the game plays on from what it read";
        store->SetString("record", "new");
        EXPECT_FALSE(store->Save());
        // The second call guards against a failed Save dropping its pending changes, since it
        // would then find nothing to write and report success.
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(NothingMovedAside(dir_));
        EXPECT_EQ(engine::Log::Captured().find("moved to"), std::string::npos);
        SetDiskFault(DiskFault::None);
        // A separate store shows what is really on disk: the failed commits left the old value
        // whole.
        EXPECT_EQ(PrefsStore::Open(dir_)->GetString("record"), "committed");
        EXPECT_TRUE(store->Save()) << "the commit goes through once the disk takes it";
        EXPECT_EQ(PrefsStore::Open(dir_)->GetString("record"), "new");
        engine::Log::SetCapture(false);
    }
}

TEST(TextCodec, Base64RoundTripsAndRejectsBadText) {
    // One byte left over gives two characters and "==", two give three and "=". The last row
    // traces as FF 00 80 = 111111 110000 000010 000000 = 63, 48, 2, 0 = "/wCA", and its s suffix
    // keeps the NUL byte in the string.
    const std::pair<std::string, std::string> known[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xFF\x00\x80"s, "/wCA"}};
    for (const auto& [bytes, text] : known) {
        EXPECT_EQ(engine::Base64Encode(bytes), text);
        EXPECT_EQ(engine::Base64Decode(text), bytes);
    }
    // Whitespace is skipped before, inside and after the text, even between groups.
    EXPECT_EQ(engine::Base64Decode(" Zm9v\nYg== "), "foob");
    // In order: characters outside the alphabet, a group cut short, padding after a full group, a
    // single character (6 bits, less than a byte), data after padding, the "-" of the URL
    // alphabet, and padding with no data.
    for (const char* bad : {"%%%", "Zm9", "Zm9v=", "Z===", "Zg=a", "Zm-v", "===="}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::Base64Decode(bad).has_value());
    }
}

TEST(TextCodec, BrokenUtf8BecomesReplacementCharacters) {
    // The UTF-8 bytes of U+FFFD. Each broken sequence below yields exactly one of them, not one
    // per byte.
    const std::string r = "\xEF\xBF\xBD";
    EXPECT_EQ(engine::RepairUtf8("ok \xE4\xB8\xAD \xF0\x9F\x82\xA1"), "ok \xE4\xB8\xAD \xF0\x9F\x82\xA1");
    // The literal is split because "\xFFb" would be read as one longer hex escape.
    EXPECT_EQ(engine::RepairUtf8("a\xFF"
                                 "b"),
              "a" + r + "b");
    EXPECT_EQ(engine::RepairUtf8("\xC0\xAF"), r);         // overlong slash
    EXPECT_EQ(engine::RepairUtf8("\xED\xA0\x80"), r);     // a surrogate
    EXPECT_EQ(engine::RepairUtf8("x\xE4\xB8"), "x" + r);  // cut short at the end
    // The byte that breaks the sequence is not part of it, so the "a" must be kept.
    EXPECT_EQ(engine::RepairUtf8("\xE4\xB8"
                                 "a"),
              r + "a");  // cut short before ASCII
}
