// Built-in resources from memory first, then from the resources folder.
#include "engine/assets/Resources.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/assets/AssetBundle.h"

namespace engine {

namespace {
std::string g_root;
std::map<std::string, std::string>& Memory() {
    static std::map<std::string, std::string> m;
    return m;
}
}  // namespace

void Resources::SetRoot(std::string dir) { g_root = std::move(dir); }
void Resources::Add(const std::string& path, std::string bytes) { Memory()[path] = std::move(bytes); }
void Resources::Clear() { Memory().clear(); }

std::optional<std::string> Resources::Bytes(const std::string& path) {
    if (path.empty() || !AssetBundle::IsSafeEntryName(path)) return std::nullopt;
    if (auto it = Memory().find(path); it != Memory().end()) return it->second;
    if (g_root.empty()) return std::nullopt;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::path(g_root) / path;
    fs::path dir = p.parent_path();
    std::string stem = p.filename().string();
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    for (auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec) || e.path().stem().string() != stem) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return std::move(ss).str();
    }
    return std::nullopt;
}

std::shared_ptr<TextAsset> Resources::LoadText(const std::string& path) {
    auto b = Bytes(path);
    if (!b) return nullptr;
    return TextAsset::FromBytes(path, *b);
}

bool Resources::Exists(const std::string& path) { return Bytes(path).has_value(); }

}  // namespace engine
