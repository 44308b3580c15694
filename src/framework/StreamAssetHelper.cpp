// Reading the shipped-file lists and matching paths against them.
#include "framework/StreamAssetHelper.h"

#include "engine/assets/Resources.h"
#include "framework/FileHelper.h"
#include "framework/PlatformHelper.h"
#include "framework/StringExtension.h"

namespace Corvinel::Helpers {

using Extensions::StringExtension;

// Loads two lists of shipped paths on construction and tells whether a file stands on one of them.
// Listed lines and queried names pass through the same Normalize, so slash style does not decide a
// match, and FileHelper::IsSameFile makes the comparison. The queries only read the lists.
StreamAssetHelper::StreamAssetHelper()
    : builds_files_both(ReadList("builds_files_both")), builds_local(ReadList("builds_local")) {}

std::vector<std::string> StreamAssetHelper::ReadList(const std::string& resource) {
    std::vector<std::string> out;
    auto text = engine::Resources::LoadText(resource);
    // A resource that cannot be loaded gives an empty list, so lookups in it simply find nothing.
    if (!text) return out;
    for (auto& line : StringExtension::Lines(text->text())) {
        std::string t = StringExtension::Trim(line);
        if (!t.empty()) out.push_back(Normalize(t));
    }
    return out;
}

std::string StreamAssetHelper::Normalize(std::string path) {
    for (auto& c : path)
        if (c == '\\') c = '/';
    // Searching anew after each erase shrinks longer runs too: "a///b" becomes "a//b", then "a/b".
    for (size_t at; (at = path.find("//")) != std::string::npos;) path.erase(at, 1);
    return path;
}

bool StreamAssetHelper::Listed(const std::vector<std::string>& list, const std::string& file_name) {
    std::string name = Normalize(file_name);
    for (auto& line : list)
        if (FileHelper::IsSameFile(line, name)) return true;
    return false;
}

bool StreamAssetHelper::IsAtLocal(const std::string& file_name) const { return Listed(builds_local, file_name); }

bool StreamAssetHelper::IsAtBoth(const std::string& file_name) const {
    // The manifest counts as listed even when builds_files_both does not name it.
    std::string manifest = Platform::PlatformHelper::GetBundleRootPath() + ".assetbundle";
    if (FileHelper::IsSameFile(Normalize(file_name), manifest)) return true;
    return Listed(builds_files_both, file_name);
}

}  // namespace Corvinel::Helpers
