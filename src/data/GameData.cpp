// Loading, flushing and replacing the live player record.
#include "data/GameData.h"

#include <memory>

#include "data/GameDataJson.h"
#include "data/PlayerPrefsHelper.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/MySystemHelper.h"

namespace cardeloom {

using Corvinel::Helpers::MySystemHelper;
using Corvinel::Helpers::PlayerPrefsHelper;

namespace {

// The live record is created once and never destroyed, so references to it stay valid through
// a reload or a replacement.
struct Live {
    // The live record is read from the store on the first Get and written back by FlushData;
    // LoadGameData puts another record in its place, and Unload makes the next Get read again. A
    // flush only hands the text to the store, while FlushAndCommit also saves the store.
    GameData record;
    bool loaded = false;
};

Live& LiveRecord() {
    static Live* live = new Live();
    return *live;
}

}  // namespace

// The mutex is not recursive, so code holding it must not call Get or LoadGameData.
std::mutex& GameData::TypeLock() {
    static std::mutex lock;
    return lock;
}

GameData GameData::Fresh() {
    // Members not set here keep their zero values and empty lists.
    GameData d;
    d.time_mode_setting = true;
    d.score_mode_setting = true;
    d.auto_hint_setting = true;
    d.right_hand_mode_setting = true;
    d.level_easy = true;
    d.fast_mode_setting = false;
    d.three_hand_mode_setting = false;
    d.play_daily_row = 1;
    d.play_install_ticks = MySystemHelper::NowTicks();
    return d;
}

GameData GameData::LoadString(const std::string& content) {
    if (content.empty()) return Fresh();
    if (auto parsed = ReadGameDataJson(content)) return std::move(parsed->record);
    engine::Log::Error("GameData: the stored record is not a JSON object; starting a fresh record");
    return Fresh();
}

GameData& GameData::Get() {
    std::lock_guard lock(TypeLock());
    Live& live = LiveRecord();
    if (live.loaded) return live.record;
    // The raw text is fetched beside the decoded one so that a value which fails to decode can
    // still be kept aside exactly as stored.
    const std::string stored = engine::PlayerPrefs::GetString(kStoreKey);
    const std::string content = PlayerPrefsHelper::GetString(kStoreKey);
    std::optional<GameDataRead> parsed;
    if (!content.empty()) parsed = ReadGameDataJson(content);
    // The next flush overwrites the stored value, so a value that was not read exactly as meant is kept
    // aside first: it is the player's progress and may be mendable by hand.
    if (parsed) {
        if (parsed->damaged > 0) {
            const std::string key = engine::PlayerPrefs::KeepAside(kUnreadableKey, stored);
            engine::Log::Error(
                "GameData: {} stored values could not be read as meant; the stored record is kept "
                "under \"{}\"",
                parsed->damaged, key);
        }
        live.record = std::move(parsed->record);
    } else {
        // Nothing stored at all is an ordinary first start and logs no error.
        if (!stored.empty()) {
            const std::string key = engine::PlayerPrefs::KeepAside(kUnreadableKey, stored);
            engine::Log::Error(
                "GameData: the stored record cannot be read ({} characters); it is kept under "
                "\"{}\" and a fresh record starts",
                stored.size(), key);
        }
        live.record = Fresh();
    }
    live.loaded = true;
    return live.record;
}

void GameData::LoadGameData(const GameData& server_data) {
    {
        std::lock_guard lock(TypeLock());
        Live& live = LiveRecord();
        // The caller may pass the live record itself, in which case there is nothing to copy.
        if (&server_data != &live.record) live.record = server_data;
        // Set even if the store was never read, so that a later Get does not load the old record
        // over this one.
        live.loaded = true;
    }
    LiveRecord().record.FlushData();
}

void GameData::FlushData() const { PlayerPrefsHelper::SetString(kStoreKey, ToJson()); }

bool GameData::FlushAndCommit() {
    // Get loads the record if that has not happened yet, so an early commit does not write an
    // empty one.
    Get().FlushData();
    const bool saved = engine::PlayerPrefs::Save();
    if (!saved) engine::Log::Error("GameData: the record could not be committed to the store");
    return saved;
}

void GameData::Unload() {
    std::lock_guard lock(TypeLock());
    // The object stays in place, but the next Get overwrites its contents, and changes not flushed
    // by then are lost.
    LiveRecord().loaded = false;
}

std::string GameData::GetPlayerId() {
    // The new identifier lives only in the record until the next flush.
    if (player_id.empty()) player_id = engine::NewGuid();
    return player_id;
}

}  // namespace cardeloom
