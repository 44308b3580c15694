// File utilities over std::filesystem.
#include "framework/FileHelper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/PlatformFiles.h"
#include "engine/core/Log.h"

namespace Corvinel::Helpers {

namespace fs = std::filesystem;

namespace {
// Saves, lists and reads files and compares paths through static functions that share no state.
// SaveBytes does all the writing and turns exceptions into a logged warning and false, while
// ReadText goes through the engine's platform files instead of std::filesystem. Lower and LastPart
// serve IsSameFile, which LoaderHelper uses to match package and asset names, so a change to its
// rule changes which assets are found.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}
std::string_view LastPart(std::string_view p) {
    auto slash = p.find_last_of('/');
    return slash == std::string_view::npos ? p : p.substr(slash + 1);
}
}  // namespace

bool FileHelper::SaveBytes(const std::string& file_name, std::string_view bytes) {
    try {
        fs::path p(file_name);
        if (p.has_parent_path()) fs::create_directories(p.parent_path());
        if (fs::exists(p)) fs::remove(p);
        std::ofstream out(p, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Closing before the test flushes the buffer, so a write that fails only then, as on a
        // full disk, still ends in false.
        out.close();
        if (!out) throw std::runtime_error("write failed");
        return true;
    } catch (const std::exception& ex) {
        engine::Log::Warning("cannot save {}: {}", file_name, ex.what());
        return false;
    }
}

bool FileHelper::SaveText(const std::string& path, const std::string& file_name, std::string_view content) {
    return SaveBytes((fs::path(path) / file_name).string(), content);
}

std::vector<std::string> FileHelper::GetFiles(const std::string& path) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return out;
    for (auto& e : fs::directory_iterator(path, ec))
        if (e.is_regular_file(ec)) out.push_back(e.path().string());
    // directory_iterator gives entries in an unspecified order; sorting makes the result
    // repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string FileHelper::GetFileNameWithoutExtension(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "v1.2/list" has its dot at 2 and its slash
    // at 4 and comes back whole, while "ui/icon.png" gives "ui/icon".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

bool FileHelper::Exists(const std::string& file_name) {
    std::error_code ec;
    return fs::is_regular_file(file_name, ec);
}

std::string FileHelper::ReadText(const std::string& file_name) {
    // Through the platform's streams: the file may be a shipped one inside a phone's package.
    return engine::PlatformFiles::Current().ReadAll(file_name).value_or("");
}

bool FileHelper::IsSameFile(std::string_view path1, std::string_view path2) {
    if (path1 == path2) return true;
    std::string a = Lower(path1), b = Lower(path2);
    if (LastPart(a) != LastPart(b)) return false;
    // The added slash makes a match start at a whole folder name: "data/UI/x.json" matches
    // "ui/x.json", but "myui/x.json" does not.
    return a == b || a.ends_with("/" + b) || b.ends_with("/" + a);
}

void AssetBundleCacheHelper::CacheBundle(const std::string& assetbundle) {
    // Downloads go straight to memory and then to the persistent copy, so there is no separate download
    // cache to empty; the persistent copy itself is replaced by the caller.
    if (assetbundle.empty()) return;
    engine::Log::Debug("download cache cleared for {}", assetbundle);
}

}  // namespace Corvinel::Helpers
