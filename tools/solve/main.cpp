// cardeloom-solve: decides deals from the command line. One deal per argument line or per line of standard
// input; prints "win" with the moves, "loss" (proven) or "unknown" (not decided in time), one line each.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "solver/Deal.h"
#include "solver/Solver.h"

namespace {

// The raw string needs its own delimiter because the text contains a closing bracket followed by a
// quote, after "card 17", which would end a plain raw string. It goes to standard output for
// --help and to standard error when no deal is given.
constexpr const char* kHelp = R"help(usage: cardeloom-solve [--draw-three] [--limit-seconds S] DEAL
       cardeloom-solve [--draw-three] [--limit-seconds S] -

Decides whether a Klondike deal can be won, seeing every card. DEAL is a line of a level file: the 52
card numbers separated by commas, "c1,c2,...,c52", optionally led by the draw-one difficulty flag as in
"0,c1,...,c52". A card number n is 1..52: suit (n-1)/13, rank (n-1)%13+1 (1 ace .. 13 king); a list
numbered 0..51 is accepted too. The game deals the list from its end: the last number is the single card
of the first column, the next two go to the second column, and so on; the first 24 numbers are the stock,
the first of them drawn first. With "-" the deals are read from standard input, one per line, and a
progress bar runs on standard error.

Each deal prints one line: "win N: MOVES" (N steps, each replayable on the table: "draw", "recycle",
"c3>c5 x2 (card 17)" moves two cards from column 3 to column 5, "w>f" the waste card home, "f2>c4" a
foundation card back to column 4; columns count from 0), "loss" (proven: no sequence of moves wins), or
"unknown" (not decided within the limit). A line that is not a deal prints "invalid".

Options:
  --draw-three       draw three cards at a time (default: one)
  --limit-seconds S  give up on a deal after S seconds (default 10)
  --help             this text
)help";

// A level line of 52 numbers, or a draw-one line with its flag in front.
std::optional<solver::Deck> ReadDeal(const std::string& line) {
    // The whole line is tried first, because cutting at the first comma would take a real card
    // from a line without a flag, leaving 51 numbers of 52.
    if (auto deck = solver::ParseDeck(line)) return deck;
    const size_t comma = line.find(',');
    if (comma == std::string::npos) return std::nullopt;
    // The leading field is dropped unread, so it does not choose the drawing mode; only
    // --draw-three does.
    return solver::ParseDeck(std::string_view(line).substr(comma + 1));
}

void Progress(size_t done, size_t total) {
    constexpr int kWidth = 40;
    // Division rounds down: 3 of 8 deals fill 40 * 3 / 8 = 15 cells. A total of 0 divides by 1
    // instead, and done must not exceed total, or the padding width would go negative.
    const int filled = static_cast<int>(kWidth * done / (total ? total : 1));
    std::fprintf(stderr, "\r[%s%s] %zu/%zu", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, ' ').c_str(), done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    bool draw_three = false;
    double seconds = 10;
    std::string deal;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (arg == "--draw-three") {
            draw_three = true;
        } else if (arg == "--limit-seconds" && i + 1 < argc) {
            char* end = nullptr;
            seconds = std::strtod(argv[++i], &end);
            // strtod leaves end at the first character it could not use, so "5s" fails on *end.
            // The negated comparison also rejects NaN, which a test for seconds <= 0 would let
            // through.
            if (!end || *end || !(seconds > 0)) {
                std::fprintf(stderr, "cardeloom-solve: --limit-seconds needs a positive number\n");
                return 2;
            }
        } else if (deal.empty() && (arg == "-" || arg[0] != '-')) {
            deal = arg;
        } else {
            // A second deal lands here too, and so does --limit-seconds as the last argument with
            // no value after it.
            std::fprintf(stderr, "cardeloom-solve: unexpected argument \"%s\" (see --help)\n", arg.c_str());
            return 2;
        }
    }
    if (deal.empty()) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    std::vector<std::string> lines;
    if (deal == "-") {
        // Input is read to its end before solving starts, because the progress bar needs the
        // total.
        for (std::string line; std::getline(std::cin, line);)
            if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
    } else {
        lines.push_back(deal);
    }
    const bool bar = lines.size() > 1 && isatty(STDERR_FILENO);
    solver::Solver solver(solver::SolveOptions{UINT64_MAX, seconds, nullptr});
    int invalid = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto deck = ReadDeal(lines[i]);
        if (!deck) {
            ++invalid;
            std::printf("invalid\n");
            // The bar leaves the cursor at its end, so the message needs a fresh line.
            if (bar) std::fputc('\n', stderr);
            std::fprintf(stderr, "cardeloom-solve: line %zu is not a deal of 52 different cards\n", i + 1);
        } else {
            const auto result = solver.Solve(solver::DealPosition(*deck, draw_three));
            if (result.outcome == solver::Outcome::Win)
                std::printf("win %zu: %s\n", result.moves.size(), solver::ToString(result.moves).c_str());
            else std::printf("%s\n", solver::ToString(result.outcome));
        }
        // Standard output is usually block-buffered in a pipe; flushing hands over each answer as
        // soon as it is decided.
        std::fflush(stdout);
        if (bar) Progress(i + 1, lines.size());
    }
    // Loss and unknown are valid answers and still exit with 0.
    return invalid ? 1 : 0;
}
