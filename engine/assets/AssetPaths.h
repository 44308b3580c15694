// Where packages come from: the read-only shipped data folder and the writable persistent folder.
#pragma once
#include <string>

namespace engine {

class AssetPaths {
public:
    // The player's writable folder (downloaded packages, saved hashes).
    static const std::string& persistentDataPath() { return persistent_; }
    // The folder that ships with the program (packages, built-in resources).
    static void SetStreamingAssetsPath(std::string p) { streaming_ = std::move(p); }
    static void SetPersistentDataPath(std::string p) { persistent_ = std::move(p); }
    // A file of the shipped folder; an empty folder is the root of a phone package's assets.
    static std::string Shipped(const std::string& file) { return streaming_.empty() ? file : streaming_ + "/" + file; }

private:
    static inline std::string streaming_ = "data";
    static inline std::string persistent_ = "data/persistent";
};

}  // namespace engine
