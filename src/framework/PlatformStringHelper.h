// The platform's string table of advertising identifiers ("string_googleplay.csv").
#pragma once
#include <map>
#include <string>

namespace Corvinel::Platform {

class PlatformStringHelper {
public:
    // The value of key, "" when absent. The table is read once per process.
    static std::string GetString(const std::string& string_key);
    static void Reset();

private:
    static std::map<std::string, std::string>& Table();
};

}  // namespace Corvinel::Platform
