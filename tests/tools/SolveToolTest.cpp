// The installed command-line solver, run as a program: one answer line per deal, invalid lines named.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "solver/Deal.h"

namespace {

struct Output {
    std::string out;
    int status = -1;
};

Output Shell(const std::string& command) {
    Output run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    run.status = pclose(pipe);
    return run;
}

std::string DealLine(uint64_t index) {
    solver::Random random(solver::MixSeed(20240607, 0, index));
    return solver::FormatDeck(solver::ShuffledDeck(random));
}

TEST(SolveTool, AnswersEveryLineOfStandardInput) {
    // Deal 0 of the benchmark set is a quick proven loss in draw one; a shipped line is a win.
    const std::string input = DealLine(0) + "\n1,2,3\n0," + DealLine(0) + "\n";
    const Output run = Shell("printf '" + input + "' | " CARDELOOM_SOLVE " --limit-seconds 5 - 2>/dev/null");
    EXPECT_EQ(WEXITSTATUS(run.status), 1);  // one line was no deal
    EXPECT_EQ(run.out, "loss\ninvalid\nloss\n");
}

TEST(SolveTool, PrintsAWinWithItsMovesAndExplainsTheFormat) {
    const Output win = Shell(std::string(CARDELOOM_SOLVE " --draw-three ") + DealLine(2));
    EXPECT_EQ(WEXITSTATUS(win.status), 0);
    EXPECT_EQ(win.out.rfind("win ", 0), 0u) << win.out;
    const Output help = Shell(CARDELOOM_SOLVE " --help");
    EXPECT_NE(help.out.find("c1,c2,...,c52"), std::string::npos);
    EXPECT_EQ(WEXITSTATUS(Shell(CARDELOOM_SOLVE " --limit-seconds x - </dev/null 2>&1").status), 2);
}

}  // namespace
