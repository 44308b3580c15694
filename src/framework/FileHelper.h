// Small file utilities of the loader: saving downloads, reading texts, and comparing package and asset paths.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Corvinel::Helpers {

class FileHelper {
public:
    // Creates the folder, replaces the file; failures are logged, never thrown. True when written.
    static bool SaveBytes(const std::string& file_name, std::string_view bytes);
    static bool SaveText(const std::string& file_name, std::string_view content) {
        return SaveBytes(file_name, content);
    }
    static bool SaveText(const std::string& path, const std::string& file_name, std::string_view content);
    static std::vector<std::string> GetFiles(const std::string& path);
    // The path with only its extension removed; the folder part stays.
    static std::string GetFileNameWithoutExtension(const std::string& path);
    static bool Exists(const std::string& file_name);
    static std::string ReadText(const std::string& file_name);
    // Equal texts, or the same last part (ignoring case) where one path is the other or ends in "/" + the other.
    static bool IsSameFile(std::string_view path1, std::string_view path2);
};

// Forgets cached downloads of a package so the next fetch is fresh.
class AssetBundleCacheHelper {
public:
    static void CacheBundle(const std::string& assetbundle);
};

}  // namespace Corvinel::Helpers
