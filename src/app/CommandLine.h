// The program's command-line flags.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cardeloom {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool robot = false;
    bool draw_three = false;
    bool promotions = true;  // house promotions in place of advertisements
    std::optional<std::string> data_dir;
    std::optional<uint64_t> seed;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<std::string> screenshot;
    std::optional<std::string> script;
    std::optional<int> games;
    std::optional<std::pair<int, int>> size;    // window or headless screen, pixels
    std::optional<std::string> content_server;  // overrides "server_config.json"
    std::optional<std::string> storage_server;
    std::string error;  // set when the flags could not be read

    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace cardeloom
