// Facts about the device and application, and the two calls that leave the game: opening an
// external address and moving the window to the background.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Device {
public:
    // Reads the identifier kept in dir/device_id, writing a new one there when it is missing or
    // unreadable. Until this is called the identifier lives for this process only.
    static void UseDataFolder(const std::filesystem::path& dir);
    static std::string DeviceIdentifier();

    static std::string ApplicationVersion();
    static std::string ApplicationIdentifier();
    static std::string ProductName() { return "Cardeloom"; }
    static void SetApplicationVersion(std::string version);

    // All number and date formatting and reading in the game follows en-US.
    static std::string Culture() { return "en-US"; }
    static void FixCulture();

    // Opens an http, https or mailto address with the desktop's opener, without a shell; any
    // other scheme, or an address with control characters, is refused. Returns whether it started.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    // Replaces how addresses are opened (tests record them instead of starting a program).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);

    // Sends the application to the background where the platform has such a thing (a phone) and has installed
    // the hook; false when there is none, as on the desktop.
    static bool MoveToBack();
    static void SetMoveToBackHook(std::function<void()> hook);
};

}  // namespace engine
