// Reading the sources: asset files from the source tree and the generated folder, the package rules, the
// game's component type list, the font table, and the localisation keys the code uses.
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
// Fills Inputs from disk in stages: package rules, asset files, component types, fonts and finally
// the keys found in code. Only a packages.json that is not a JSON object ends the run at once;
// later problems are collected so that one build shows them together. Files are read whole, and
// one that cannot be opened reads as an empty string, so a missing table simply yields no lines.
// Each accepted asset is entered in both the asset list and the bytes map under the same path,
// which the checks and the writer rely on.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return std::move(ss).str();
}
std::string Lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::vector<std::string> TableLines(const fs::path& p) {
    std::vector<std::string> out;
    std::istringstream in(Read(p));
    // Trailing carriage returns and spaces go first, so a line of spaces counts as blank. A '#'
    // marks a comment only in the first column.
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] != '#') out.push_back(line);
    }
    return out;
}
void Scan(const fs::path& base, const fs::path& dir, std::vector<std::pair<std::string, fs::path>>& files) {
    std::error_code ec;
    // A missing folder adds nothing and is no error, which lets the generated and rendered folders
    // be absent.
    if (!fs::is_directory(dir, ec)) return;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file(ec)) files.emplace_back(fs::relative(it->path(), base).generic_string(), it->path());
}
}  // namespace

std::vector<std::string> Gather(const Options& o, Inputs& in) {
    std::vector<std::string> problems;
    fs::path assets_dir = fs::path(o.repo) / "assets";
    auto rules_json = nlohmann::json::parse(Read(assets_dir / "packages.json"), nullptr, false);
    if (!rules_json.is_object()) return {"assets/packages.json is not a JSON object"};
    in.root = rules_json.value("root", "");
    for (auto& s : rules_json.value("shipped_only", nlohmann::json::array()))
        in.shipped_only.insert(s.get<std::string>());
    // Rules are tried in file order and the first match decides. With skip set, a rule takes a
    // file on purpose without packing it.
    struct Rule {
        std::regex match;
        std::string package;
        bool skip;
    };
    std::vector<Rule> rules;
    for (auto& r : rules_json["rules"])
        rules.push_back({std::regex(r["match"].get<std::string>(), std::regex::ECMAScript | std::regex::icase),
                         r.value("package", ""), r.value("skip", false)});

    // Sources: the hand-written tree first, then what the generators drew.
    std::vector<std::pair<std::string, fs::path>> files;
    // Names are relative to the repository here, so they begin with "assets/builds/". The other
    // two folders are their own base and must hold that same layout inside.
    Scan(o.repo, assets_dir / "builds", files);
    if (!o.generated.empty()) Scan(o.generated, o.generated, files);
    if (!o.rendered.empty()) Scan(o.rendered, o.rendered, files);
    std::map<std::string, std::string> seen;  // lower-case path -> first path
    for (auto& [path, file] : files) {
        if (!engine::AssetBundle::IsSafeEntryName(path)) {
            problems.push_back("asset path leaves the package folder: " + path);
            continue;
        }
        // Names differing only in case collide. The first one scanned stays, so a generated file
        // cannot replace a hand-written one; it is reported instead. Skipped files occupy their
        // name too, since this comes before the rules.
        auto [it, fresh] = seen.emplace(Lower(path), path);
        if (!fresh) {
            problems.push_back("duplicate asset path: " + path + " and " + it->second);
            continue;
        }
        const Rule* rule = nullptr;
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
        if (rule->skip) continue;
        // The package name is a format string: a rule matching "themes/(\w+)/" with package
        // "$1.assetbundle" puts themes/a/x.png into "a.assetbundle".
        in.assets.push_back({path, file.string(), m.format(rule->package)});
        in.bytes[path] = Read(file);
    }
    // Directory order varies between systems; sorting makes the result independent of it.
    std::sort(in.assets.begin(), in.assets.end(), [](const Asset& a, const Asset& b) { return a.path < b.path; });

    // Registration must precede Names(), which lists what has been registered.
    engine::RegisterEngineComponents();
    for (auto& n : engine::ComponentRegistry::Names()) in.component_types.insert(n);
    if (!o.component_types.empty()) {
        if (!fs::exists(o.component_types)) problems.push_back("no component type list at " + o.component_types);
        for (auto& line : TableLines(o.component_types)) in.component_types.insert(line);
    }
    for (auto& line : TableLines(assets_dir / "fonts.csv")) {
        auto comma = line.find(',');
        // Without a comma the whole line is the name and the file is empty, which then fails the
        // existence test.
        std::string name = line.substr(0, comma), file = comma == std::string::npos ? "" : line.substr(comma + 1);
        if (!fs::exists(file)) problems.push_back("font " + name + " needs " + file + " (install its Debian package)");
        // Entered even when the file is missing, so the checks do not complain about the same font
        // again.
        in.fonts.insert(name);
    }

    // Keys the code reads, through its one entry point Text("key" (not a member's .Text or ->Text).
    if (!o.sources.empty()) {
        // The character before Text must not belong to a word, so SetText("ok") is ignored. The
        // closing quote must follow directly, so a key with a hyphen does not match.
        std::regex use(R"((?:^|[^\w.>])Text\(\s*"([A-Za-z0-9_]+)\")");
        std::vector<std::pair<std::string, fs::path>> code;
        Scan(o.sources, o.sources, code);
        for (auto& [rel, file] : code) {
            if (!rel.ends_with(".cpp") && !rel.ends_with(".h")) continue;
            std::string text = Read(file);
            for (auto it = std::sregex_iterator(text.begin(), text.end(), use); it != std::sregex_iterator(); ++it)
                in.code_keys[(*it)[1]].push_back(rel);
        }
    }
    return problems;
}

}  // namespace packager
