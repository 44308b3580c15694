// Language choice from the stored key, the device, then English.
#include "framework/LanguageConfig.h"

#include <cstdlib>
#include <map>

#include "engine/store/PlayerPrefs.h"
#include "framework/LocalizationHelper.h"

namespace Corvinel::Localization {

namespace {
std::string g_device_language;

// The engine's name of a locale such as "fr_FR.UTF-8".
std::string LanguageFromLocale(std::string locale) {
    static const std::map<std::string, std::string> kNames = {
        {"en", "English"},   {"zh", "Chinese"},  {"fr", "French"}, {"de", "German"},     {"es", "Spanish"},
        {"it", "Italian"},   {"ja", "Japanese"}, {"ko", "Korean"}, {"pt", "Portuguese"}, {"ru", "Russian"},
        {"hu", "Hungarian"}, {"nl", "Dutch"},    {"pl", "Polish"}, {"tr", "Turkish"},
    };
    // "fr_FR.UTF-8" is cut at "_" to "fr". A locale without a separator, such as "C", stays whole,
    // is not in the table and ends as English.
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    // The region is looked for in the whole locale because the code has already lost it:
    // "zh_TW.UTF-8" gives ChineseTraditional, while "zh_CN.UTF-8" goes on to "Chinese".
    if (code == "zh" && (locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos))
        return "ChineseTraditional";
    auto it = kNames.find(code);
    return it == kNames.end() ? "English" : it->second;
}
}  // namespace

std::optional<LanguageConfig> LanguageConfig::GetLanguageConfig() {
    auto j = ReadJsonConfig("languages.json");
    if (!j || !j->is_object() || !j->contains("Configs") || !(*j)["Configs"].is_array()) return std::nullopt;
    LanguageConfig c;
    for (auto& e : (*j)["Configs"]) {
        // An entry that is not an object is skipped without rejecting the catalogue; a key missing
        // from an entry reads as "".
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
        // A variable that is set but empty counts as unset, so the search moves on from LC_ALL to
        // LC_MESSAGES to LANG, and finally to "en".
        if (!env || !*env) env = std::getenv("LC_MESSAGES");
        if (!env || !*env) env = std::getenv("LANG");
        name = LanguageFromLocale(env && *env ? env : "en");
    }
    // Applied to the override as well as to the locale, so "Chinese" from either one becomes
    // ChineseSimplified.
    return name == "Chinese" ? "ChineseSimplified" : name;
}

std::optional<LanguageItemConfig> LanguageConfig::GetLanguageItemConfig() {
    auto catalogue = GetLanguageConfig();
    if (!catalogue) return std::nullopt;
    // The device language counts only while no choice is stored. A stored name that the catalogue
    // lacks goes straight to the English entry, not to the device language.
    std::string choice =
        engine::PlayerPrefs::HasKey("Language") ? engine::PlayerPrefs::GetString("Language") : DeviceLanguageName();
    for (auto& c : catalogue->Configs)
        if (c.FileName == choice) return c;
    for (auto& c : catalogue->Configs)
        if (c.FileName == "English") return c;
    return std::nullopt;
}

// Empty when the catalogue cannot be read or has neither the choice nor English;
// LocalizationHelper::Get then looks for no file.
std::string LanguageConfig::GetLanguageFile() {
    auto item = GetLanguageItemConfig();
    return item ? item->FileName : "";
}

}  // namespace Corvinel::Localization
