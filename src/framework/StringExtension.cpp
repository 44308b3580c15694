// CSV cells, number formatting and Base64.
#include "framework/StringExtension.h"

#include <stdexcept>

namespace Corvinel::Extensions {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

// The result points into the caller's characters, so it is valid only as long as they are. For
// all-blank text the first loop runs b up to e and the view is empty.
std::string_view StringExtension::TrimView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// N separators give N + 1 pieces: "a,,b" gives "a", "" and "b", and empty text gives one empty
// piece.
std::vector<std::string> StringExtension::Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string StringExtension::ReadSplitString(std::string_view line, int dex, char separator) {
    if (dex < 0) return "";
    auto pieces = Split(line, separator);
    return static_cast<size_t>(dex) < pieces.size() ? Trim(pieces[static_cast<size_t>(dex)]) : "";
}

int StringExtension::ToInt(std::string_view cell) {
    try {
        // stoi stops at the first character that is not part of the number, so "12abc" gives 12
        // and "3.9" gives 3. An empty or out-of-range cell throws and ends as 0.
        return std::stoi(Trim(cell));
    } catch (const std::exception&) {
        return 0;
    }
}

std::string StringExtension::ToLongString(int64_t number) {
    bool negative = number < 0;
    // Negating as unsigned keeps the lowest int64_t value correct, whose magnitude does not fit in
    // int64_t.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: "1234567" gets one at i =
        // 1 and i = 4. The i > 0 test prevents a leading comma for "123456".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string StringExtension::TOBase64(std::string_view content) {
    std::string out;
    size_t i = 0;
    for (; i + 2 < content.size(); i += 3) {
        // Without the uint8_t casts, bytes above 127 would sign-extend where char is signed and
        // overwrite the other bits of v.
        uint32_t v = (uint8_t(content[i]) << 16) | (uint8_t(content[i + 1]) << 8) | uint8_t(content[i + 2]);
        out += kAlphabet[v >> 18], out += kAlphabet[(v >> 12) & 63], out += kAlphabet[(v >> 6) & 63],
            out += kAlphabet[v & 63];
    }
    if (size_t rest = content.size() - i; rest > 0) {
        // One leftover byte becomes two characters and "==", two become three and "=". "M" (77)
        // yields indices 19 and 16, so "TQ==".
        uint32_t v = uint8_t(content[i]) << 16;
        if (rest == 2) v |= uint8_t(content[i + 1]) << 8;
        out += kAlphabet[v >> 18], out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string StringExtension::FromBase64(std::string_view content) {
    std::string text;
    // Blanks go first, so line-wrapped text decodes and the length check counts only the remaining
    // characters.
    for (char c : content)
        if (!IsSpace(c)) text += c;
    if (text.size() % 4 != 0) throw std::invalid_argument("Base64 text length is not a multiple of four");
    std::string out;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t v = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int d;
            if (c == '=') {
                // Padding may stand only in the third and fourth places of the last group.
                if (i + 4 != text.size() || k < 2) throw std::invalid_argument("misplaced Base64 padding");
                d = 0, ++pad;
            } else {
                if (pad) throw std::invalid_argument("misplaced Base64 padding");
                // Searching exactly 64 characters leaves out the array's terminating NUL, so a NUL
                // in the input is rejected.
                const char* p = std::char_traits<char>::find(kAlphabet, 64, c);
                if (!p) throw std::invalid_argument("not a Base64 character");
                d = int(p - kAlphabet);
            }
            v = (v << 6) | uint32_t(d);
        }
        // Each "=" drops one byte from the group's three.
        out += char(v >> 16);
        if (pad < 2) out += char((v >> 8) & 255);
        if (pad < 1) out += char(v & 255);
    }
    return out;
}

}  // namespace Corvinel::Extensions
