// The pre-scan behind ParseBoundedJson.
#include "engine/core/BoundedJson.h"

#include <fmt/format.h>

namespace engine {

// Scans the text once, before it is parsed, and returns the first limit it breaks. Brackets and
// commas inside strings do not count, and a backslash shields the next character, so an escaped
// quote does not end a string. Opening brackets and commas raise the count: [1,2,3] gives 3.
std::string JsonLimitBreach(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.max_bytes)
        return fmt::format("{} bytes, more than the {} allowed", text.size(), limits.max_bytes);
    int depth = 0;
    size_t values = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
            continue;
        }
        switch (c) {
            case '"': in_string = true; break;
            case '[':
            case '{':
                // Raised before the test, so exactly max_depth levels pass: with 32, the 33rd open
                // bracket is refused.
                if (++depth > limits.max_depth) return fmt::format("nested deeper than {} levels", limits.max_depth);
                ++values;
                break;
            case ']':
            case '}': --depth; break;
            case ',': ++values; break;
            default: break;
        }
        if (values > limits.max_values) return fmt::format("more than {} values", limits.max_values);
    }
    return {};
}

}  // namespace engine
