// The language catalogue "languages.json" and the player's choice of language.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Corvinel::Localization {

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

}  // namespace Corvinel::Localization
