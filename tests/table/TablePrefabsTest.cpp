// The packaged table: "play_scene.prefab" from the built packages is a board that plays, and the committed
// prefabs are exactly what the table code builds.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TableFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "framework/LocalizationLabel.h"
#include "support/ShippedData.h"
#include "table/TableComponents.h"
#include "table/TablePrefabs.h"

namespace cardeloom {
namespace {

// Loads the play scene out of the built common bundle, starts a board on it from a saved layout
// and taps one card to see it reach a collect stack. A second test builds the card prefab in code
// and compares it with the committed JSON. Both clear the table record and register engine
// components before touching a prefab.
TEST(TablePrefabsTest, PackagedPlaySceneDealsAndPlays) {
    const std::string dir = testing::ShippedPackageDir();
    ASSERT_TRUE(std::filesystem::exists(dir + "/common.assetbundle")) << "no packages in " << dir;
    engine::testing::Harness h;
    TableRecord::Reset();
    engine::RegisterEngineComponents();
    Corvinel::Localization::RegisterLocalizationWidgets();  // the table's captions follow the language
    RegisterTableComponents();
    RegisterAssistComponents();
    auto bundle = engine::AssetBundle::LoadFromFile(dir + "/common.assetbundle");
    ASSERT_TRUE(bundle);
    auto prefab = bundle->LoadAsset<engine::Prefab>("assets/builds/prefabs/table/play_scene.prefab");
    ASSERT_TRUE(prefab);
    engine::Node* scene = engine::Instantiate(*prefab, nullptr, &h.world());
    ASSERT_NE(scene, nullptr);
    auto* board = PlayTableBuilder::BoardOf(scene);
    ASSERT_NE(board, nullptr);
    h.RunFrames(1);
    std::vector<SolitaireResult> results;
    // Card 14 ends the first column's list, so it is the top card there, and 14 is the ace that
    // opens the second suit.
    board->StartBoard(scene, SavedLayout({{-30, 14}}));
    ASSERT_TRUE(h.RunUntil([&] { return board->Available(); }, 5));
    h.RunSeconds(0.6);
    ASSERT_EQ(board->normal_stacks.size(), 7u);
    ASSERT_EQ(board->collect_stacks.size(), 4u);
    auto* ace = board->normal_stacks[0]->Top();
    // The tap point is taken in the card's own space and turned into world space, so it follows
    // the card wherever the deal put it.
    engine::Vec2 at = ace->node()->TransformPoint({0, 100, 0}).xy();
    engine::EventSystem::current()->PointerDown(0, at);
    // Press and release come a frame apart at the same point, which makes a tap and not a drag.
    h.RunFrames(1);
    engine::EventSystem::current()->PointerUp(0, at);
    h.RunSeconds(0.6);
    EXPECT_EQ(board->collect_stacks[0]->TopNumber(), 14);
    bundle->Unload(true);
    // The tween manager is global and outlives this test, so tweens the board started are ended
    // here.
    engine::TweenManager::Get().KillAll();
}

TEST(TablePrefabsTest, CommittedCardPrefabMatchesTheCode) {
    std::ifstream file(std::string(CARDELOOM_SOURCE_DIR) + "/assets/builds/prefabs/table/normal_poker.prefab");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    TableRecord::Reset();
    engine::RegisterEngineComponents();
    // Parsed values are compared, so whitespace is free, but ordered_json keeps key order and a
    // changed order fails.
    EXPECT_EQ(nlohmann::ordered_json::parse(text.str()), TablePrefabs::PokerPrefab())
        << "regenerate with: table_prefabs assets/builds/prefabs/table PACKAGE_DIR";
}

}  // namespace
}  // namespace cardeloom
