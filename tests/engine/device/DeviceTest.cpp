// Device facts: an identifier that stays with its data folder, and external addresses limited to
// web and mail links.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace fs = std::filesystem;
using engine::Device;
using engine::Log;

// Exercises the static Device calls against two real temporary folders and a recording URL opener.
// The folder chosen with UseDataFolder decides which identifier DeviceIdentifier returns, so each
// check selects a folder first. OpenURL hands accepted addresses to the opener and logs a refusal
// for the others. Folder, opener and log capture are all shared by the whole process.
TEST(Device, IdentifierStaysWithItsDataFolder) {
    const fs::path a = fs::temp_directory_path() / ("cardeloom-device-a-" + std::to_string(getpid()));
    const fs::path b = fs::temp_directory_path() / ("cardeloom-device-b-" + std::to_string(getpid()));
    // Folders left by an earlier process with the same id would bring old identifiers along, so
    // both are cleared first.
    fs::remove_all(a);
    fs::remove_all(b);
    Device::UseDataFolder(a);
    const std::string first = Device::DeviceIdentifier();
    Device::UseDataFolder(b);
    EXPECT_NE(Device::DeviceIdentifier(), first);
    Device::UseDataFolder(a);
    EXPECT_EQ(Device::DeviceIdentifier(), first);
    // A damaged file gets a new identifier rather than a garbage one.
    std::ofstream(a / "device_id") << "\x01\x02";
    // Selecting the folder again after overwriting the file makes the next read start from what is
    // now on disk.
    Device::UseDataFolder(a);
    EXPECT_NE(Device::DeviceIdentifier(), first);
    EXPECT_EQ(Device::DeviceIdentifier().size(), 36u);
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST(Device, OpensOnlyWebAndMailAddresses) {
    std::vector<std::string> opened;
    Device::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Device::OpenURL("https://example.org/privacy?a=1&b=2"));
    EXPECT_TRUE(Device::OpenURL("HTTP://example.org"));
    EXPECT_TRUE(Device::OpenURL("mailto:support@example.org?subject=Hi"));
    Log::SetCapture(true);
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org",
                            "https://example.org/\n--help", "https://a b", "-https://x", "httpx://x"}) {
        SCOPED_TRACE(bad);
        // Cleared for each address, so an earlier refusal cannot satisfy the check for this one.
        Log::ClearCapture();
        EXPECT_FALSE(Device::OpenURL(bad));
        EXPECT_NE(Log::Captured().find("refused"), std::string::npos) << "a refusal says so in the log";
    }
    Log::SetCapture(false);
    EXPECT_EQ(opened.size(), 3u);
    // The opener captures the local vector by reference and would outlive it, so it is taken out
    // before the test returns.
    Device::SetUrlOpener(nullptr);
    EXPECT_EQ(Device::Culture(), "en-US");
    EXPECT_FALSE(Device::ApplicationVersion().empty());
}
