// Localised texts per region and language, the language catalogue "languages.json", per-language rows of
// configuration tables, and the JSON configuration readers ("server_config.json").
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

struct LanguageItemConfig {
    std::string Title;     // the language's own name, as the language list shows it
    std::string FileName;  // its localisation file and the stored choice
    std::string FontName;  // the font it needs
};

class LanguageConfig {
public:
    std::vector<LanguageItemConfig> Configs;

    // Reads "languages.json" each time; none when it is missing or malformed.
    static std::optional<LanguageConfig> GetLanguageConfig();
    // The entry of the stored choice (key "Language"), else of the device language, else "English".
    static std::optional<LanguageItemConfig> GetLanguageItemConfig();
    static std::string GetLanguageFile();
    // The device language's name (English, French, Japanese, ...); the plain Chinese value is ChineseSimplified.
    static std::string DeviceLanguageName();
    // Tests and platforms override the device language ("Chinese", "French", ...); empty restores the default.
    static void SetDeviceLanguage(std::string name);
};

// Base of configuration rows carrying a name in several languages.
class MultiLanguage {
public:
    std::map<std::string, std::string> multi_languages;  // language name -> text
    std::vector<std::string> order;                      // language names in the row's order
    void Set(const std::string& language, const std::string& text);
    // The text in the current language, else in "英语", else the row's first; none for an empty row.
    std::optional<std::string> multi_language() const;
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
