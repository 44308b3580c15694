// Reads by size when the stream knows it, else in chunks to the end (compressed APK entries may not say).
#include "engine/platform/sdl/SdlPlatformFiles.h"

#include <SDL.h>

namespace engine {

std::optional<std::string> SdlPlatformFiles::ReadAll(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string out;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) out.reserve(size_t(size));
    char chunk[64 * 1024];
    for (;;) {
        size_t n = SDL_RWread(rw, chunk, 1, sizeof chunk);
        if (n == 0) break;
        out.append(chunk, n);
    }
    SDL_RWclose(rw);
    if (size > 0 && out.size() != size_t(size)) return std::nullopt;  // cut short: as good as unreadable
    return out;
}

std::optional<std::string> SdlPlatformFiles::WritableFolder(const std::string& application) {
    // No organisation folder: on the desktop this is $XDG_DATA_HOME/<application>, where the game always kept it.
    char* path = SDL_GetPrefPath("", application.c_str());
    if (!path) return std::nullopt;
    std::string folder = path;
    SDL_free(path);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::optional<std::string> SdlPlatformFiles::ShippedFolder() {
#ifdef __ANDROID__
    return std::string();  // relative paths open the APK's assets
#else
    return std::nullopt;
#endif
}

SdlPlatformFiles& SdlPlatformFiles::Instance() {
    static SdlPlatformFiles files;
    return files;
}

}  // namespace engine
