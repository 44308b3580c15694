// Fuzzes prefabs: reading the JSON node tree and building it into a world.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetCapture(true), true);
    (void)quiet;
    engine::Log::ClearCapture();
    auto prefab = engine::Prefab::FromBytes("fuzz.prefab", std::string(reinterpret_cast<const char*>(data), size));
    if (!prefab) return 0;
    engine::World world;
    engine::Instantiate(*prefab, nullptr, &world);
    return 0;
}
