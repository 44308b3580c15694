// The manifest asset "assetbundlemanifest": every package name with its content hash.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Hash128.h"

namespace engine {

class AssetBundleManifest {
public:
    std::vector<std::string> GetAllAssetBundles() const;
    // The hash of a listed package; an invalid (all-zero) hash when it is not listed.
    Hash128 GetAssetBundleHash(const std::string& bundle) const;
    bool Has(const std::string& bundle) const;

    // Text form: {"bundles": [{"name": "local.assetbundle", "hash": "<32 hex digits>"}, ...]}.
    static std::shared_ptr<AssetBundleManifest> FromBytes(const std::string& name, const std::string& bytes);
    static std::string Write(const std::vector<std::pair<std::string, Hash128>>& bundles);

private:
    std::vector<std::pair<std::string, Hash128>> bundles_;
};

}  // namespace engine
