// XXH128 through libxxhash.
#include "engine/assets/Hash128.h"

#include <xxhash.h>

#include <fmt/format.h>

namespace engine {

// Computes 128-bit XXH3 hashes in one call or piece by piece, and converts them to and from text.
// Appending pieces to a builder gives the same hash as computing over their joined bytes, so piece
// boundaries leave no trace.
Hash128 Hash128::Compute(const void* data, size_t size) {
    XXH128_hash_t h = XXH3_128bits(data, size);
    return {h.high64, h.low64};
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    Hash128 out;
    for (size_t i = 0; i < 32; ++i) {
        char c = text[i];
        int v = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (v < 0) return std::nullopt;
        // The first 16 digits fill high and the rest low, matching ToString. Each digit shifts in
        // four bits: "1f" gives 1, then 16 + 15 = 31.
        uint64_t& part = i < 16 ? out.high : out.low;
        part = (part << 4) | static_cast<uint64_t>(v);
    }
    return out;
}

std::string Hash128::ToString() const { return fmt::format("{:016x}{:016x}", high, low); }

Hash128Builder::Hash128Builder() : state_(XXH3_createState()) {
    XXH3_128bits_reset(static_cast<XXH3_state_t*>(state_));
}
Hash128Builder::~Hash128Builder() { XXH3_freeState(static_cast<XXH3_state_t*>(state_)); }
void Hash128Builder::Append(std::string_view bytes) {
    XXH3_128bits_update(static_cast<XXH3_state_t*>(state_), bytes.data(), bytes.size());
}
Hash128 Hash128Builder::Finish() {
    // Taking the digest leaves the state as it was, so more pieces may be appended afterwards.
    XXH128_hash_t h = XXH3_128bits_digest(static_cast<XXH3_state_t*>(state_));
    return {h.high64, h.low64};
}

}  // namespace engine
