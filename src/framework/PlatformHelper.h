// The platform's names, its table of store and support addresses ("GooglePlay.csv"), and the store, mail and
// background actions.
#pragma once
#include <optional>
#include <string>

namespace Corvinel::Platform {

class PlatformHelper {
public:
    static std::string GetPlatformString() { return "GooglePlay"; }
    static std::string GetPlatformName() { return "Android"; }
    // The folder of every package: "Cardeloom-Coins-GooglePlay".
    static std::string GetBundleRootPath() { return "Cardeloom-Coins-" + GetPlatformString(); }
    // Cell 2 (trimmed) of the first line whose cell 1 is exactly key; read afresh on every call.
    static std::optional<std::string> ReadConfig(const std::string& key);
    static void RateApp();
    static void JoinMarket();
    static void SendEmail(const std::string& subject, const std::string& body);
    // Sends the program to the background; it keeps running.
    static void ApplicationQuit();
    static std::string EscapeUriString(const std::string& text);
};

}  // namespace Corvinel::Platform
