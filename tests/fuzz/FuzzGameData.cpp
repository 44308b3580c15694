// Fuzzes the player record's reader: the stored Base64 text and the JSON inside it. A record that reads must
// write back and read again to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/GameDataJson.h"
#include "engine/core/Log.h"
#include "engine/store/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetCapture(true), true);
    (void)quiet;
    engine::Log::ClearCapture();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& json : {text, engine::RepairUtf8(engine::Base64Decode(text).value_or(""))}) {
        auto read = cardeloom::ReadGameDataJson(json);
        if (!read) continue;
        auto again = cardeloom::ReadGameDataJson(read->record.ToJson());
        if (!again || again->damaged != 0) std::abort();
        // Broken UTF-8 in a text is replaced on writing, so only records of clean text compare equal.
        if (engine::RepairUtf8(json) == json && !(again->record == read->record)) std::abort();
    }
    return 0;
}
