// Fuzzes the saved board's reader and the rebuilding of its undo history against a board of 52 cards.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "table/SolitaireStart.h"
#include "table/StepBufferSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetCapture(true), true);
    (void)quiet;
    engine::Log::ClearCapture();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        cardeloom::SolitaireStart board(text);
        (void)board.DeckProblem();
        (void)board.ToJsonString();
        cardeloom::StepBufferSystem::Validate(board.string_buffer ? &*board.string_buffer : nullptr);
    } catch (const cardeloom::SolitaireStartError&) {
    } catch (const cardeloom::StepBufferError&) {}
    return 0;
}
