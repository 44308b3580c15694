// Reads the addresses afresh on every call, so a downloaded "server_config.json" takes effect at once.
#include "services/ServerSettings.h"

#include <algorithm>
#include <cctype>

#include "framework/LocalizationHelper.h"

namespace cardeloom {

namespace {
// Holds the two command-line overrides and resolves each address on request: an override wins,
// then the configuration, then an empty string. StorageApiAddress builds on StorageServer, so it
// follows the same order.
std::optional<std::string> g_content, g_storage;

std::string TrimSlashes(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}
}  // namespace

void ServerSettings::SetContentServerOverride(std::optional<std::string> url) { g_content = std::move(url); }
void ServerSettings::SetStorageServerOverride(std::optional<std::string> url) { g_storage = std::move(url); }

std::string ServerSettings::ContentServer() {
    // An override set to an empty string still counts, and keeps the service offline whatever the
    // configuration says.
    if (g_content) return *g_content;
    auto config = Corvinel::Localization::ServerConfig::GetDefault();
    return config ? config->DownloadServerPath : "";
}

std::string ServerSettings::StorageServer() {
    if (g_storage) return *g_storage;
    auto config = Corvinel::Localization::ServerConfig::GetDefault();
    return config ? config->StorageServerPath : "";
}

std::string ServerSettings::StorageApiAddress() {
    std::string base = StorageServer();
    // Without a base the result stays empty instead of becoming a bare path.
    return base.empty() ? "" : TrimSlashes(base) + kStoragePath;
}

bool ServerSettings::IsWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    size_t host = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    if (host == 0 || url.size() <= host || url[host] == '/') return false;
    // Spaces, control characters and DEL are refused anywhere in the address.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

}  // namespace cardeloom
