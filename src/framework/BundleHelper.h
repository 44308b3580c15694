// Start-up package routines of the game flow: the default packages, whether a package is on the device, and
// the background refresh of packages that changed on the server. MySolitaireHelper forwards to these.
#pragma once
#include <functional>
#include <string>

namespace Corvinel::Helpers {

class BundleHelper {
public:
    // Start-up: where shipped packages and built-in resources (shipped/Resources) live, where downloads go, and
    // the component types prefabs may name.
    static void ConfigureFolders(const std::string& shipped_dir, const std::string& persistent_dir);
    // Loads "common.assetbundle" when it is on the device, then calls back.
    static void LoadDefaultBundles(std::function<void()> callback);
    static constexpr const char* kDefaultBundle = "common.assetbundle";
    // Loads one package when it is on the device; calls back at once when it is not.
    static void LoadDefaultBundles(const std::string& asset_bundle, std::function<void()> callback);
    // The package is in the persistent folder or in the shipped-file lists.
    static bool IsAtLocal(const std::string& file_name);
    // Fetches the server's manifest and downloads missing or changed packages in the background.
    static void DownloadAssetbundles();
    // The saved-hash file of a package path.
    static std::string HashFile(const std::string& bundle_path);
};

}  // namespace Corvinel::Helpers
