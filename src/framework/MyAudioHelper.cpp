// The sound table is read once, on the first request; the first line of a key wins.
#include "framework/MyAudioHelper.h"

#include <optional>

#include "framework/AudioHelper.h"
#include "framework/LoaderHelper.h"
#include "framework/StringExtension.h"

namespace Corvinel::Helpers {

namespace {
// Maps sound keys to asset names and passes play and stop requests to the sound channel. The table
// is filled by play_sounds, which the two keyed calls go through; StopSounds bypasses it. An empty
// optional means not read yet, which differs from a table that was read and found empty.
std::optional<std::map<std::string, std::string>> g_table;
}  // namespace

const std::map<std::string, std::string>& MyAudioHelper::play_sounds() {
    if (!g_table) {
        // Set before loading, so a missing loader or asset leaves an empty table that is not
        // retried until Reset.
        g_table.emplace();
        auto* loader = LoaderHelper::Get();
        auto table = loader ? loader->GetAsset<engine::TextAsset>("sounds.csv") : nullptr;
        if (table)
            for (auto& line : Extensions::StringExtension::Lines(table->text())) {
                std::string key = Extensions::StringExtension::ReadSplitString(line, 1, ',');
                std::string asset = Extensions::StringExtension::ReadSplitString(line, 2, ',');
                if (!key.empty() && !asset.empty()) g_table->try_emplace(key, asset);  // the first line of a key wins
            }
    }
    return *g_table;
}

// References handed out earlier by play_sounds dangle after this.
void MyAudioHelper::Reset() { g_table.reset(); }

void MyAudioHelper::PlaySound(const std::string& key) {
    auto& t = play_sounds();
    auto it = t.find(key);
    if (it == t.end()) return;
    if (auto* channel = AudioHelper::GetSound()) channel->Play(it->second);
}

void MyAudioHelper::StopSound(const std::string& key) {
    auto& t = play_sounds();
    auto it = t.find(key);
    if (it == t.end()) return;
    // The channel is given the asset name, not the key, so keys that share an asset cannot be told
    // apart here.
    if (auto* channel = AudioHelper::GetSound()) channel->StopSound({it->second});
}

void MyAudioHelper::StopSounds() {
    if (auto* channel = AudioHelper::GetSound()) channel->StopSounds();
}

}  // namespace Corvinel::Helpers
