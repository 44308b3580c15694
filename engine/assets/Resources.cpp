// Built-in resources from memory first, then from the resources folder.
#include "engine/assets/Resources.h"

#include <optional>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PlatformFiles.h"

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
    // Resources are named without their extension. The folder is never listed, since an APK's assets cannot
    // be: each kind of file a resource can be is tried through the platform's streams.
    for (const char* extension : {"", ".txt", ".json", ".csv", ".bytes"})
        if (auto bytes = PlatformFiles::Current().ReadAll(g_root + "/" + path + extension)) return bytes;
    return std::nullopt;
}

std::shared_ptr<TextAsset> Resources::LoadText(const std::string& path) {
    auto b = Bytes(path);
    if (!b) return nullptr;
    return TextAsset::FromBytes(path, *b);
}

bool Resources::Exists(const std::string& path) { return Bytes(path).has_value(); }

}  // namespace engine
