// Configuration rows that carry a name in several languages.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Corvinel::Localization {

// Base of configuration rows carrying a name in several languages.
class MultiLanguage {
public:
    std::map<std::string, std::string> multi_languages;  // language name -> text
    std::vector<std::string> order;                      // language names in the row's order
    void Set(const std::string& language, const std::string& text);
    // The text in the current language, else in "英语", else the row's first; none for an empty row.
    std::optional<std::string> multi_language() const;
};

}  // namespace Corvinel::Localization
