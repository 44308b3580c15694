// The platform's files: the shipped data read whole through the streams the platform provides, so the same code
// reads a folder on the desktop and the assets inside an APK on a phone, where there is no path to open; and the
// folder the platform names for the player's own data.
#pragma once
#include <optional>
#include <string>

namespace engine {

class PlatformFiles {
public:
    virtual ~PlatformFiles() = default;
    // The whole file, or none when it cannot be opened or read to its end.
    virtual std::optional<std::string> ReadAll(const std::string& path) = 0;
    // The writable folder the platform keeps for this application's data; none when it names none.
    virtual std::optional<std::string> WritableFolder(const std::string&) { return std::nullopt; }
    // Where the shipped data lies when the platform fixes it ("" for the root of a phone package's assets);
    // none when it is found beside the program, as on the desktop.
    virtual std::optional<std::string> ShippedFolder() { return std::nullopt; }

    // The platform's files once it has set them, else plain reads by path and no writable folder.
    static PlatformFiles& Current();
    // Null restores plain reads by path. The object must outlive its use.
    static void SetCurrent(PlatformFiles* files);
};

}  // namespace engine
