// A win is recorded and committed the moment the last card lands, so a player who quits (or whose game is
// killed) during the victory animation keeps it.
#include "engine/input/PointerEvents.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TextCodec.h"
#include "flow/FlowFixture.h"
#include "table/NormalPoker.h"
#include "table/NormalStack.h"
#include "table/SolitaireStart.h"

namespace {

using cardeloom::GameData;

class WinRecord : public FlowFixture {};

TEST_F(WinRecord, TheWinIsCommittedWhenTheLastCardLandsBeforeTheVictoryAnimation) {
    cardeloom::SolitaireStart s;
    s.reverse_clone_data = true;
    s.player_start = true;
    s.normal_pokers = {{52}, {}, {}, {}, {}, {}, {}};
    for (int k = 0; k < 4; ++k) {
        std::vector<int> f;
        for (int r = 1; r <= (k == 3 ? 12 : 13); ++r) f.push_back(13 * k + r);
        s.collect_pokers.push_back(f);
    }
    GameData::Get().string_play_data = s.ToJsonString();
    Launch();
    ASSERT_EQ(Wins(1), 0);
    auto* king = Board()->normal_stacks[0]->current_pokers.back();
    ASSERT_EQ(king->poker_number, 52);
    engine::PointerEventData tap;
    king->OnPointerClick(tap);
    harness->RunSeconds(0.5);
    ASSERT_FALSE(Showing("level_completed_scene")) << "the victory animation is still playing";

    // What a killed process leaves: the committed store, read by a new connection.
    auto store = engine::PrefsStore::Open(dir);
    const auto bytes = engine::Base64Decode(store->GetString(GameData::kStoreKey));
    ASSERT_TRUE(bytes.has_value());
    const GameData committed = GameData::LoadString(*bytes);
    int wins = -1;
    for (auto& d : committed.statistics_datas)
        if (d.statistics_style == 1) wins = d.win_number;
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(committed.string_play_data.empty()) << "the won board is not brought back";

    // The result screen still follows, and the win is not counted twice.
    ASSERT_TRUE(RunUntilShowing("level_completed_scene", 30));
    EXPECT_EQ(Wins(1), 1);
}

}  // namespace
