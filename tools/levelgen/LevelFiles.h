// The level files the game loads: pool files of at most 1000 lines with no line feed after the last,
// draw-one lines with their difficulty flag, and the scripted first deals as JSON arrays.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/Deal.h"

namespace levelgen {

enum class Pool { Normal, Three, Daily };

constexpr int kLinesPerFile = 1000;

// "solitaire_normal_data_{0}.csv" and its siblings, with {0} counting from 1.
std::string PoolFileName(Pool pool, int number);
// "normal_hand_mode/{1}.json" or "three_hand_mode/{1}.json".
std::string ScriptedFileName(bool draw_three, int number);

// A draw-one line is "1,..." when easy and "0,..." otherwise; the other pools carry the numbers only.
std::string PoolLine(Pool pool, const solver::Deck& deck, bool easy);

struct ParsedLine {
    bool easy = false;
    solver::Deck deck{};
};
// Reads a line the way the game does (a draw-one line drops its first two characters);
// nothing when the numbers are not the 52 cards.
std::optional<ParsedLine> ParsePoolLine(Pool pool, std::string_view line);

// A JSON array of the 52 numbers, each written as a string, read back by trimming and parsing.
std::string ScriptedJson(const solver::Deck& deck);
std::optional<solver::Deck> ParseScriptedJson(std::string_view text);

// Writes the pool's files into `dir` and removes stale higher-numbered ones; returns the file count.
int WritePool(const std::string& dir, Pool pool, const std::vector<std::string>& lines);
// Every line of files 1, 2, ... up to the first missing one.
std::vector<std::string> ReadPool(const std::string& dir, Pool pool);

bool WriteText(const std::string& path, const std::string& text);
std::optional<std::string> ReadText(const std::string& path);

}  // namespace levelgen
