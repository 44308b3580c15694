// A row's text in the language of the chosen localisation file, else its Chinese-named English, else its first.
#include "framework/MultiLanguage.h"

#include "framework/LocalizationHelper.h"

namespace Corvinel::Localization {

void MultiLanguage::Set(const std::string& language, const std::string& text) {
    if (!multi_languages.count(language)) order.push_back(language);
    multi_languages[language] = text;
}

std::optional<std::string> MultiLanguage::multi_language() const {
    std::string language = LocalizationHelper::Get("normal_regions")->GetString("language", "");
    if (language == "language") language.clear();  // the key itself comes back when the file lacks it
    if (auto it = multi_languages.find(language); it != multi_languages.end()) return it->second;
    if (auto it = multi_languages.find("英语"); it != multi_languages.end()) return it->second;
    if (order.empty()) return std::nullopt;
    return multi_languages.at(order.front());
}

}  // namespace Corvinel::Localization
