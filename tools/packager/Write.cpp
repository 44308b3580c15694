// Writing the packages, the manifest package and the shipped-file lists. Files are rewritten only when their
// bytes change, so an unchanged build leaves them untouched.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Packager.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundleWriter.h"

namespace packager {

namespace fs = std::filesystem;

namespace {
// Turns the gathered assets into package files, rewriting a file only if its size or bytes differ
// from what is on disk. Border entries are added to the inputs first, then assets are grouped by
// package name, one writer each. The manifest follows the packages because it lists their content
// hashes, and leftovers are deleted last among the packages, once the names written are known.
// Failures are collected and do not stop the remaining steps.
bool WriteIfChanged(const fs::path& p, const std::string& bytes) {
    std::error_code ec;
    if (fs::exists(p, ec) && fs::file_size(p, ec) == bytes.size()) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        if (ss.str() == bytes) return true;
    }
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return static_cast<bool>(out);
}

// Stretchable borders listed next to the UI kit become "PNG.border" entries beside each picture.
void AddBorders(const Options& o, Inputs& in) {
    const std::string folder = "assets/builds/common/textures/ui/";
    // If the table cannot be opened, the loop below gets no lines and no borders are added.
    std::ifstream table(fs::path(o.generated) / folder / "nine_slice.csv");
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> c;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');) c.push_back(cell);
        if (c.size() < 5) continue;
        std::string png = folder + c[0];
        auto it = std::find_if(in.assets.begin(), in.assets.end(), [&](const Asset& a) { return a.path == png; });
        // A border is added only for a picture that is itself packed, matched by exact path.
        if (it == in.assets.end()) continue;
        // Columns are name, left, top, right, bottom, pasted in as text: "button.png,12,10,12,10"
        // gives {"left": 12, "top": 10, "right": 12, "bottom": 10}.
        std::string border =
            "{\"left\": " + c[1] + ", \"top\": " + c[2] + ", \"right\": " + c[3] + ", \"bottom\": " + c[4] + "}";
        // The package is copied before push_back, which may move the vector's storage and
        // invalidate the iterator. The file field stays empty because the content exists only in
        // in.bytes.
        Asset side{png + ".border", "", it->package};
        in.bytes[side.path] = border;
        in.assets.push_back(side);
    }
    // Appending broke the order by path that Inputs promises.
    std::sort(in.assets.begin(), in.assets.end(), [](const Asset& a, const Asset& b) { return a.path < b.path; });
}
}  // namespace

std::vector<std::string> Write(const Options& o, Inputs& in, size_t& total_bytes, size_t& packages) {
    std::vector<std::string> problems;
    // This extends in.assets, so a second call with the same inputs would append the borders
    // again.
    AddBorders(o, in);
    std::map<std::string, engine::AssetBundleWriter> writers;
    // try_emplace creates a writer at a package's first asset and returns the existing one
    // afterwards.
    for (auto& a : in.assets) writers.try_emplace(a.package, a.package).first->second.Add(a.path, in.bytes.at(a.path));

    fs::path dir = fs::path(o.out) / in.root;
    std::vector<std::pair<std::string, engine::Hash128>> listed;
    std::set<std::string> written;
    total_bytes = 0;
    for (auto& [name, w] : writers) {
        std::string error;
        std::string bytes = w.Write(&error);
        // Empty output signals failure. Such a package enters neither the manifest nor the written
        // set, so an older copy of it is removed below.
        if (bytes.empty()) {
            problems.push_back("cannot write " + name + ": " + error);
            continue;
        }
        if (!WriteIfChanged(dir / name, bytes)) problems.push_back("cannot save " + (dir / name).string());
        listed.emplace_back(name, w.ContentHash());
        written.insert(name);
        total_bytes += bytes.size();
    }
    std::string manifest_name = in.root + ".assetbundle";
    engine::AssetBundleWriter manifest(manifest_name);
    manifest.Add("assetbundlemanifest", engine::AssetBundleManifest::Write(listed));
    std::string manifest_bytes = manifest.Write();
    if (!WriteIfChanged(dir / manifest_name, manifest_bytes)) problems.push_back("cannot save the manifest package");
    // The manifest must be in this set too, or the clean-up would delete it. It therefore also
    // counts in the package total.
    written.insert(manifest_name);
    total_bytes += manifest_bytes.size();
    packages = written.size();

    // Packages of an earlier build that no rule produces any more would otherwise ship stale.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".assetbundle" && !written.count(e.path().filename().string()))
            fs::remove(e.path(), ec);

    std::string local, both;
    // Each package goes into exactly one list, as "root/name" on its own line. The manifest is in
    // neither, since listed holds only the asset packages.
    for (auto& [name, h] : listed) (in.shipped_only.count(name) ? local : both) += in.root + "/" + name + "\n";
    if (!WriteIfChanged(fs::path(o.out) / "Resources" / "builds_local.txt", local) ||
        !WriteIfChanged(fs::path(o.out) / "Resources" / "builds_files_both.txt", both))
        problems.push_back("cannot save the shipped-file lists");
    return problems;
}

}  // namespace packager
