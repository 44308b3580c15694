// Reading and writing the manifest; a manifest that does not parse, or lists a malformed hash, yields none.
#include "engine/assets/AssetBundleManifest.h"

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace engine {

// Converts between manifest JSON and a list of package names with their hashes, and answers
// questions about that list. Reading is all or nothing: one malformed entry discards the whole
// manifest, so a caller never sees a partial list. The lookups scan from the front, so when a name
// is listed twice its first hash is the one returned, while the list of names holds it twice.
std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (auto& [n, h] : bundles_) out.push_back(n);
    return out;
}

Hash128 AssetBundleManifest::GetAssetBundleHash(const std::string& bundle) const {
    for (auto& [n, h] : bundles_)
        if (n == bundle) return h;
    // A listed package whose hash is all zeros gives this same value, so only Has tells it from an
    // unlisted one.
    return {};
}

bool AssetBundleManifest::Has(const std::string& bundle) const {
    for (auto& [n, h] : bundles_)
        if (n == bundle) return true;
    return false;
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::FromBytes(const std::string& name, const std::string& bytes) {
    auto parsed = ParseBoundedJson(bytes, JsonLimits{1u << 20, 8, 1u << 16}, "manifest " + name);
    if (!parsed) return nullptr;
    auto& j = *parsed;
    if (!j.is_object() || !j.contains("bundles") || !j["bundles"].is_array()) {
        Log::Warning("manifest {} is not valid: expected an object with a \"bundles\" array", name);
        return nullptr;
    }
    auto m = std::make_shared<AssetBundleManifest>();
    for (auto& e : j["bundles"]) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("hash") ||
            !e["hash"].is_string()) {
            Log::Warning("manifest {} has a malformed entry", name);
            return nullptr;
        }
        // None unless the text is exactly 32 hex digits. An all-zero hash parses and is accepted.
        auto h = Hash128::Parse(e["hash"].get<std::string>());
        std::string bundle = e["name"].get<std::string>();
        if (!h || bundle.empty()) {
            Log::Warning("manifest {} has a bad hash or name for {}", name, bundle);
            return nullptr;
        }
        m->bundles_.emplace_back(std::move(bundle), *h);
    }
    return m;
}

std::string AssetBundleManifest::Write(const std::vector<std::pair<std::string, Hash128>>& bundles) {
    nlohmann::ordered_json j;
    j["bundles"] = nlohmann::ordered_json::array();
    // The ordered JSON type keeps "name" before "hash" and the packages in the given order, so
    // equal lists give equal text.
    for (auto& [n, h] : bundles) j["bundles"].push_back({{"name", n}, {"hash", h.ToString()}});
    return j.dump(1);
}

}  // namespace engine
