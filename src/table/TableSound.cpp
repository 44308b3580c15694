// Sound keys of the table, forwarded to the player that the game wires in and kept for tests.
#include "table/TableSound.h"

#include "framework/MyAudioHelper.h"

namespace cardeloom {

namespace {
struct State {
    std::function<void(const std::string&)> play, stop;
    std::vector<std::string> played;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void TableSound::PlaySound(const std::string& key) {
    auto& s = S();
    // A long session plays thousands of sounds; keep only the recent ones.
    if (s.played.size() > 4096) s.played.erase(s.played.begin(), s.played.begin() + 2048);
    s.played.push_back(key);
    if (s.play) s.play(key);
    else Corvinel::Helpers::MyAudioHelper::PlaySound(key);
}

void TableSound::StopSound(const std::string& key) {
    if (S().stop) S().stop(key);
    else Corvinel::Helpers::MyAudioHelper::StopSound(key);
}

void TableSound::SetPlayer(std::function<void(const std::string&)> play, std::function<void(const std::string&)> stop) {
    S().play = std::move(play);
    S().stop = std::move(stop);
}

const std::vector<std::string>& TableSound::Played() { return S().played; }
void TableSound::ClearPlayed() { S().played.clear(); }

}  // namespace cardeloom
