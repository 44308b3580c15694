// Region files found by the broad lookup in the chosen language, and bounded reads of configuration files.
#include "framework/LocalizationHelper.h"

#include "engine/assets/Assets.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "framework/LanguageConfig.h"
#include "framework/LoaderHelper.h"

namespace Corvinel::Localization {

namespace {
// Texts and small configuration files: a few levels deep at most.
constexpr engine::JsonLimits kTextLimits{4u << 20, 8, 1u << 18};

// Without a LoaderHelper instance the result is null, which callers treat the same as a missing
// file.
std::shared_ptr<engine::TextAsset> FindText(const std::string& name, bool broad) {
    auto* loader = Helpers::LoaderHelper::Get();
    if (!loader) return nullptr;
    return broad ? loader->GetAssetByBroad<engine::TextAsset>(name) : loader->GetAsset<engine::TextAsset>(name);
}

}  // namespace

std::map<std::string, std::shared_ptr<LocalizationHelper>>& LocalizationHelper::_instances() {
    // A local static is built on first use, so the cache is ready even for calls made during
    // static initialisation.
    static std::map<std::string, std::shared_ptr<LocalizationHelper>> cache;
    return cache;
}

engine::Event<>& LocalizationHelper::onClear() {
    static engine::Event<> e;
    return e;
}

std::shared_ptr<LocalizationHelper> LocalizationHelper::Get(const std::string& path) {
    std::string region = path.empty() ? "normal_regions" : path;
    // The key is the region alone, without the language. After a change of language the old texts
    // keep coming until Clear is called.
    if (auto it = _instances().find(region); it != _instances().end()) return it->second;
    auto helper = std::make_shared<LocalizationHelper>();
    std::string file = LanguageConfig::GetLanguageFile();
    // The broad lookup lets a region sit below any folder: "normal_regions/French.json" also
    // matches an asset whose name ends in "/normal_regions/French.json".
    auto asset = file.empty() ? nullptr : FindText(region + "/" + file + ".json", true);
    if (!asset) return helper;  // not cached: the next call looks again
    auto parsed =
        engine::ParseBoundedJson(asset->text(), kTextLimits, "localisation file " + region + "/" + file + ".json");
    // A failed parse becomes a null value, so the object test below handles it together with JSON
    // of the wrong shape; neither result is cached.
    nlohmann::ordered_json j = parsed ? std::move(*parsed) : nlohmann::ordered_json();
    if (!j.is_object()) {
        engine::Log::Warning("localisation file {}/{}.json is not a JSON object", region, file);
        return helper;
    }
    // A value that is not a string is kept as "". Its key therefore counts as present, and
    // GetString returns "" instead of the default.
    for (auto& [k, v] : j.items()) helper->dictionarys[k] = v.is_string() ? v.get<std::string>() : "";
    _instances()[region] = helper;
    return helper;
}

std::string LocalizationHelper::GetString(const std::string& key, const std::string& default_vault) const {
    if (key.empty()) return "";
    // A key that is present wins even when its text is empty; the fallbacks are for absent keys
    // only.
    if (auto it = dictionarys.find(key); it != dictionarys.end()) return it->second;
    return default_vault.empty() ? key : default_vault;
}

std::string LocalizationHelper::GetCultureInfo() const {
    // Unlike GetString, an empty text counts as missing here, so the result is never empty.
    auto it = dictionarys.find("CultureInfo");
    return it == dictionarys.end() || it->second.empty() ? "en-US" : it->second;
}

void LocalizationHelper::Clear() {
    // The cache is emptied before the event, so a handler that calls Get reads the files again.
    // Helpers that callers still hold stay alive with their old texts.
    _instances().clear();
    onClear().Invoke();
}

std::optional<nlohmann::ordered_json> ReadJsonConfig(const std::string& file_name) {
    // Configuration files are looked up by exact name, so a file of the same name inside some
    // folder of a package is not taken for it.
    auto asset = FindText(file_name, false);
    if (!asset) return std::nullopt;
    return engine::ParseBoundedJson(asset->text(), kTextLimits, "configuration " + file_name);
}

std::optional<ServerConfig> ServerConfig::Get(const std::string& file_name) {
    auto j = ReadJsonConfig(file_name);
    if (!j || !j->is_object()) return std::nullopt;
    // A missing or non-string address leaves its field empty, meaning none. An object with neither
    // key still gives a config; only an unreadable file or a non-object gives nullopt.
    ServerConfig c;
    if (j->contains("DownloadServerPath") && (*j)["DownloadServerPath"].is_string())
        c.DownloadServerPath = (*j)["DownloadServerPath"].get<std::string>();
    if (j->contains("StorageServerPath") && (*j)["StorageServerPath"].is_string())
        c.StorageServerPath = (*j)["StorageServerPath"].get<std::string>();
    return c;
}

}  // namespace Corvinel::Localization
