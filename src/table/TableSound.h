// The one place the card table plays and stops its sounds by key, so the piles never talk to the audio
// layer directly and tests can read which keys were played.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cardeloom {

class TableSound {
public:
    static void PlaySound(const std::string& key);
    static void StopSound(const std::string& key);
    // Where the keys go instead of the game's audio helper (tools and tests).
    static void SetPlayer(std::function<void(const std::string&)> play, std::function<void(const std::string&)> stop);
    // Keys played since the last ClearPlayed, oldest first.
    static const std::vector<std::string>& Played();
    static void ClearPlayed();
};

}  // namespace cardeloom
