// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) and UTF-8 repair, used for the
// encoded values of the key-value store.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string Base64Encode(std::string_view bytes);
// White space is skipped; anything else outside the alphabet, a bad length or misplaced padding
// gives nullopt.
std::optional<std::string> Base64Decode(std::string_view text);
// Replaces every invalid UTF-8 sequence (including overlong forms and surrogates) with U+FFFD.
std::string RepairUtf8(std::string_view bytes);

}  // namespace engine
