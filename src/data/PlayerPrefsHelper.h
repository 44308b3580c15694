// Encoded access to the key-value store: values kept as Base64 of their UTF-8 bytes, each key
// read and written under its own lock.
#pragma once
#include <string>

namespace Corvinel::Helpers {

class PlayerPrefsHelper {
public:
    // The decoded value; empty when the key is missing, empty, or not valid Base64. Broken UTF-8
    // bytes come back as replacement characters.
    static std::string GetString(const std::string& key);
    // Stores the Base64 of the value's bytes; an empty value is stored as an empty text.
    static void SetString(const std::string& key, const std::string& vaule);
};

}  // namespace Corvinel::Helpers
