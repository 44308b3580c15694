// Where the game keeps the player's data and finds its shipped data, and the process-wide set-up that
// points the store, the device facts and the asset loader at them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace cardeloom {

class DataFolders {
public:
    // --data-dir, else the folder the platform names (SDL: $XDG_DATA_HOME/cardeloom on the desktop, internal
    // storage on a phone), else $XDG_DATA_HOME/cardeloom, else ~/.local/share/cardeloom.
    static std::filesystem::path PlayerData(const std::optional<std::string>& flag);
    // $CARDELOOM_DATA, else <executable dir>/../data, else the build's data folder.
    static std::filesystem::path ShippedData(const std::string& argv0);
    // Opens the store in player_dir, points the loader at shipped_dir, seeds the random source and
    // registers every prefab component. Empty when done, else why the player folder cannot be used (also
    // logged): it cannot be made, or it is not a folder.
    static std::string Prepare(const std::filesystem::path& player_dir, const std::filesystem::path& shipped_dir,
                               std::optional<uint64_t> seed);
};

}  // namespace cardeloom
