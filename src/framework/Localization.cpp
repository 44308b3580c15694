// Region files found by the broad lookup, language choice from the stored key, the device, then English.
#include "framework/Localization.h"

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/LoaderHelper.h"

namespace Corvinel::Localization {

namespace {
// Chooses a language and serves its texts. LanguageConfig picks an entry of the catalogue, its
// FileName tells LocalizationHelper::Get which JSON file of a region to load, and GetString
// answers from the loaded map. Regions stay in a static cache whose key does not include the
// language, so Clear has to follow a change of language before new texts appear. MultiLanguage
// builds on the same cache to choose among the texts of a row. The variable here overrides the
// device language while it is not empty.
std::string g_device_language;
// Texts and small configuration files: a few levels deep at most.
constexpr engine::JsonLimits kTextLimits{4u << 20, 8, 1u << 18};

// Gives null both when there is no LoaderHelper and when the text is not found, so callers need a
// single test.
std::shared_ptr<engine::TextAsset> FindText(const std::string& name, bool broad) {
    auto* loader = Helpers::LoaderHelper::Get();
    if (!loader) return nullptr;
    return broad ? loader->GetAssetByBroad<engine::TextAsset>(name) : loader->GetAsset<engine::TextAsset>(name);
}

// The engine's name of a locale such as "fr_FR.UTF-8".
std::string LanguageFromLocale(std::string locale) {
    static const std::map<std::string, std::string> kNames = {
        {"en", "English"},   {"zh", "Chinese"},  {"fr", "French"}, {"de", "German"},     {"es", "Spanish"},
        {"it", "Italian"},   {"ja", "Japanese"}, {"ko", "Korean"}, {"pt", "Portuguese"}, {"ru", "Russian"},
        {"hu", "Hungarian"}, {"nl", "Dutch"},    {"pl", "Polish"}, {"tr", "Turkish"},
    };
    // Cuts at the first separator: "fr_FR.UTF-8" gives "fr" and then "French". Without a separator
    // the whole text is the code, and an unknown code such as "C" ends as English.
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    // Must come before the table, which knows only one Chinese: "zh_TW" returns here, while
    // "zh_CN" goes on to "Chinese".
    if (code == "zh" && (locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos))
        return "ChineseTraditional";
    auto it = kNames.find(code);
    return it == kNames.end() ? "English" : it->second;
}
}  // namespace

std::map<std::string, std::shared_ptr<LocalizationHelper>>& LocalizationHelper::_instances() {
    // A static inside the function is built on first use, so the cache is ready even for a call
    // made during static initialisation.
    static std::map<std::string, std::shared_ptr<LocalizationHelper>> cache;
    return cache;
}

engine::Event<>& LocalizationHelper::onClear() {
    static engine::Event<> e;
    return e;
}

std::shared_ptr<LocalizationHelper> LocalizationHelper::Get(const std::string& path) {
    std::string region = path.empty() ? "normal_regions" : path;
    if (auto it = _instances().find(region); it != _instances().end()) return it->second;
    auto helper = std::make_shared<LocalizationHelper>();
    std::string file = LanguageConfig::GetLanguageFile();
    auto asset = file.empty() ? nullptr : FindText(region + "/" + file + ".json", true);
    if (!asset) return helper;  // not cached: the next call looks again
    auto parsed =
        engine::ParseBoundedJson(asset->text(), kTextLimits, "localisation file " + region + "/" + file + ".json");
    // A failed parse becomes a JSON null, so the object test below covers broken text and wrong
    // shape alike.
    nlohmann::ordered_json j = parsed ? std::move(*parsed) : nlohmann::ordered_json();
    if (!j.is_object()) {
        engine::Log::Warning("localisation file {}/{}.json is not a JSON object", region, file);
        return helper;
    }
    // A value that is not a string is kept as an empty text. GetString then finds the key and
    // returns "", without turning to its default.
    for (auto& [k, v] : j.items()) helper->dictionarys[k] = v.is_string() ? v.get<std::string>() : "";
    _instances()[region] = helper;
    return helper;
}

std::string LocalizationHelper::GetString(const std::string& key, const std::string& default_vault) const {
    if (key.empty()) return "";
    if (auto it = dictionarys.find(key); it != dictionarys.end()) return it->second;
    return default_vault.empty() ? key : default_vault;
}

std::string LocalizationHelper::GetCultureInfo() const {
    // Looked up directly because an empty text must count as missing here, whereas GetString would
    // return it as it is.
    auto it = dictionarys.find("CultureInfo");
    return it == dictionarys.end() || it->second.empty() ? "en-US" : it->second;
}

void LocalizationHelper::Clear() {
    // The cache is emptied before the event, so listeners that call Get load the files afresh. A
    // helper somebody still holds stays alive with its old texts.
    _instances().clear();
    onClear().Invoke();
}

std::optional<nlohmann::ordered_json> ReadJsonConfig(const std::string& file_name) {
    auto asset = FindText(file_name, false);
    if (!asset) return std::nullopt;
    return engine::ParseBoundedJson(asset->text(), kTextLimits, "configuration " + file_name);
}

std::optional<LanguageConfig> LanguageConfig::GetLanguageConfig() {
    auto j = ReadJsonConfig("languages.json");
    // The order matters: each test makes the next one valid, from having a value to being an
    // object to containing the key.
    if (!j || !j->is_object() || !j->contains("Configs") || !(*j)["Configs"].is_array()) return std::nullopt;
    LanguageConfig c;
    for (auto& e : (*j)["Configs"]) {
        if (!e.is_object()) continue;
        c.Configs.push_back({e.value("Title", ""), e.value("FileName", ""), e.value("FontName", "")});
    }
    return c;
}

void LanguageConfig::SetDeviceLanguage(std::string name) { g_device_language = std::move(name); }

std::string LanguageConfig::DeviceLanguageName() {
    std::string name = g_device_language;
    if (name.empty()) {
        const char* env = std::getenv("LC_ALL");
        // An empty variable counts as unset, and the order is the usual POSIX one, with LC_ALL
        // above LC_MESSAGES above LANG.
        if (!env || !*env) env = std::getenv("LC_MESSAGES");
        if (!env || !*env) env = std::getenv("LANG");
        name = LanguageFromLocale(env && *env ? env : "en");
    }
    // Applied to the override as well, so "Chinese" never leaves this function.
    return name == "Chinese" ? "ChineseSimplified" : name;
}

std::optional<LanguageItemConfig> LanguageConfig::GetLanguageItemConfig() {
    auto catalogue = GetLanguageConfig();
    if (!catalogue) return std::nullopt;
    // The device language is asked only when nothing is stored. A stored choice that the catalogue
    // lacks therefore falls to English, not to the device language.
    std::string choice =
        engine::PlayerPrefs::HasKey("Language") ? engine::PlayerPrefs::GetString("Language") : DeviceLanguageName();
    for (auto& c : catalogue->Configs)
        if (c.FileName == choice) return c;
    for (auto& c : catalogue->Configs)
        if (c.FileName == "English") return c;
    return std::nullopt;
}

std::string LanguageConfig::GetLanguageFile() {
    auto item = GetLanguageItemConfig();
    // An empty name makes LocalizationHelper::Get skip the file search and return an empty helper.
    return item ? item->FileName : "";
}

void MultiLanguage::Set(const std::string& language, const std::string& text) {
    // Only a new language is added to the order, so setting one again replaces its text and keeps
    // its place.
    if (!multi_languages.count(language)) order.push_back(language);
    multi_languages[language] = text;
}

std::optional<std::string> MultiLanguage::multi_language() const {
    // Rows are keyed by the name that the region file gives under "language", not by the
    // catalogue's FileName.
    std::string language = LocalizationHelper::Get("normal_regions")->GetString("language", "");
    if (language == "language") language.clear();  // the key itself comes back when the file lacks it
    if (auto it = multi_languages.find(language); it != multi_languages.end()) return it->second;
    if (auto it = multi_languages.find("英语"); it != multi_languages.end()) return it->second;
    if (order.empty()) return std::nullopt;
    // Relies on rows being filled through Set, which keeps the order and the map in step; a name
    // present only in the order would make at() throw.
    return multi_languages.at(order.front());
}

std::optional<ServerConfig> ServerConfig::Get(const std::string& file_name) {
    auto j = ReadJsonConfig(file_name);
    if (!j || !j->is_object()) return std::nullopt;
    ServerConfig c;
    // A field that is absent or not a string stays empty, and the configuration is still returned.
    if (j->contains("DownloadServerPath") && (*j)["DownloadServerPath"].is_string())
        c.DownloadServerPath = (*j)["DownloadServerPath"].get<std::string>();
    if (j->contains("StorageServerPath") && (*j)["StorageServerPath"].is_string())
        c.StorageServerPath = (*j)["StorageServerPath"].get<std::string>();
    return c;
}

}  // namespace Corvinel::Localization
