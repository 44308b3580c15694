// Header checks for the plain asset kinds; a malformed file gives none and a log line.
#include "engine/assets/Assets.h"

#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {
uint32_t Be32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
}  // namespace

std::shared_ptr<TextAsset> TextAsset::FromBytes(const std::string& name, const std::string& bytes) {
    auto t = std::make_shared<TextAsset>();
    t->name = name;
    // A UTF-8 byte-order mark would become part of the first CSV cell or break JSON parsing.
    t->bytes = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
    return t;
}

bool TextureAsset::PngSize(const std::string& name, const std::string& bytes, int& width, int& height) {
    static const char kSig[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSig, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        Log::Warning("texture {} is not a PNG file", name);
        return false;
    }
    width = static_cast<int>(Be32(bytes, 16));
    height = static_cast<int>(Be32(bytes, 20));
    return true;
}

std::shared_ptr<TextureAsset> TextureAsset::FromBytes(const std::string& name, const std::string& bytes) {
    auto t = std::make_shared<TextureAsset>();
    if (!PngSize(name, bytes, t->width, t->height)) return nullptr;
    t->name = name;
    t->bytes = bytes;
    return t;
}

}  // namespace engine
