// Making engine audio clips and UI sprites from package entries.
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
// The dot is searched after the folder is cut off, so "v1.2/click" gives "click". Only the last
// extension goes: "sounds/door.open.wav" gives "door.open".
std::string ShortName(const std::string& name) {
    auto slash = name.find_last_of('/');
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    auto dot = base.find_last_of('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}
}  // namespace

std::shared_ptr<AudioClip> AssetTraits<AudioClip>::FromBytes(const std::string& name, const std::string& bytes) {
    auto data = std::make_shared<std::vector<uint8_t>>(bytes.begin(), bytes.end());
    // rfind with position 0 tests just the start of the bytes. An OGG file is accepted on its
    // four-byte mark alone, so damage further in is not noticed here.
    if (WavLength(*data) <= 0 && bytes.rfind("OggS", 0) != 0) {
        Log::Warning("audio clip {} is neither a readable WAV nor an OGG file", name);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = ShortName(name);
    clip->bytes = std::move(data);
    return clip;
}

std::shared_ptr<Sprite> AssetTraits<Sprite>::FromBytes(const std::string& name, const std::string& bytes) {
    // Only the header is read here: a table picture is megabytes, and each copy of it costs start-up time.
    int width = 0, height = 0;
    // PngSize logs the reason itself, so a null return needs no further message.
    if (!TextureAsset::PngSize(name, bytes, width, height)) return nullptr;
    auto png = std::make_shared<std::vector<uint8_t>>(bytes.begin(), bytes.end());
    auto s = Sprite::FromPng(name, std::move(png), width, height);
    s->name = ShortName(name);
    return s;
}

// Gives a fresh copy of the entry's bytes on each call, from which RawBytes refills the package
// when another kind is asked of the same entry.
std::string AssetTraits<AudioClip>::HeldBytes(const AudioClip& clip) {
    return clip.bytes ? std::string(clip.bytes->begin(), clip.bytes->end()) : std::string();
}

std::string AssetTraits<Sprite>::HeldBytes(const Sprite& sprite) {
    return sprite.png ? std::string(sprite.png->begin(), sprite.png->end()) : std::string();
}

std::shared_ptr<TextureAsset> AssetTraits<TextureAsset>::FromBytes(const std::string& name, const std::string& bytes) {
    return TextureAsset::FromBytes(name, bytes);
}

std::shared_ptr<TextAsset> AssetTraits<TextAsset>::FromBytes(const std::string& name, const std::string& bytes) {
    return TextAsset::FromBytes(name, bytes);
}

std::string AssetTraits<TextAsset>::HeldBytes(const TextAsset& text) { return text.bytes; }

std::string AssetTraits<TextureAsset>::HeldBytes(const TextureAsset& texture) { return texture.bytes; }

// Called by LoadAsset before its own null check, hence the test here, and before the sprite is
// shared, so later loads get the border too.
void AssetBundle::ApplyBorder(const std::shared_ptr<Sprite>& sprite, const std::string& entry) const {
    if (!sprite) return;
    // The suffix follows the full name, extension included: "ui/panel.png" looks for
    // "ui/panel.png.border" in exact case. A missing entry is normal and leaves the border as it
    // was.
    const std::string* side = RawBytes(entry + ".border");
    if (!side) return;
    // {"left": l, "bottom": b, "right": r, "top": t} in sprite pixels.
    auto parsed = ParseBoundedJson<nlohmann::json>(*side, JsonLimits{4096, 2, 64}, "nine-slice borders of " + entry);
    // A failed parse becomes a null value, which is not an object and so ends in the same warning.
    nlohmann::json j = parsed ? std::move(*parsed) : nlohmann::json();
    if (!j.is_object()) {
        Log::Warning("nine-slice borders of {} are not a JSON object", entry);
        return;
    }
    // Absent sides count as 0: {"left": 8, "right": 8} gives 8, 0, 8, 0.
    sprite->border = {j.value("left", 0.f), j.value("bottom", 0.f), j.value("right", 0.f), j.value("top", 0.f)};
}

}  // namespace engine
