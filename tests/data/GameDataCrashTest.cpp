// A child process commits records and keeps working until it is killed at a random moment; the
// next start must always find a valid record equal to the last one committed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "data/GameData.h"
#include "data/RecordSamples.h"
#include "engine/random/Random.h"
#include "engine/store/PlayerPrefs.h"

using cardeloom::GameData;
using cardeloom::testing::SampleRecord;
namespace fs = std::filesystem;

namespace {

// One line per event: 'L' loaded, 'B' about to commit, 'C' committed, each with the record number.
void Report(int fd, char event, int n) {
    char line[32];
    const int len = std::snprintf(line, sizeof line, "%c%d\n", event, n);
    if (write(fd, line, static_cast<size_t>(len)) < 0) _exit(3);
}

[[noreturn]] void ChildWork(const fs::path& dir, int fd, uint64_t seed) {
    engine::PlayerPrefs::Open(dir);
    GameData::Unload();
    GameData& d = GameData::Get();
    int n = d.play_number;
    Report(fd, 'L', n);
    engine::Random rng(seed);
    for (;;) {
        d = SampleRecord(++n);
        Report(fd, 'B', n);
        if (!GameData::FlushAndCommit()) _exit(4);
        Report(fd, 'C', n);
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

// Reads the child's reports until it has confirmed the given number of commits, so the kill
// lands in later work however fast or slow this machine is at the moment.
std::string WaitForCommits(int fd, int commits) {
    std::string seen;
    char buf[256];
    ssize_t got;
    auto confirmed = [&] {
        int n = 0;
        for (size_t at = seen.find("\nC"); at != std::string::npos; at = seen.find("\nC", at + 1)) ++n;
        return n;
    };
    while (confirmed() < commits && (got = read(fd, buf, sizeof buf)) > 0) seen.append(buf, static_cast<size_t>(got));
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
    engine::PlayerPrefs::Open(dir);
    GameData::Unload();
    GameData::Get() = SampleRecord(0);
    ASSERT_TRUE(GameData::FlushAndCommit());
    // The parent holds no connection while a child runs, as two processes of the game would not.
    engine::PlayerPrefs::Close();
    GameData::Unload();

    engine::Random rng(20240305);
    constexpr int kRuns = 300;
    int expected = 0, mid_commit_kills = 0, progressed = 0;
    for (int run = 0; run < kRuns; ++run) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const uint64_t child_seed = rng.NextU64();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            ChildWork(dir, fds[1], child_seed);
        }
        close(fds[1]);
        // A third of the kills land at any time from the start, often in start-up and loading;
        // the rest come after one to three confirmed commits, a random moment later.
        std::string seen;
        if (run % 3 == 0) {
            SleepMicroseconds(rng.Range(0, 3'000));
        } else {
            seen = WaitForCommits(fds[0], rng.Range(1, 4));
            SleepMicroseconds(rng.Range(0, 1'500));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);
        const Events e = ReadEvents(fds[0], expected, seen);
        close(fds[0]);
        if (e.loaded >= 0) {
            ASSERT_EQ(e.loaded, expected) << "run " << run << ": the child started from another record";
        }

        engine::PlayerPrefs::Open(dir);
        GameData::Unload();
        const GameData& loaded = GameData::Get();
        const int n = loaded.play_number;
        if (e.committing && n == e.committing) ++mid_commit_kills;
        ASSERT_TRUE(n == e.committed || (e.committing && n == e.committing))
            << "run " << run << ": loaded record " << n << ", last committed " << e.committed;
        ASSERT_EQ(loaded, SampleRecord(n)) << "run " << run << ": the record is not the one committed";
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameData::kUnreadableKey));
        if (n > expected) ++progressed;
        expected = n;
        engine::PlayerPrefs::Close();
        GameData::Unload();
    }
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    // The kills must have hit real work, not only start-up.
    EXPECT_GE(progressed, kRuns * 2 / 3);
    RecordProperty("committed_records", expected);
    RecordProperty("kills_inside_a_commit_that_landed", mid_commit_kills);
    fs::remove_all(dir);
}
