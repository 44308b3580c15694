// The player record: stored size of a typical mid-game record, and the cost of one flush, of
// reading it back, and of a flush with a durable commit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "data/GameData.h"
#include "data/PlayerPrefsHelper.h"
#include "engine/store/PlayerPrefs.h"

using cardeloom::GameData;

namespace {

// A player some weeks in: three statistics rows, a few themes and a saved board with undo steps.
GameData TypicalRecord() {
    GameData d = GameData::Fresh();
    d.statistics_datas = {{0, 12, 9, 4200, 143, 96, 1800, 9},
                          {1, 240, 131, 6150, 98, 88, 26000, 131},
                          {3, 35, 12, 5300, 180, 120, 2900, 12}};
    d.play_backgrounds = {"play_background_1", "play_background_2", "play_background_5"};
    d.poker_backgrounds = {"poker_background_1", "poker_background_3"};
    d.poker_fronts = {{"poker_front_1", true, {}}, {"poker_front_2", false, {1, 5, 9, 14, 27, 33, 40, 52}}};
    d.select_play_background = "play_background_2";
    d.select_poker_background = "poker_background_3";
    d.select_poker_front = "poker_front_1";
    d.poker_animations = d.poker_animations_unlock = {"poker_animation_1", "poker_animation_2"};
    d.booster_configs = {{"booster_coins", 3450}, {"booster_magic", 4}};
    d.daily_challenges = {"2024-3-1", "2024-3-2", "2024-3-4", "2024-3-5"};
    d.daily_mission_datas = {{"mission_win", 3, 1, 1}, {"mission_collect", 20, 12, 8}, {"mission_time", 600, 300, 0}};
    d.player_id = "0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0";
    d.play_number = 287;
    d.player_level = 23;
    // A board in play: 52 cards in their piles and some 60 undo entries.
    std::string board = "{\"three_hand_mode\":false,\"normal_stacks\":[";
    for (int c = 0; c < 7; ++c) {
        board += c ? ",[" : "[";
        for (int k = 0; k <= c; ++k) board += (k ? "," : "") + std::to_string(k < c ? -(c * 7 + k + 1) : c * 7 + k + 1);
        board += "]";
    }
    board += "],\"steps\":[";
    for (int s = 0; s < 60; ++s)
        board += (s ? "," : "") + std::string("{\"type\":1,\"from\":") + std::to_string(s % 7) +
                 ",\"to\":" + std::to_string((s + 3) % 7) + ",\"count\":1,\"score\":5}";
    d.string_play_data = board + "]}";
    return d;
}

void BM_FlushToMemoryStore(benchmark::State& state) {
    engine::PlayerPrefs::OpenInMemory();
    const GameData d = TypicalRecord();
    for (auto _ : state) d.FlushData();
    const std::string stored = engine::PlayerPrefs::GetString(GameData::kStoreKey);
    state.counters["json_bytes"] = static_cast<double>(d.ToJson().size());
    state.counters["stored_bytes"] = static_cast<double>(stored.size());
    engine::PlayerPrefs::Close();
}
BENCHMARK(BM_FlushToMemoryStore);

void BM_LoadFromStore(benchmark::State& state) {
    engine::PlayerPrefs::OpenInMemory();
    TypicalRecord().FlushData();
    for (auto _ : state) {
        auto d = GameData::LoadString(Corvinel::Helpers::PlayerPrefsHelper::GetString(GameData::kStoreKey));
        benchmark::DoNotOptimize(d);
    }
    engine::PlayerPrefs::Close();
}
BENCHMARK(BM_LoadFromStore);

// What going to the background costs: flush plus a synced commit to the database file.
void BM_FlushAndCommitToDisk(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("cardeloom-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    engine::PlayerPrefs::Open(dir);
    GameData::Unload();
    GameData& d = GameData::Get();
    d = TypicalRecord();
    for (auto _ : state) {
        ++d.play_number;  // a real change each time, so every commit writes
        GameData::FlushAndCommit();
    }
    engine::PlayerPrefs::Close();
    GameData::Unload();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FlushAndCommitToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
