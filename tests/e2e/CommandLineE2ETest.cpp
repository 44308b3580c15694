// The program refuses what it cannot use before it starts: an empty or unusable data folder, a script that
// is not a file, and any malformed script line or argument, non-finite numbers included.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "e2e/GameRun.h"

namespace {

namespace fs = std::filesystem;

// Starts the real program with input it has to refuse, then checks the exit code and the message
// in its output. One test passes raw flags through RunProgram, the other passes script lines
// through RunGame. A bad data folder is expected to end with code 2, a bad script with code 3.
// Each test works in its own temporary folder.
class CommandLineE2E : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("cardeloom_cli_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // After a failure the folder stays, so that run.log and the data can be looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }
};

TEST_F(CommandLineE2E, UnusableFlagsAreRefusedWithAClearMessage) {
    struct Case {
        const char* why;
        std::vector<std::string> flags;
        int exit_code;
        const char* says;
    };
    // A usable folder name, so the case with the bad script can fail only because of the script.
    const std::string data = (dir / "data").string();
    const Case cases[] = {
        {"an empty data folder", {"--headless", "--data-dir", ""}, 2, "--data-dir needs a folder name"},
        {"a data folder name too long for the system",
         {"--headless", "--data-dir", std::string(5000, 'd')},
         2,
         "cannot be used"},
        {"a data folder that is a file", {"--headless", "--data-dir", (dir / "plain").string()}, 2, "cannot be used"},
        {"a script that is a folder",
         {"--headless", "--data-dir", data, "--script", dir.string()},
         3,
         "is not a readable file"},
    };
    // The temporary stream is closed at the end of this statement, so the plain file is on disk
    // before the first program starts.
    std::ofstream(dir / "plain") << "x";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const e2e::RunResult r = e2e::RunProgram(c.flags, dir / "run.log");
        EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

TEST_F(CommandLineE2E, AnyMalformedScriptLineFailsTheRunBeforeItPlays) {
    struct Case {
        std::string line;
        const char* says;
    };
    // The cases sit at the edges of the parser: 53 is one past a deck of 52, 1e999 overflows a
    // double, and inf and nan are texts that common number parsers accept.
    const Case cases[] = {
        {"tap-card abc", "not a card number"},
        {"tap-card 53", "not a card number"},
        {"wait inf", "not a number of seconds"},
        {"wait nan", "not a number of seconds"},
        {"wait -1", "not a number of seconds"},
        {"wait", "needs 1 argument"},
        {"until-playable 1e999", "not a number of seconds"},
        {"drag-card 7", "needs 2 argument"},
        {"back now", "unexpected \"now\""},
        {"frobnicate", "unknown command"},
        {"key Escape", "not a key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A failing check follows the bad line: the run must not pass over the bad line and end well.
        const e2e::RunResult r = e2e::RunGame(dir / "data", {"# a comment", c.line, "expect no_such_node", "quit"});
        EXPECT_EQ(r.exit_code, 3) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("line 2"), std::string::npos) << "the message names the line";
    }
}

}  // namespace
