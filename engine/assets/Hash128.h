// The 128-bit content hash of packages (XXH128) and its 32-hex-digit text form.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Hash128 {
    uint64_t high = 0, low = 0;

    static Hash128 Compute(const void* data, size_t size);
    static Hash128 Compute(std::string_view bytes) { return Compute(bytes.data(), bytes.size()); }
    // Reads exactly 32 hex digits; anything else is not a hash.
    static std::optional<Hash128> Parse(std::string_view text);
    std::string ToString() const;
    bool IsValid() const { return high != 0 || low != 0; }
    bool operator==(const Hash128&) const = default;
};

// Accumulates a hash over several pieces (entry names and contents of a package).
class Hash128Builder {
public:
    Hash128Builder();
    ~Hash128Builder();
    Hash128Builder(const Hash128Builder&) = delete;
    void Append(std::string_view bytes);
    Hash128 Finish();

private:
    void* state_;
};

}  // namespace engine
