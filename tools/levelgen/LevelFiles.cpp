// Writing and reading the level files byte for byte.
#include "levelgen/LevelFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace levelgen {

// Turns decks into the lines and files the game loads, and reads them back. PoolLine makes a line
// and WritePool spreads the lines over numbered files; ReadPool and ParsePoolLine undo these two
// steps. Scripted deals go through ScriptedJson and ParseScriptedJson, one deck to a text. Files
// are opened in binary mode, so line feeds are the same bytes on each platform.
std::string PoolFileName(Pool pool, int number) {
    const char* name = pool == Pool::Normal ? "normal" : pool == Pool::Three ? "three" : "daily";
    return std::string("solitaire_") + name + "_data_" + std::to_string(number) + ".csv";
}

std::string ScriptedFileName(bool draw_three, int number) {
    return std::string(draw_three ? "three_hand_mode/" : "normal_hand_mode/") + std::to_string(number) + ".json";
}

std::string PoolLine(Pool pool, const solver::Deck& deck, bool easy) {
    if (pool != Pool::Normal) return solver::FormatDeck(deck);
    return std::string(easy ? "1," : "0,") + solver::FormatDeck(deck);
}

std::optional<ParsedLine> ParsePoolLine(Pool pool, std::string_view line) {
    ParsedLine parsed;
    if (pool == Pool::Normal) {
        if (line.size() < 2) return std::nullopt;
        // A normal line loses two characters whatever they are, but counts as easy just for "1,":
        // from "0,12,5" the numbers "12,5" remain and easy is false.
        parsed.easy = line.substr(0, 2) == "1,";
        line.remove_prefix(2);
    }
    auto deck = solver::ParseDeck(line);
    if (!deck) return std::nullopt;
    parsed.deck = *deck;
    return parsed;
}

std::string ScriptedJson(const solver::Deck& deck) {
    std::string text = "[";
    for (int i = 0; i < 52; ++i) {
        if (i) text += ',';
        text += '"' + std::to_string(deck[i]) + '"';
    }
    return text + "]";
}

std::optional<solver::Deck> ParseScriptedJson(std::string_view text) {
    // The files are the generator's own flat arrays; quotes and brackets are dropped before parsing.
    std::string numbers;
    size_t start = text.find('[');
    size_t end = text.rfind(']');
    // Also turns away a text whose last closing bracket comes before its first opening one, where
    // the length below would wrap around.
    if (start == std::string_view::npos || end == std::string_view::npos || end < start) return std::nullopt;
    // The commas stay, since they separate the numbers: ["5","12"] becomes 5,12.
    for (char ch : text.substr(start + 1, end - start - 1))
        if (ch != '"') numbers += ch;
    return solver::ParseDeck(numbers);
}

// Writes beside the target and renames at the end, so a write that fails halfway leaves the old
// file as it was. A folder that cannot be created throws instead of returning false.
bool WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Brings errors from buffered data to light before the rename. The end of the block then
        // closes the file, because Windows does not rename one that is still open for writing.
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    return !error;
}

// An empty file gives an empty string; nothing is returned when the file cannot be opened.
std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Cuts the lines into files of kLinesPerFile: 2500 lines make files of 1000, 1000 and 500. A
// failed write returns -1 at once and leaves the files already written and any stale ones in
// place.
int WritePool(const std::string& dir, Pool pool, const std::vector<std::string>& lines) {
    int files = 0;
    for (size_t first = 0; first < lines.size(); first += kLinesPerFile) {
        std::string text;
        for (size_t i = first; i < lines.size() && i < first + kLinesPerFile; ++i) {
            // Put before each line except the first, which leaves none after the last; ReadPool
            // would take one there for an extra empty line.
            if (i > first) text += '\n';
            text += lines[i];
        }
        if (!WriteText(dir + "/" + PoolFileName(pool, ++files), text)) return -1;
    }
    // A stale file right after the last would be loaded by the game as part of the pool.
    for (int n = files + 1; std::filesystem::exists(dir + "/" + PoolFileName(pool, n)); ++n)
        std::filesystem::remove(dir + "/" + PoolFileName(pool, n));
    return files;
}

std::vector<std::string> ReadPool(const std::string& dir, Pool pool) {
    std::vector<std::string> lines;
    for (int n = 1;; ++n) {
        auto text = ReadText(dir + "/" + PoolFileName(pool, n));
        if (!text) break;
        size_t start = 0;
        while (true) {
            size_t end = text->find('\n', start);
            // The last line has no line feed behind it, so the rest of the text is taken: "a\nb"
            // gives a and b.
            lines.push_back(text->substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    return lines;
}

}  // namespace levelgen
