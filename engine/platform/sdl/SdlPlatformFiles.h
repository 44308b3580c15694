// The platform's files through SDL: file streams that open plain files on the desktop and the package's assets
// on a phone, and the folder SDL names for the player's data (the XDG data folder on the desktop, the app's
// internal storage on a phone).
#pragma once
#include "engine/assets/PlatformFiles.h"

namespace engine {

class SdlPlatformFiles : public PlatformFiles {
public:
    std::optional<std::string> ReadAll(const std::string& path) override;
    std::optional<std::string> WritableFolder(const std::string& application) override;
    std::optional<std::string> ShippedFolder() override;
    // The one instance the program installs with PlatformFiles::SetCurrent.
    static SdlPlatformFiles& Instance();
};

}  // namespace engine
