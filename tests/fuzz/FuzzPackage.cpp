// Fuzzes the package reader: a zip archive of named assets, its entry names and its unpacked size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetCapture(true), true);
    (void)quiet;
    engine::Log::ClearCapture();
    std::string error;
    auto bundle =
        engine::AssetBundle::Open(std::string(reinterpret_cast<const char*>(data), size), "fuzz.assetbundle", &error);
    if (!bundle) return 0;
    for (const auto& name : bundle->GetAllAssetNames()) {
        if (!engine::AssetBundle::IsSafeEntryName(name)) std::abort();  // such a package must be refused
        (void)bundle->Contains(name);
    }
    return 0;
}
