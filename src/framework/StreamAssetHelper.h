// The lists of files that ship with the program: "builds_files_both" (shipped, may be updated from the server)
// and "builds_local" (shipped only, never downloaded), read once from the built-in resources.
#pragma once
#include <string>
#include <vector>

#include "framework/SingletonBehaviour.h"

namespace Corvinel::Helpers {

class StreamAssetHelper : public SingletonClass<StreamAssetHelper> {
public:
    StreamAssetHelper();
    bool IsAtLocal(const std::string& file_name) const;
    bool IsAtBoth(const std::string& file_name) const;
    bool IsAtStreamAsset(const std::string& file_name) const { return IsAtBoth(file_name) || IsAtLocal(file_name); }
    // Backslashes become slashes, then double slashes single ones.
    static std::string Normalize(std::string path);
    // Reads the lists again (after the resources changed, in tests).
    static void Reset() { _instance.reset(); }

    std::vector<std::string> builds_files_both, builds_local;

private:
    static std::vector<std::string> ReadList(const std::string& resource);
    static bool Listed(const std::vector<std::string>& list, const std::string& file_name);
};

}  // namespace Corvinel::Helpers
