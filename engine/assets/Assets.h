// The plain asset kinds a package holds: text and PNG textures, each made from an entry's bytes. Audio clips
// (engine/audio) and sprites (engine/ui) are made by the loaders in AssetKinds.cpp.
#pragma once
#include <memory>
#include <string>

namespace engine {

class TextAsset {
public:
    std::string name;  // the entry name it was loaded from
    std::string bytes;
    const std::string& text() const { return bytes; }
    static std::shared_ptr<TextAsset> FromBytes(const std::string& name, const std::string& bytes);
};

// An encoded PNG with the size read from its header; the renderer decodes it.
class TextureAsset {
public:
    std::string name;
    std::string bytes;
    int width = 0, height = 0;  // pixels
    // None (and a log line) when the bytes are not a PNG.
    static std::shared_ptr<TextureAsset> FromBytes(const std::string& name, const std::string& bytes);
    // The size from a PNG's header without copying the bytes; false (and a log line) when they are not a PNG.
    static bool PngSize(const std::string& name, const std::string& bytes, int& width, int& height);
};

}  // namespace engine
