// The one way game code reads a localised text. The package builder finds every Text and TextKey call with a
// quoted key in src/ and fails when a language lacks that key, so a key is written once, where it is used.
#pragma once

#include <string>
#include <vector>

namespace Corvinel::Localization {

// The text of key in the string table "normal_regions" of the player's language, with "{0}", "{1}", ...
// replaced by args; the key itself when the table lacks it.
std::string Text(const std::string& key, const std::vector<std::string>& args = {});

// Marks a key that is chosen at run time and read later with Text(key), so the package builder checks it too.
constexpr const char* TextKey(const char* key) { return key; }

}  // namespace Corvinel::Localization
