// Reads the string table and fills the numbered places.
#include "framework/Text.h"

#include "framework/LocalizationHelper.h"

namespace Corvinel::Localization {

// Fills the marks in argument order; the search resumes behind each inserted text, so an argument
// that contains its own mark, such as "{0}" for args[0], is not replaced again without end.
std::string Text(const std::string& key, const std::vector<std::string>& args) {
    std::string text = LocalizationHelper::Get("normal_regions")->GetString(key);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
            text.replace(at, mark.size(), args[i]);
    }
    return text;
}

}  // namespace Corvinel::Localization
