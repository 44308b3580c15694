// Localised texts per region in the chosen language, and the JSON configuration readers ("server_config.json").
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace Corvinel::Localization {

class LocalizationHelper {
public:
    std::map<std::string, std::string> dictionarys;

    // The cached texts of a region ("normal_regions" when empty); a missing file gives an empty, uncached one.
    static std::shared_ptr<LocalizationHelper> Get(const std::string& path = "");
    // "" for an empty key; the key's text; else default_vault when not empty; else the key itself.
    std::string GetString(const std::string& key, const std::string& default_vault = "") const;
    // The culture named by the "CultureInfo" text, "en-US" by default.
    std::string GetCultureInfo() const;
    static void Clear();
    static engine::Event<>& onClear();

private:
    static std::map<std::string, std::shared_ptr<LocalizationHelper>>& _instances();
};

// A text asset parsed as JSON; none when the asset is missing or not JSON.
std::optional<nlohmann::ordered_json> ReadJsonConfig(const std::string& file_name);

struct ServerConfig {
    std::string DownloadServerPath;  // the content server's base address; empty: none
    std::string StorageServerPath;   // the storage service's base address; empty: none
    static std::optional<ServerConfig> Get(const std::string& file_name);
    // "server_config.json", read again on every call.
    static std::optional<ServerConfig> GetDefault() { return Get("server_config.json"); }
};

}  // namespace Corvinel::Localization
