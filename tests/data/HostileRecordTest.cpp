// Stored records written by a hostile or damaged environment: deep nesting, values of another type or
// range, and records damaged more than once. None may crash the start or lose what the player had.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/GameData.h"
#include "data/PlayerPrefsHelper.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TextCodec.h"
#include "framework/MySystemHelper.h"

using cardeloom::GameData;
using Corvinel::Helpers::MySystemHelper;

namespace {

class HostileRecord : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::OpenInMemory();
        GameData::Unload();
        MySystemHelper::SetRealtimeSource([] { return 0.0; });
        MySystemHelper::Reset();
        engine::Log::SetCapture(true);
        engine::Log::ClearCapture();
    }
    void TearDown() override {
        GameData::Unload();
        engine::PlayerPrefs::Close();
        MySystemHelper::SetRealtimeSource(nullptr);
        MySystemHelper::Reset();
        engine::Log::SetCapture(false);
    }
    static std::string Kept(int n) {
        return engine::PlayerPrefs::GetString(std::string(GameData::kUnreadableKey) + "_" + std::to_string(n));
    }
    // Loads the record from the given JSON text, then quits as the game does.
    static GameData LoadAndQuit(const std::string& json) {
        engine::PlayerPrefs::SetString(GameData::kStoreKey, engine::Base64Encode(json));
        GameData::Unload();
        GameData copy = GameData::Get();
        EXPECT_TRUE(GameData::FlushAndCommit());
        return copy;
    }
};

std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

}  // namespace

TEST_F(HostileRecord, ValuesAreConvertedWhenPlainAndKeptAsideOtherwise) {
    struct Case {
        const char* why;
        std::string json;
        int coins;  // the booster_coins count read
        int level;  // player_level read
        bool kept;  // the original text was kept aside before the write-back
    };
    const Case cases[] = {
        {"a number as text", R"({"booster_configs":[{"booster":"booster_coins","number":"500"}],"player_level":3})",
         500, 3, false},
        {"a whole number written as a real", R"({"booster_configs":[{"booster":"booster_coins","number":500.0}]})", 500,
         0, false},
        {"a count far out of range", R"({"booster_configs":[{"booster":"booster_coins","number":1e300}]})", INT_MAX, 0,
         true},
        {"a count past the integer range", R"({"booster_configs":[{"booster":"booster_coins","number":4294967296}]})",
         INT_MAX, 0, true},
        {"a text that is not a number", R"({"booster_configs":[{"booster":"booster_coins","number":"lots"}]})", 0, 0,
         true},
        {"a list where a count belongs", R"({"player_level":[7],"booster_configs":[]})", -1, 0, true},
        {"a boolean as text", R"({"level_easy":"true","player_level":"  12 "})", -1, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TearDown();
        SetUp();
        const GameData d = LoadAndQuit(c.json);
        int coins = -1;
        for (auto& b : d.booster_configs)
            if (b.booster == "booster_coins") coins = b.number;
        EXPECT_EQ(coins, c.coins);
        EXPECT_EQ(d.player_level, c.level);
        if (c.kept) {
            EXPECT_EQ(Kept(1), engine::Base64Encode(c.json));
        } else {
            EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(GameData::kUnreadableKey) + "_1"));
        }
    }
}

TEST_F(HostileRecord, DeepNestingIsRefusedBeforeAnythingRecurses) {
    for (const std::string& json : {R"({"x":)" + Nested(100000) + R"(,"play_number":3})",
                                    R"({"poker_fronts":[{"poker_numbers":)" + Nested(20000) + "}]}",
                                    R"({"string_play_data":"ok","y":{"a":)" + Nested(5000) + "}}"}) {
        TearDown();
        SetUp();
        const GameData d = LoadAndQuit(json);
        EXPECT_EQ(d, GameData::Fresh());
        EXPECT_EQ(Kept(1), engine::Base64Encode(json)) << "the refused text is kept aside";
        EXPECT_NE(engine::Log::Captured().find("nested deeper"), std::string::npos);
        // The next start reads the fresh record that replaced it and starts normally.
        GameData::Unload();
        EXPECT_EQ(GameData::Get().play_number, 0);
    }
}

TEST_F(HostileRecord, EveryDamagedCopyIsKeptUpToTheNewestFive) {
    // The first damaged copy is the real record, three bytes short; later ones are what the game wrote
    // meanwhile. The real one must survive the second damage.
    const std::string real = engine::Base64Encode(R"({"play_number":41,"player_level":9,"booster_configs":[{"b)");
    engine::PlayerPrefs::SetString(GameData::kStoreKey, real);
    GameData::Unload();
    GameData::Get();
    EXPECT_EQ(Kept(1), real);
    for (int n = 2; n <= 8; ++n) {
        const std::string bad = "%%%" + std::to_string(n);
        engine::PlayerPrefs::SetString(GameData::kStoreKey, bad);
        GameData::Unload();
        GameData::Get();
        EXPECT_EQ(Kept(n), bad);
        if (n == 2) {
            EXPECT_EQ(Kept(1), real) << "a second damage must not overwrite the first copy";
        }
    }
    // Only the five newest copies remain, and each drop was logged.
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(GameData::kUnreadableKey) + "_" + std::to_string(n)));
    for (int n = 4; n <= 8; ++n) EXPECT_EQ(Kept(n), "%%%" + std::to_string(n));
    EXPECT_NE(engine::Log::Captured().find("dropped"), std::string::npos);
}
