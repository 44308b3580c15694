// The player record: fresh values, the stored form and its lenient reader, unreadable stored
// values, resets, the player and install identifiers, and durability through a commit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "data/AnalyticsHelper.h"
#include "data/GameData.h"
#include "data/PlayerPrefsHelper.h"
#include "data/RecordSamples.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TextCodec.h"
#include "framework/MySystemHelper.h"

using cardeloom::GameData;
using Corvinel::Helpers::AnalyticsHelper;
using Corvinel::Helpers::MySystemHelper;
using Corvinel::Helpers::PlayerPrefsHelper;
namespace fs = std::filesystem;

namespace {

// Fixed local time behind the expected install ticks. A tick is 100 nanoseconds counted from the
// start of year 1, so this moment is 63,845,222,829 seconds, or 638452228290000000 ticks, the
// number spelled out in the stored-form test. Change one and the other must follow.
const engine::DateTime kDeviceNow(2024, 3, 5, 8, 7, 9, 0, engine::DateTimeKind::Local);

// The record, the store and the clock hooks are process-wide, so each test gets an empty in-memory
// store and no loaded record, and hands the globals back afterwards.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::OpenInMemory();
        // Drops a record left in memory by an earlier test; otherwise Get would return it without
        // looking at the new store.
        GameData::Unload();
        // With constant time sources, two fresh records made in one test have the same
        // play_install_ticks, which the comparisons with GameData::Fresh() rely on. The hooks must
        // be in place before the first Get, which reads the clock.
        MySystemHelper::SetDeviceClock([] { return kDeviceNow; });
        MySystemHelper::SetRealtimeSource([] { return 0.0; });
        MySystemHelper::SetTextAssetSource(nullptr);
        MySystemHelper::Reset();
    }
    void TearDown() override {
        GameData::Unload();
        engine::PlayerPrefs::Close();
        MySystemHelper::SetDeviceClock(nullptr);
        MySystemHelper::SetRealtimeSource(nullptr);
        MySystemHelper::Reset();
        engine::Log::SetCapture(false);
    }
    // Store and Stored go straight to the engine's store and skip the Base64 step of
    // PlayerPrefsHelper, so tests can plant broken text and see exactly what was written.
    static void Store(const std::string& raw) { engine::PlayerPrefs::SetString(GameData::kStoreKey, raw); }
    static std::string Stored() { return engine::PlayerPrefs::GetString(GameData::kStoreKey); }
};

// The 36-character hyphenated lower-case form with the version 4 and variant digits.
bool IsGuidForm(const std::string& g) {
    // The length check comes first because the fixed indexes 14 and 19 below are read without a
    // check of their own.
    if (g.size() != 36) return false;
    for (size_t i = 0; i < g.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? g[i] != '-' : !((g[i] >= '0' && g[i] <= '9') || (g[i] >= 'a' && g[i] <= 'f'))) return false;
    }
    // Index 14 opens the third group and holds the version digit; index 19 opens the fourth and
    // holds the variant, one of 8, 9, a or b. Upper-case hex was already refused in the loop.
    return g[14] == '4' && std::string("89ab").find(g[19]) != std::string::npos;
}

// Member names exactly as they appear in the stored JSON, in written order. Odd spellings such as
// "remian" are part of the format: a corrected one would no longer match records already stored. A
// new stored field needs its name here, at its written position, to be covered.
const char* const kTableOrder[] = {"play_install_ticks",
                                   "time_mode_setting",
                                   "score_mode_setting",
                                   "fast_mode_setting",
                                   "auto_hint_setting",
                                   "three_hand_mode_setting",
                                   "right_hand_mode_setting",
                                   "normal_play_count",
                                   "three_play_count",
                                   "play_number",
                                   "statistics_datas",
                                   "play_backgrounds_red_dot",
                                   "play_backgrounds",
                                   "select_play_background",
                                   "poker_backgrounds_red_dot",
                                   "poker_backgrounds",
                                   "select_poker_background",
                                   "poker_fronts",
                                   "select_poker_front",
                                   "select_poker_front_last",
                                   "poker_animations",
                                   "poker_animations_unlock",
                                   "bedisplayed_animations",
                                   "string_watch_numbers",
                                   "booster_configs",
                                   "booster_magic_available",
                                   "string_play_data",
                                   "daily_ticks",
                                   "play_daily_row",
                                   "statistics_play_daily",
                                   "daily_reward_collect",
                                   "daily_video_reward_collect",
                                   "player_title",
                                   "player_level",
                                   "total_experience",
                                   "daily_challenges",
                                   "daily_challenges_expired",
                                   "daily_mission_datas",
                                   "daily_mission_ticks",
                                   "daily_mission_view",
                                   "treasure_box_reward_index",
                                   "treasure_box_level_star",
                                   "tutorial_level_completed_watch_video",
                                   "tutorial_daily_bonus_watch_video",
                                   "level_easy",
                                   "player_id",
                                   "remian_free_wheel_number",
                                   "remian_video_wheel_number",
                                   "daily_wheel_ticks"};

}  // namespace

TEST_F(GameDataTest, FirstStartHasTheFreshValues) {
    GameData& d = GameData::Get();
    // Both calls give the same object, so a reference taken once stays the live record.
    EXPECT_EQ(&d, &GameData::Get());
    EXPECT_EQ(d.play_install_ticks, kDeviceNow.Ticks());
    EXPECT_TRUE(d.time_mode_setting && d.score_mode_setting && d.auto_hint_setting && d.right_hand_mode_setting);
    EXPECT_TRUE(d.level_easy);
    EXPECT_FALSE(d.fast_mode_setting || d.three_hand_mode_setting || d.booster_magic_available);
    EXPECT_EQ(d.play_daily_row, 1);
    EXPECT_TRUE(d.statistics_datas.empty());
    EXPECT_TRUE(d.string_play_data.empty());
    EXPECT_EQ(d.play_number, 0);
    EXPECT_EQ(d.daily_wheel_ticks, 0);
    EXPECT_TRUE(Stored().empty());  // nothing is written before the first flush
}

TEST_F(GameDataTest, StoredFormIsBase64OfCompactJsonInTableOrder) {
    GameData::Get().FlushData();
    const auto bytes = engine::Base64Decode(Stored());
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->find_first_of(" \n\t"), std::string::npos);
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(bytes->rfind("{\"play_install_ticks\":638452228290000000,\"time_mode_setting\":true,", 0), 0u) << *bytes;
    // Empty lists and empty strings are written out as [] and "", not left out.
    EXPECT_NE(bytes->find("\"statistics_datas\":[],"), std::string::npos);
    EXPECT_NE(bytes->find("\"select_play_background\":\"\","), std::string::npos);
    size_t at = 0;
    for (const char* name : kTableOrder) {
        // Each search starts where the previous name was found, so a name written too early is not
        // found. The quotes and colon force a whole-name match: "select_poker_front" cannot be
        // satisfied by "select_poker_front_last".
        const size_t found = bytes->find("\"" + std::string(name) + "\":", at);
        ASSERT_NE(found, std::string::npos) << name << " missing or out of order";
        at = found;
    }

    // A full record: nested records keep their member order and every field comes back.
    const GameData full = cardeloom::testing::SampleRecord(7);
    const std::string json = full.ToJson();
    EXPECT_NE(json.find("{\"statistics_style\":1,\"play_number\":8,\"win_number\":2,\"hight_score\":800,"
                        "\"hight_second\":95,\"hight_moves\":110,\"total_seconds\":300,\"win_number_logic\":2}"),
              std::string::npos);
    EXPECT_NE(json.find("{\"identifier\":\"front_7\",\"completed\":false,\"poker_numbers\":[1,13,52,8]}"),
              std::string::npos);
    // LoadString takes the plain JSON; Base64 belongs to the store layer and is not expected here.
    EXPECT_EQ(GameData::LoadString(json), full);
}

TEST_F(GameDataTest, ReaderIsLenient) {
    // An older record without the wheel fields, members out of order, an unknown member, a
    // mistyped member and a null list.
    Store(engine::Base64Encode(
        R"({"player_level":4,"play_number":"12","retired_field":[1,2],"level_easy":false,)"
        R"("booster_configs":[{"number":30,"booster":"booster_coins"},7],"daily_challenges":null,)"
        R"("poker_fronts":[{"identifier":"f","poker_numbers":[3,"x",4]}],"play_install_ticks":5})"));
    // Capture must be on before Get, because the stored text is parsed there and the warning is
    // logged during that parse.
    engine::Log::SetCapture(true);
    const GameData& d = GameData::Get();
    EXPECT_EQ(d.player_level, 4);
    EXPECT_EQ(d.play_number, 12);  // "12" means 12
    EXPECT_FALSE(d.level_easy);
    // A fresh record has true here and 1 in play_daily_row. Getting false and 0 shows that a
    // readable record is not filled up from fresh values.
    EXPECT_FALSE(d.time_mode_setting);  // missing members read as zero, not as fresh values
    EXPECT_EQ(d.play_daily_row, 0);
    EXPECT_EQ(d.remian_free_wheel_number, 0);
    EXPECT_EQ(d.remian_video_wheel_number, 0);
    EXPECT_EQ(d.daily_wheel_ticks, 0);
    // The stray 7 is dropped, not turned into an empty entry, and the good entry beside it
    // survives. Its members are matched by name, since the text has number before booster.
    ASSERT_EQ(d.booster_configs.size(), 1u);
    EXPECT_EQ(d.booster_configs[0], (cardeloom::BoosterConfig{"booster_coins", 30}));
    ASSERT_EQ(d.poker_fronts.size(), 1u);
    // "x" is left out of the list and does not become 0, while the numeric text "12" above was
    // converted.
    EXPECT_EQ(d.poker_fronts[0].poker_numbers, (std::vector<int>{3, 4}));
    EXPECT_EQ(d.play_install_ticks, 5);
    EXPECT_NE(engine::Log::Captured().find("wrong type"), std::string::npos);
}

TEST_F(GameDataTest, UnreadableStoredValuesGiveAFreshRecordAndAreKeptAside) {
    // Four ways to fail, each one stage further on: not Base64, Base64 of something other than
    // JSON, valid JSON that is an array and not an object, and an object cut off before its
    // closing brace.
    const std::string cases[] = {"%%%", engine::Base64Encode("this is not json"), engine::Base64Encode("[1,2,3]"),
                                 engine::Base64Encode("{\"play_number\":3")};
    for (const auto& raw : cases) {
        SCOPED_TRACE(raw);
        GameData::Unload();
        // A new store for each case, so the copy set aside is expected under the suffix _1 every
        // time.
        engine::PlayerPrefs::OpenInMemory();
        Store(raw);
        engine::Log::SetCapture(true);
        // Without this, the message logged for the previous case would satisfy the check below.
        engine::Log::ClearCapture();
        GameData& d = GameData::Get();
        EXPECT_EQ(d, GameData::Fresh());
        EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(GameData::kUnreadableKey) + "_1"), raw);
        EXPECT_NE(engine::Log::Captured().find("cannot be read"), std::string::npos);
        // Saving the replacement record must leave the copy set aside untouched, while the main
        // key takes the new record.
        d.play_number = 9;
        GameData::FlushAndCommit();
        EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(GameData::kUnreadableKey) + "_1"),
                  raw);  // kept past the flush
        EXPECT_EQ(GameData::LoadString(PlayerPrefsHelper::GetString(GameData::kStoreKey)).play_number, 9);
    }
}

// The install identifier lives under its own key, outside the record, so a reset does not reach
// it. The player identifier belongs to the record and is made again when next asked for.
TEST_F(GameDataTest, ResetKeepsTheInstallIdentifierAndRenewsThePlayerId) {
    const std::string install = AnalyticsHelper::GetDataHashCode();
    EXPECT_TRUE(IsGuidForm(install)) << install;
    EXPECT_EQ(engine::PlayerPrefs::GetString(AnalyticsHelper::kInstallKey), install);  // plain text
    EXPECT_EQ(AnalyticsHelper::GetDataHashCode(), install);

    GameData& d = GameData::Get();
    const std::string player = d.GetPlayerId();
    EXPECT_TRUE(IsGuidForm(player)) << player;
    EXPECT_EQ(d.GetPlayerId(), player);
    d.play_number = 40;
    d.FlushData();

    // Empty text loads as a fresh record. LoadGameData puts it into the existing object, so d
    // stays valid, and also writes it to the store, as the check on the stored text shows.
    GameData::LoadGameData(GameData::LoadString(""));
    EXPECT_EQ(&GameData::Get(), &d);  // the same live object, now fresh
    EXPECT_EQ(d.play_number, 0);
    // Checked before the next GetPlayerId call, while the reset record still has no identifier of
    // its own.
    EXPECT_EQ(GameData::LoadString(PlayerPrefsHelper::GetString(GameData::kStoreKey)), GameData::Fresh());
    EXPECT_EQ(AnalyticsHelper::GetDataHashCode(), install);
    const std::string renewed = d.GetPlayerId();
    EXPECT_NE(renewed, player);
    EXPECT_EQ(d.GetPlayerId(), renewed);

    AnalyticsHelper::RefreshHashCode();
    EXPECT_NE(AnalyticsHelper::GetDataHashCode(), install);
}

TEST_F(GameDataTest, FlushingTwiceWithoutChangesStoresIdenticalText) {
    GameData& d = GameData::Get();
    d = cardeloom::testing::SampleRecord(3);
    d.FlushData();
    const std::string first = Stored();
    d.FlushData();
    EXPECT_EQ(Stored(), first);
    // Forces the next Get to parse the stored text, so the last comparison covers reading as well
    // as writing.
    GameData::Unload();
    GameData::Get().FlushData();  // read back and written again: still the same text
    EXPECT_EQ(Stored(), first);
}

TEST(PlayerPrefsHelper, EncodesValuesAndRepairsBadBytes) {
    engine::PlayerPrefs::OpenInMemory();
    // The text is six UTF-8 bytes, 68 C3 A9 6C 6C 6F. The first three encode to aMOp and the last
    // three to bGxv, with no padding.
    PlayerPrefsHelper::SetString("k", "h\xC3\xA9llo");
    EXPECT_EQ(engine::PlayerPrefs::GetString("k"), "aMOpbGxv");
    EXPECT_EQ(PlayerPrefsHelper::GetString("k"), "h\xC3\xA9llo");
    PlayerPrefsHelper::SetString("k", "");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("k"));
    // The default "x" tells a key holding an empty value from a missing key: the missing one would
    // return "x".
    EXPECT_EQ(engine::PlayerPrefs::GetString("k", "x"), "");
    // The byte FF cannot occur in UTF-8, so reading replaces it with U+FFFD, the bytes EF BF BD,
    // and keeps the "a" before it.
    engine::PlayerPrefs::SetString("k", engine::Base64Encode("a\xFF"));
    EXPECT_EQ(PlayerPrefsHelper::GetString("k"), "a\xEF\xBF\xBD");
    engine::PlayerPrefs::SetString("k", "%%%");
    EXPECT_EQ(PlayerPrefsHelper::GetString("k"), "");
    EXPECT_EQ(PlayerPrefsHelper::GetString("missing"), "");
    engine::PlayerPrefs::Close();
}

// Uses a store on disk, since the in-memory one could not be reopened. The process id in the
// directory name keeps test processes running side by side apart.
TEST(GameDataDurability, OnlyCommittedFlushesOutliveTheProcess) {
    const fs::path dir = fs::temp_directory_path() / ("cardeloom-record-" + std::to_string(getpid()));
    fs::remove_all(dir);
    engine::PlayerPrefs::Open(dir);
    GameData::Unload();
    GameData& d = GameData::Get();
    d = cardeloom::testing::SampleRecord(1);
    ASSERT_TRUE(GameData::FlushAndCommit());
    d = cardeloom::testing::SampleRecord(2);
    d.FlushData();  // flushed but never committed: the process dies here
    // Closing without a commit stands in for the process dying: the flushed second record must be
    // lost.
    engine::PlayerPrefs::Close();
    // Needed for the check to mean anything: with record 2 still in memory, Get would return it
    // without reading the reopened store.
    GameData::Unload();

    engine::PlayerPrefs::Open(dir);
    EXPECT_EQ(GameData::Get(), cardeloom::testing::SampleRecord(1));
    GameData::Unload();
    engine::PlayerPrefs::Close();
    fs::remove_all(dir);
}
