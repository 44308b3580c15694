// Runs both generators once per test program into temporary folders shared by the art and sound tests.
#pragma once

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace art_test {

// Two complete runs, so a test can compare them byte for byte.
inline const std::filesystem::path& RunDir(int run) {
    static const std::array<std::filesystem::path, 2> dirs = [] {
        const auto base = std::filesystem::temp_directory_path() /
                          ("cardeloom_generated_" + std::to_string(::getpid()));
        std::filesystem::remove_all(base);
        std::filesystem::path out[2] = {base / "a", base / "b"};
        for (const auto& dir : out) {
            const std::string cmd = std::string(ARTGEN_PATH) + " '" + dir.string() + "' > /dev/null && " +
                                    SOUNDGEN_PATH + " '" + dir.string() + "' > /dev/null";
            if (std::system(cmd.c_str()) != 0) std::filesystem::remove_all(dir);
        }
        // The folders are removed when the test program ends.
        static struct Cleanup {
            std::filesystem::path path;
            ~Cleanup() { std::filesystem::remove_all(path); }
        } cleanup{base};
        return std::array<std::filesystem::path, 2>{out[0], out[1]};
    }();
    return dirs[static_cast<size_t>(run)];
}

inline const std::filesystem::path& Out() { return RunDir(0); }

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace art_test
