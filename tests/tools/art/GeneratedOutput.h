// Runs both generators into temporary folders, at most twice per test program, for the art and sound tests.
#pragma once

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace art_test {

inline std::filesystem::path Generate(const std::string& name) {
    static const struct Base {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("cardeloom_generated_" + std::to_string(::getpid()));
        ~Base() { std::filesystem::remove_all(path); }
    } base;
    const auto dir = base.path / name;
    std::filesystem::remove_all(dir);
    const std::string cmd = std::string(ARTGEN_PATH) + " '" + dir.string() + "' > /dev/null && " + SOUNDGEN_PATH +
                            " '" + dir.string() + "' > /dev/null";
    // A failed run leaves no folder, which the tests report as such.
    if (std::system(cmd.c_str()) != 0) std::filesystem::remove_all(dir);
    return dir;
}

// The first run serves every check; a second, independent run exists only for the byte comparison.
inline const std::filesystem::path& Out() {
    static const auto dir = Generate("a");
    return dir;
}
inline const std::filesystem::path& SecondRun() {
    static const auto dir = Generate("b");
    return dir;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace art_test
