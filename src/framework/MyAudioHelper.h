// The game's sound keys: "sounds.csv" maps each key to its audio asset, played on the sound channel.
#pragma once
#include <map>
#include <string>

namespace Corvinel::Helpers {

class MyAudioHelper {
public:
    static void PlaySound(const std::string& key);
    static void StopSound(const std::string& key);
    static void StopSounds();
    // Key -> asset name, read once on the first request.
    static const std::map<std::string, std::string>& play_sounds();
    static void Reset();  // reads the table again on the next request (tests, a new config package)
};

}  // namespace Corvinel::Helpers
