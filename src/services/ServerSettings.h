// Where the content server and the storage service are: "server_config.json" in the packages, unless the
// command line names another address. An empty address means the game stays offline for that service.
#pragma once
#include <optional>
#include <string>

namespace cardeloom {

class ServerSettings {
public:
    static constexpr const char* kStoragePath = "/container/survey/storage";

    // Set from --content-server / --storage-server; nullopt goes back to the configuration file.
    static void SetContentServerOverride(std::optional<std::string> url);
    static void SetStorageServerOverride(std::optional<std::string> url);

    static std::string ContentServer();
    static std::string StorageServer();
    // The storage API's address (the base followed by kStoragePath); "" without a storage server.
    static std::string StorageApiAddress();
    // True for an http:// or https:// address with a host.
    static bool IsWebAddress(const std::string& url);
};

}  // namespace cardeloom
