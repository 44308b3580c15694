// A running hash of plain values, for telling cheaply whether something changed since last time. It takes a
// word at a time (the damage tracker hashes every draw item each frame, and a byte at a time was a tenth of a
// frame); each step is a bijection of the running value, so a change to any single value always changes it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace engine {

struct ChangeHash {
    uint64_t h = 1469598103934665603ull;
    void Word(uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, b, 8);
            Word(w);
        }
        if (n > 0) {
            uint64_t w = 0;
            std::memcpy(&w, b, n);
            Word(w ^ (uint64_t(n) << 59));  // the tail's length, so "a" and "a\0" differ
        }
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
