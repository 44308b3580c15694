// Fuzzes the package manifest's reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/Log.h"

// Reads the bytes as a manifest and, if one comes out, looks up the hash of each bundle it lists,
// so that names from the input also reach the lookup.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetCapture(true), true);
    (void)quiet;
    engine::Log::ClearCapture();
    auto manifest =
        engine::AssetBundleManifest::FromBytes("fuzz", std::string(reinterpret_cast<const char*>(data), size));
    if (manifest)
        for (const auto& name : manifest->GetAllAssetBundles()) (void)manifest->GetAssetBundleHash(name);
    return 0;
}
