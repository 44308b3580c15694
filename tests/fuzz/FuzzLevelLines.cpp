// Fuzzes the deal catalogue's line readers: draw-one lines with their flag, plain deal lines, and the
// scripted first deal's JSON list, as the catalogue reads each.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "assist/SolutionHelper.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "framework/StringExtension.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetCapture(true), true);
    (void)quiet;
    engine::Log::ClearCapture();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& line : Corvinel::Extensions::StringExtension::Lines(text)) {
        for (auto deal :
             {cardeloom::SolutionHelper::ParseNormalLine(line), cardeloom::SolutionHelper::ParseSolitaireLine(line)}) {
            if (!deal) continue;
            // A line that reads is a whole deck, so a deal record can always be built from it.
            if (deal->size() != 52) std::abort();
            cardeloom::SolitaireStart start(*deal);
            if (!start.DeckProblem().empty()) std::abort();
        }
    }
    (void)engine::ParseBoundedJson<nlohmann::json>(text, engine::JsonLimits{64u << 10, 2, 256}, "scripted deal");
    return 0;
}
