// Parsing JSON that comes from outside the program (the store, downloads, packages) with its size,
// nesting depth and number of values checked first, so a hostile text can neither exhaust the stack
// (copying and writing a value recurse) nor fill memory.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

struct JsonLimits {
    size_t max_bytes = 4u << 20;
    int max_depth = 32;            // arrays and objects inside each other
    size_t max_values = 1u << 20;  // every array, object, member and element counted once
};

// Why the text breaks the limits, or empty when it keeps them. One linear pass; strings are skipped.
std::string JsonLimitBreach(std::string_view text, const JsonLimits& limits);

// The parsed value, or nullopt when the text breaks a limit or is not JSON; what names the text in the
// log line that says why it was refused.
template <class Json = nlohmann::ordered_json>
std::optional<Json> ParseBoundedJson(std::string_view text, const JsonLimits& limits, std::string_view what) {
    if (std::string breach = JsonLimitBreach(text, limits); !breach.empty()) {
        Log::Warning("{}: refused, {}", what, breach);
        return std::nullopt;
    }
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        Log::Warning("{}: not valid JSON", what);
        return std::nullopt;
    }
    return j;
}

}  // namespace engine
