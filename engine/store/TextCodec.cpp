// Base64 and UTF-8 repair.
#include "engine/store/TextCodec.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace engine {

namespace {

// Position in this string is the six-bit value of the character, so its order is part of the
// format.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    // Zero is the value of 'A', so unused entries need -1 for Base64Decode to tell them from a
    // digit.
    for (auto& v : table) v = -1;
    // The bound of 64 leaves out the string's terminating NUL, which stays -1. 'a' maps to 26.
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kReverse = MakeReverse();

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The uint8_t casts keep a negative char from sign-extending over its neighbours. "Man"
        // packs to 0x4D616E, which splits into 19, 22, 5, 46 and comes out as "TWFu".
        const uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, and the bits they don't fill stay zero. "M" packs to 0x4D0000
        // and gives "TQ==".
        uint32_t v = uint8_t(bytes[i]) << 16;
        if (rest == 2) v |= uint8_t(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
    }
    // Tested after white space is gone. Empty text passes and decodes to an empty string, not to
    // nullopt.
    if (digits.size() % 4 != 0) return std::nullopt;
    // At most two '=' count as padding. One anywhere else stays among the digits, where kReverse
    // gives -1 and decoding fails.
    size_t padding = 0;
    while (padding < 2 && padding < digits.size() && digits[digits.size() - 1 - padding] == '=') ++padding;
    std::string out;
    out.reserve(digits.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < digits.size() - padding; ++i) {
        const int8_t v = kReverse[static_cast<unsigned char>(digits[i])];
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        // Only the low bits of acc are still pending. Older ones shift out at the top, which is
        // well defined for an unsigned type.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return out;
}

std::string RepairUtf8(std::string_view s) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        int len = 0;
        // min is the smallest code point that needs the chosen length. C0 80 decodes to 0, below
        // 0x80, and is rejected as overlong.
        uint32_t cp = 0, min = 0;
        // A stray continuation byte or a lead of 0xF8 and up matches no branch, so len stays 0 and
        // the byte counts as invalid.
        if (b0 < 0x80) len = 1, cp = b0;
        else if ((b0 & 0xE0) == 0xC0) len = 2, cp = b0 & 0x1F, min = 0x80;
        else if ((b0 & 0xF0) == 0xE0) len = 3, cp = b0 & 0x0F, min = 0x800;
        else if ((b0 & 0xF8) == 0xF0) len = 4, cp = b0 & 0x07, min = 0x10000;
        int got = 1;
        // Stops before the first byte that is no continuation, so that byte is read afresh: E2 82
        // 41 gives one U+FFFD and then 'A'.
        while (len > 1 && got < len && i + got < s.size() && (static_cast<unsigned char>(s[i + got]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + got]) & 0x3F);
            ++got;
        }
        const bool valid = len > 0 && got == len && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (valid) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            out += kReplacement;
            // got is at least 1, so the loop moves on even for a lone bad byte.
            i += got;  // a broken sequence becomes one replacement character
        }
    }
    return out;
}

}  // namespace engine
