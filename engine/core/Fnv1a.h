// A running FNV-1a hash of plain values, for telling cheaply whether something changed since last time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

struct Fnv1a {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // A value's bytes: only for types without padding (numbers, enums, pointers, Vec2).
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Str(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
};

}  // namespace engine
