// Text helpers shared by the configuration tables and the stored data: the CSV cell reader, group-separated
// numbers and Base64.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvinel::Extensions {

class StringExtension {
public:
    // Piece number dex of line split at every separator (empty pieces kept), trimmed; "" past the end.
    static std::string ReadSplitString(std::string_view line, int dex, char separator = ',');
    // Splits at every separator, keeping empty pieces; pieces are not trimmed.
    static std::vector<std::string> Split(std::string_view text, char separator);
    // A table's lines: split at line feeds; a carriage return stays on its line until trimmed.
    static std::vector<std::string> Lines(std::string_view text) { return Split(text, '\n'); }
    static std::string Trim(std::string_view s) { return std::string(TrimView(s)); }
    static std::string_view TrimView(std::string_view s);
    // A table cell as an integer, surrounding blanks ignored; 0 when it does not start with one or is out of range.
    static int ToInt(std::string_view cell);
    // The number with en-US group separators and no decimals: 1234567 -> "1,234,567".
    static std::string ToLongString(int64_t number);
    static std::string TOBase64(std::string_view content);
    // Decodes standard Base64; throws std::invalid_argument for text that is not Base64.
    static std::string FromBase64(std::string_view content);
};

}  // namespace Corvinel::Extensions

namespace Corvinel::Helpers {
// Table readers across the framework reach the cell reader from the helpers too.
using Extensions::StringExtension;
}  // namespace Corvinel::Helpers
