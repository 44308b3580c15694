// A child process commits records and keeps working until it is killed at a random moment, some runs
// on a full disk and some while another program holds the store locked; the next start must always
// find a valid record equal to the last one committed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "data/GameData.h"
#include "data/RecordSamples.h"
#include "engine/random/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "support/FaultVfs.h"

using cardeloom::GameData;
using cardeloom::testing::SampleRecord;
namespace fs = std::filesystem;

namespace {

using cardeloom::testing::DiskFault;
using cardeloom::testing::SetDiskFault;

// Normal: commits succeed. FullAtStart / FullLater: the disk fills before the store opens or after the
// record is loaded. Locked: another program holds the store in an exclusive transaction throughout.
enum class Trouble { Normal, FullAtStart, FullLater, Locked };

// One line per event: 'L' loaded, 'B' about to commit, 'C' committed, 'F' the commit failed, each with
// the record number.
void Report(int fd, char event, int n) {
    char line[32];
    const int len = std::snprintf(line, sizeof line, "%c%d\n", event, n);
    if (write(fd, line, static_cast<size_t>(len)) < 0) _exit(3);
}

[[noreturn]] void ChildWork(const fs::path& dir, int fd, uint64_t seed, Trouble trouble) {
    engine::PrefsStore::SetBusyTimeout(50);
    if (trouble == Trouble::FullAtStart) SetDiskFault(DiskFault::Full);
    engine::PlayerPrefs::Open(dir);
    GameData::Unload();
    GameData& d = GameData::Get();
    int n = d.play_number;
    Report(fd, 'L', n);
    if (trouble == Trouble::FullLater) SetDiskFault(DiskFault::Full);
    engine::Random rng(seed);
    for (;;) {
        // Numbers past any the parent expects, so a record from a failed commit would be seen.
        d = SampleRecord(++n);
        Report(fd, 'B', n);
        const bool committed = GameData::FlushAndCommit();
        if (committed != (trouble == Trouble::Normal)) _exit(committed ? 5 : 4);
        Report(fd, committed ? 'C' : 'F', n);
        // Play goes on: the record changes and is even flushed, but nothing is committed.
        const int steps = rng.Range(1, 6);
        for (int k = 0; k < steps; ++k) {
            d.play_number = n + 100000 + k;
            d.string_play_data += "x";
            d.FlushData();
            engine::PlayerPrefs::SetString("scratch", std::to_string(k));
        }
    }
}

struct Events {
    int loaded = -1;
    int committed = 0;   // the last record known committed
    int committing = 0;  // a record whose commit began and was not confirmed, or 0
};

// Reads the child's reports until it has sent the given number of events of one kind, so the kill
// lands in later work however fast or slow this machine is at the moment.
std::string WaitForEvents(int fd, char kind, int count) {
    std::string seen;
    char buf[256];
    ssize_t got;
    const std::string mark = std::string("\n") + kind;
    auto confirmed = [&] {
        int n = 0;
        for (size_t at = seen.find(mark); at != std::string::npos; at = seen.find(mark, at + 1)) ++n;
        return n;
    };
    while (confirmed() < count && (got = read(fd, buf, sizeof buf)) > 0) seen.append(buf, static_cast<size_t>(got));
    return seen;
}

Events ReadEvents(int fd, int previous, std::string all) {
    char buf[4096];
    ssize_t got;
    while ((got = read(fd, buf, sizeof buf)) > 0) all.append(buf, static_cast<size_t>(got));
    Events e;
    e.committed = previous;
    size_t pos = 0;
    while (pos < all.size()) {
        const size_t end = all.find('\n', pos);
        if (end == std::string::npos) break;  // a line cut by the kill
        const char kind = all[pos];
        const int n = std::atoi(all.c_str() + pos + 1);
        if (kind == 'L') e.loaded = n;
        if (kind == 'B') e.committing = n;
        if (kind == 'C') e.committed = n, e.committing = 0;
        if (kind == 'F') e.committing = 0;
        pos = end + 1;
    }
    return e;
}

void SleepMicroseconds(long us) {
    timespec ts{us / 1'000'000, (us % 1'000'000) * 1000};
    nanosleep(&ts, nullptr);
}

}  // namespace

TEST(GameDataCrash, KilledProcessesLeaveTheLastCommittedRecord) {
    const fs::path dir = fs::temp_directory_path() / ("cardeloom-crash-" + std::to_string(getpid()));
    fs::remove_all(dir);
    SetDiskFault(DiskFault::None);  // every connection from here on goes through the faulting file system
    engine::PlayerPrefs::Open(dir);
    GameData::Unload();
    GameData::Get() = SampleRecord(0);
    ASSERT_TRUE(GameData::FlushAndCommit());
    // The parent holds no connection while a child runs, as two processes of the game would not.
    engine::PlayerPrefs::Close();
    GameData::Unload();

    engine::Random rng(20240305);
    constexpr int kRuns = 300;
    int expected = 0, mid_commit_kills = 0, progressed = 0, troubled = 0;
    for (int run = 0; run < kRuns; ++run) {
        const Trouble trouble = run % 10 == 4   ? Trouble::FullAtStart
                                : run % 10 == 6 ? Trouble::FullLater
                                : run % 10 == 8 ? Trouble::Locked
                                                : Trouble::Normal;
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(nullptr, sqlite3_close);
        if (trouble == Trouble::Locked) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
            other.reset(db);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const uint64_t child_seed = rng.NextU64();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            ChildWork(dir, fds[1], child_seed, trouble);
        }
        close(fds[1]);
        // A third of the kills land at any time from the start, often in start-up and loading;
        // the rest come after one to three confirmed commits, a random moment later.
        std::string seen;
        if (trouble != Trouble::Normal) {
            seen = WaitForEvents(fds[0], 'F', rng.Range(1, 4));
            SleepMicroseconds(rng.Range(0, 1'500));
        } else if (run % 3 == 0) {
            SleepMicroseconds(rng.Range(0, 3'000));
        } else {
            seen = WaitForEvents(fds[0], 'C', rng.Range(1, 4));
            SleepMicroseconds(rng.Range(0, 1'500));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << ": child ended by itself with " << WEXITSTATUS(status);
        const Events e = ReadEvents(fds[0], expected, seen);
        close(fds[0]);
        if (other) {
            sqlite3_exec(other.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            other.reset();
        }
        // A locked store cannot be read, so that child starts from memory; every other one from the record.
        if (e.loaded >= 0 && trouble != Trouble::Locked) {
            ASSERT_EQ(e.loaded, expected) << "run " << run << ": the child started from another record";
        }
        if (trouble != Trouble::Normal) {
            ++troubled;
            ASSERT_EQ(e.committed, expected) << "run " << run << ": a commit was reported on a troubled store";
        }

        engine::PlayerPrefs::Open(dir);
        GameData::Unload();
        const GameData& loaded = GameData::Get();
        const int n = loaded.play_number;
        if (e.committing && n == e.committing) ++mid_commit_kills;
        const bool may_have_landed = trouble == Trouble::Normal && e.committing && n == e.committing;
        ASSERT_TRUE(n == e.committed || may_have_landed)
            << "run " << run << ": loaded record " << n << ", last committed " << e.committed;
        ASSERT_EQ(loaded, SampleRecord(n)) << "run " << run << ": the record is not the one committed";
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(GameData::kUnreadableKey) + "_1"));
        if (n > expected) ++progressed;
        expected = n;
        engine::PlayerPrefs::Close();
        GameData::Unload();
    }
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    // The kills must have hit real work, not only start-up. Troubled stores never progress and a third of the
    // normal runs are killed at any moment, so a loaded machine sees a little under half progress.
    EXPECT_GE(progressed, kRuns / 3);
    EXPECT_EQ(troubled, kRuns * 3 / 10);
    RecordProperty("committed_records", expected);
    RecordProperty("kills_inside_a_commit_that_landed", mid_commit_kills);
    fs::remove_all(dir);
}
