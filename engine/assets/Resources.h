// Built-in resources: small text assets that ship inside the program's data folder ("builds_files_both",
// "builds_local"), looked up by their path without extension.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Assets.h"

namespace engine {

class Resources {
public:
    // The folder that holds the built-in resources (DATA/Resources); set at start-up.
    static void SetRoot(std::string dir);
    // Adds or replaces a resource in memory (tests, generated lists).
    static void Add(const std::string& path_without_extension, std::string bytes);
    static void Clear();
    // The resource "config/a" is the file ROOT/config/a.* or the in-memory entry "config/a"; none when absent.
    static std::shared_ptr<TextAsset> LoadText(const std::string& path_without_extension);
    static bool Exists(const std::string& path_without_extension);

private:
    static std::optional<std::string> Bytes(const std::string& path);
};

}  // namespace engine
