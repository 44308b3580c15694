// The packaged aid dialogs: the wand offer shows the booster or the video button and answers once, and the
// replay dialog restarts the board below it or hands over to a new game.
#include "AssistFixture.h"
#include "support/ShippedData.h"

#include <filesystem>

#include "assist/ReplayScene.h"
#include "data/GameData.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Button.h"
#include "flow/FlowComponents.h"
#include "flow/ResurrectionScene.h"
#include "framework/FrameworkComponents.h"
#include "framework/LocalizationLabel.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "rewards/BoosterHelper.h"

namespace cardeloom {
namespace {

using Corvinel::ScenesManager::BaseScene;
using Corvinel::ScenesManager::MySceneManager;

// Adds the packaged common bundle to the headless board, so these tests click through the dialogs'
// real prefabs and would notice a renamed node or a lost component.
class AssistScenesTest : public AssistTest {
protected:
    void SetUp() override {
        AssistTest::SetUp();
        const std::string dir = testing::ShippedPackageDir();
        // A failed ASSERT leaves SetUp and skips the test body, but TearDown still runs, which is
        // why it checks bundle before unloading.
        ASSERT_TRUE(std::filesystem::exists(dir + "/common.assetbundle")) << "no packages in " << dir;
        // Component types are registered before any prefab is instantiated, since the prefabs
        // refer to them by type name.
        engine::RegisterEngineComponents();
        Corvinel::ScenesManager::RegisterSceneComponents();
        Corvinel::RegisterFrameworkComponents();
        Corvinel::Localization::RegisterLocalizationWidgets();
        RegisterAssistScenes();
        RegisterFlowComponents();
        bundle = engine::AssetBundle::LoadFromFile(dir + "/common.assetbundle");
        ASSERT_TRUE(bundle);
        // GameData is shared between tests, so each one starts with no boosters and adds those it
        // needs.
        GameData::Get().booster_configs.clear();
    }
    void TearDown() override {
        if (bundle) bundle->Unload(true);
        GameData::Unload();
        AssistTest::TearDown();
    }

    // Instantiates the prefab in the test world, pops it up and runs frames for up to 2 seconds
    // until it is available. Returns null when the prefab can't be loaded or instantiated, so
    // callers assert on the result.
    template <class T>
    T* PopDialog(const std::string& name) {
        auto prefab = bundle->LoadAsset<engine::Prefab>("assets/builds/prefabs/assist/" + name);
        if (!prefab) return nullptr;
        engine::Node* node = engine::Instantiate(*prefab, nullptr, &h.world());
        if (!node) return nullptr;
        T* dialog = MySceneManager::GetDefault()->Popup<T>(node, {}, {}, {}, 0.8f);
        h.RunUntil([&] { return dialog->Available(); }, 2);
        return dialog;
    }
    // A missing node counts as not shown, and so does an active node under an inactive parent.
    static bool Shown(BaseScene* scene, const char* path) {
        engine::Node* n = scene->node()->Find(path);
        return n && n->activeInHierarchy();
    }
    // Invokes the button's listeners directly, without pointer input or a check that it is
    // visible. The path must exist and carry a Button.
    static void Click(BaseScene* scene, const char* path) {
        scene->node()->Find(path)->GetComponent<engine::Button>()->onClick.Invoke();
    }

    std::shared_ptr<engine::AssetBundle> bundle;
};

constexpr const char* kBooster = "main_canvas/root/layout_buttons/button_booster_magic";
constexpr const char* kVideo = "main_canvas/root/layout_buttons/watch_video_button";
constexpr const char* kClose = "main_canvas/root/title_background/close_button";

TEST_F(AssistScenesTest, TheWandOfferSpendsOneBoosterAndAnswersOnce) {
    GameData::Get().booster_configs = {{"booster_magic", 1}};
    auto* offer = PopDialog<ResurrectionScene>("resurrection_scene.prefab");
    ASSERT_NE(offer, nullptr);
    // Collects every answer rather than the last, so a second call would show up as an extra
    // element.
    std::vector<bool> answers;
    offer->StartResurrection([&](bool paid) { answers.push_back(paid); });
    EXPECT_TRUE(Shown(offer, kBooster));
    EXPECT_FALSE(Shown(offer, kVideo));
    Click(offer, kBooster);
    // The second press comes in the same frame, with the only booster already spent: it must add
    // no answer and leave the count at 0.
    Click(offer, kBooster);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(BoosterHelper::GetBoosterNumber("booster_magic"), 0);
}

TEST_F(AssistScenesTest, WithoutABoosterTheOfferShowsTheVideoAndCanBeDeclined) {
    auto* offer = PopDialog<ResurrectionScene>("resurrection_scene.prefab");
    ASSERT_NE(offer, nullptr);
    std::vector<bool> answers;
    offer->StartResurrection([&](bool paid) { answers.push_back(paid); });
    EXPECT_FALSE(Shown(offer, kBooster));
    EXPECT_TRUE(Shown(offer, kVideo));
    Click(offer, kClose);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(AssistScenesTest, TheReplayDialogRestartsTheBoardBelowIt) {
    // The play scene has to be in the manager's stack first, so that the replay dialog opens above
    // it and has a board to restart.
    MySceneManager::GetDefault()->Navigation<BaseScene>(scene, {}, {}, 0.8f);
    // Negative numbers are face-down cards. The red five fits the black six on the first column,
    // so one tap makes exactly one move.
    Start(SavedLayout({{-C(9), S(6)}, {-C(10), H(5)}}));
    Tap(Card(H(5)));
    Settle();
    ASSERT_EQ(board->moves_system->PlayMoves(), 1);
    auto* dialog = PopDialog<ReplayScene>("replay_scene.prefab");
    ASSERT_NE(dialog, nullptr);
    int new_games = 0;
    dialog->StartReplay([&] { ++new_games; });
    // This button only reports to the callback; the board is checked after the replay button
    // below.
    Click(dialog, "main_canvas/root/new_game_button");
    EXPECT_EQ(new_games, 1);
    Click(dialog, "main_canvas/root/replay_button");
    Settle();
    EXPECT_EQ(board->moves_system->PlayMoves(), 0);
    // The deal is back as it was: the five has left the six for its own column, and the ten of
    // clubs beneath it is face down again.
    EXPECT_EQ(Numbers(Column(1)), (std::vector<int>{-C(10), H(5)}));
}

}  // namespace
}  // namespace cardeloom
