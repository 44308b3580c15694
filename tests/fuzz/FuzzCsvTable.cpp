// Fuzzes the configuration table reader: lines split at line feeds, cells read by index and trimmed.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/StringExtension.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Corvinel::Extensions::StringExtension;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& line : StringExtension::Lines(text))
        for (int cell = -1; cell < 5; ++cell) (void)StringExtension::ReadSplitString(line, cell, ',');
    try {
        (void)StringExtension::FromBase64(text);
    } catch (const std::invalid_argument&) {}
    return 0;
}
