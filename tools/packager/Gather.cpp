// Reading the sources: asset files from the source tree and the generated folder, the package rules, the
// game's component type list, the font table, and the localisation keys the code and the tables use.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Packager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"

namespace packager {

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes exactly as on disk, since the result can become package content. A
// file that cannot be opened reads as an empty string, so callers that must tell missing from
// empty check for existence themselves.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return std::move(ss).str();
}
// The cast matters: std::tolower is undefined for negative values, which a plain char can hold for
// bytes above 127.
std::string Lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// Used for the builder's own tables. A '#' counts as a comment mark only in the first column, and
// a missing file gives no lines rather than an error.
std::vector<std::string> TableLines(const fs::path& p) {
    std::vector<std::string> out;
    std::istringstream in(Read(p));
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] != '#') out.push_back(line);
    }
    return out;
}
// Returns the trimmed cell, or "" when the line has too few columns. For "a, b ,c" and column 1,
// start moves to 2, the next comma is at 5, and " b " becomes "b". Quotes get no special
// treatment, so a comma inside them still splits.
std::string Cell(const std::string& line, size_t column) {
    size_t start = 0;
    for (size_t c = 0; c < column && start != std::string::npos; ++c) {
        start = line.find(',', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return "";
    // In the last column find returns npos, and the huge count left after subtracting start makes
    // substr run to the end of the line.
    std::string cell = line.substr(start, line.find(',', start) - start);
    auto first = cell.find_first_not_of(" \t\r"), last = cell.find_last_not_of(" \t\r");
    return first == std::string::npos ? "" : cell.substr(first, last - first + 1);
}
// Keys the game reads from a column of a table (Text(cell)), listed in the builder's table as
// "table,first line,last line,column[,suffix]" (lines from 1, columns from 0); with a suffix the game also
// reads the key with it appended (the form for a count of one, say).
void TableKeys(const fs::path& list, Inputs& in, std::vector<std::string>& problems) {
    for (auto& line : TableLines(list)) {
        std::string table = Cell(line, 0);
        // atoi turns an empty or non-numeric cell into 0, which the range check below rejects as a
        // line number.
        int first = std::atoi(Cell(line, 1).c_str()), last = std::atoi(Cell(line, 2).c_str());
        // An empty column cell becomes -1 because atoi would make it 0, which is a valid column.
        int column = Cell(line, 3).empty() ? -1 : std::atoi(Cell(line, 3).c_str());
        const std::string suffix = Cell(line, 4);
        // Only tables already taken into in.bytes can be named here, under their entry path; a
        // file dropped by a skip rule is not found.
        auto found = in.bytes.find(table);
        if (found == in.bytes.end() || first < 1 || last < first || column < 0) {
            problems.push_back("text_key_columns.csv: \"" + line + "\" names no table, lines and column");
            continue;
        }
        std::vector<std::string> rows;
        std::istringstream text(found->second);
        // Blank and '#' lines are kept, unlike in TableLines, so row numbers match the lines of
        // the file itself.
        for (std::string row; std::getline(text, row);) rows.push_back(row);
        for (int n = first; n <= last; ++n) {
            // A line past the end of the table gives an empty key, so a range left too long after
            // rows were removed is reported.
            std::string key = size_t(n) <= rows.size() ? Cell(rows[size_t(n) - 1], size_t(column)) : "";
            std::string where = table + " line " + std::to_string(n);
            if (key.empty()) problems.push_back(where + " has no text key in column " + std::to_string(column));
            else {
                in.code_keys[key].push_back(where);
                if (!suffix.empty()) in.code_keys[key + suffix].push_back(where);
            }
        }
    }
}
// Appends each regular file under dir, named relative to base with forward slashes on every
// platform. A missing dir adds nothing, which lets the generated and rendered folders be absent.
void Scan(const fs::path& base, const fs::path& dir, std::vector<std::pair<std::string, fs::path>>& files) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file(ec)) files.emplace_back(fs::relative(it->path(), base).generic_string(), it->path());
}
}  // namespace

// Only an unusable packages.json ends the run early; the other problems are collected so that one
// run shows them together. The asset loop must come before TableKeys, which reads the tables out
// of in.bytes.
std::vector<std::string> Gather(const Options& o, Inputs& in) {
    std::vector<std::string> problems;
    fs::path assets_dir = fs::path(o.repo) / "assets";
    // With exceptions turned off, bad JSON yields a discarded value, which is not an object, so a
    // missing file and a syntax error both end at the next check.
    auto rules_json = nlohmann::json::parse(Read(assets_dir / "packages.json"), nullptr, false);
    if (!rules_json.is_object()) return {"assets/packages.json is not a JSON object"};
    in.root = rules_json.value("root", "");
    for (auto& s : rules_json.value("shipped_only", nlohmann::json::array()))
        in.shipped_only.insert(s.get<std::string>());
    struct Rule {
        std::regex match;
        std::string package;
        bool skip;
    };
    std::vector<Rule> rules;
    // Rules are kept in file order because the first match wins, so narrow rules belong above
    // broad ones. Without a "rules" entry the list is empty and each asset is reported as taken by
    // no rule.
    for (auto& r : rules_json["rules"])
        rules.push_back({std::regex(r["match"].get<std::string>(), std::regex::ECMAScript | std::regex::icase),
                         r.value("package", ""), r.value("skip", false)});

    // Sources: the hand-written tree first, then what the generators drew.
    std::vector<std::pair<std::string, fs::path>> files;
    // Names here are relative to the repo and so begin with assets/builds/, while the two scans
    // below name files relative to their own folder.
    Scan(o.repo, assets_dir / "builds", files);
    if (!o.generated.empty()) Scan(o.generated, o.generated, files);
    if (!o.rendered.empty()) Scan(o.rendered, o.rendered, files);
    // Paths differing only in case would collide on a case-insensitive file system, so "a/X.png"
    // after "a/x.png" is a duplicate. The first one found stays, which favours the hand-written
    // tree.
    std::map<std::string, std::string> seen;  // lower-case path -> first path
    for (auto& [path, file] : files) {
        if (!engine::AssetBundle::IsSafeEntryName(path)) {
            problems.push_back("asset path leaves the package folder: " + path);
            continue;
        }
        auto [it, fresh] = seen.emplace(Lower(path), path);
        if (!fresh) {
            problems.push_back("duplicate asset path: " + path + " and " + it->second);
            continue;
        }
        const Rule* rule = nullptr;
        // Declared outside the loop because the captures of the winning match are needed below to
        // build the package name.
        std::smatch m;
        for (auto& r : rules)
            if (std::regex_search(path, m, r.match)) {
                rule = &r;
                break;
            }
        if (!rule) {
            problems.push_back("no package rule in assets/packages.json takes " + path);
            continue;
        }
        // The path was already entered in seen, so even a skipped file blocks a later one of the
        // same name.
        if (rule->skip) continue;
        // format fills captures into the package name: with match "^assets/builds/([a-z]+)/" and
        // package "pack_$1", assets/builds/config/sounds.csv goes to pack_config.
        in.assets.push_back({path, file.string(), m.format(rule->package)});
        in.bytes[path] = Read(file);
    }
    // Directory iteration has no fixed order; sorting by path, which is unique by now, makes the
    // list the same on each run.
    std::sort(in.assets.begin(), in.assets.end(), [](const Asset& a, const Asset& b) { return a.path < b.path; });

    engine::RegisterEngineComponents();
    for (auto& n : engine::ComponentRegistry::Names()) in.component_types.insert(n);
    if (!o.component_types.empty()) {
        // A missing list is reported, yet the run goes on, since TableLines then simply gives no
        // lines.
        if (!fs::exists(o.component_types)) problems.push_back("no component type list at " + o.component_types);
        for (auto& line : TableLines(o.component_types)) in.component_types.insert(line);
    }
    for (auto& line : TableLines(assets_dir / "fonts.csv")) {
        // Each line is "name,file", split at the first comma. Without a comma the file is empty,
        // does not exist, and is reported.
        auto comma = line.find(',');
        std::string name = line.substr(0, comma), file = comma == std::string::npos ? "" : line.substr(comma + 1);
        if (!fs::exists(file)) problems.push_back("font " + name + " needs " + file + " (install its Debian package)");
        // The name is added even when its file is missing, so the font still counts as known.
        in.fonts.insert(name);
    }

    // Keys the code reads, through its one entry point Text("key" (not a member's .Text or ->Text), and the
    // ones it picks at run time, marked TextKey("key".
    if (!o.sources.empty()) {
        // The character before Text may not be a word character, '.' or '>', which rules out
        // SetText(, label.Text( and p->Text(. The backslash before the last quote is needed: a
        // bare )" would end the raw string there.
        std::regex use(R"((?:^|[^\w.>])Text(?:Key)?\(\s*"([A-Za-z0-9_]+)\")");
        std::vector<std::pair<std::string, fs::path>> code;
        Scan(o.sources, o.sources, code);
        for (auto& [rel, file] : code) {
            if (!rel.ends_with(".cpp") && !rel.ends_with(".h")) continue;
            std::string text = Read(file);
            // The iterator points into text, so that string must outlive the loop. A key used
            // twice in one file lists that file twice.
            for (auto it = std::sregex_iterator(text.begin(), text.end(), use); it != std::sregex_iterator(); ++it)
                in.code_keys[(*it)[1]].push_back(rel);
        }
    }
    TableKeys(assets_dir / "text_key_columns.csv", in, problems);
    return problems;
}

}  // namespace packager
