// The shipped dialog assets through the scene manager: texts filled, buttons answering, the back key doing what
// the bound close button does; and the window-shape watch showing and closing its notice.
#include "SceneFixture.h"

#include <fstream>
#include <sstream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "framework/FrameworkComponents.h"
#include "framework/ScenesManager/LoadingScene.h"
#include "framework/ScenesManager/MessageScene.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/ScenesManager/SupportScene.h"
#include "framework/ScenesManager/WindowHelper.h"

namespace scenes_test {

using Corvinel::ScenesManager::MessageScene;
using Corvinel::ScenesManager::SceneEffects;

// Builds the dialog prefabs from the source tree into an in-memory package and runs them through
// the scene managers. SetUp registers the component types and loads that package; the tests then
// open scenes by asset name, fill them with StartMessage and answer with taps or the back key.
// Answers are collected in a list owned by the test, and the callback also closes the dialog. Taps
// and keys count only once the opening slide is over, so the tests settle first.
class DialogTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Both sets of component types are registered before any prefab is built, since the
        // dialogs use engine parts such as labels as well as the framework's scenes.
        engine::RegisterEngineComponents();
        Corvinel::RegisterFrameworkComponents();
        engine::AssetBundleWriter writer("scenes_test.assetbundle");
        for (const char* name :
             {"message_scene", "message_cancel_scene", "message_box_green_scene", "loading_scene", "support_scene"}) {
            std::ifstream in(std::string(CARDELOOM_SOURCE_DIR) + "/assets/builds/prefabs/scenes/" + name + ".prefab");
            std::ostringstream bytes;
            bytes << in.rdbuf();
            writer.Add(std::string("assets/builds/prefabs/scenes/") + name + ".prefab", bytes.str());
        }
        bundle_ = engine::AssetBundle::LoadFromMemory(writer.Write());
        ASSERT_TRUE(bundle_);
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when there may be no package, hence the check.
        if (bundle_) bundle_->Unload(true);
        SceneFixture::TearDown();
    }
    std::string Text(BaseScene* s, const char* path) {
        engine::Node* n = s->node()->Find(path);
        // A missing node yields a marker text, so the comparison fails with a readable message
        // instead of following a null pointer.
        return n ? n->GetComponent<engine::Label>()->text : "<missing>";
    }
    MessageScene* Ask(const char* asset) {
        return Default()->Popup<MessageScene>(asset, SceneEffects::DownFadeInEffect, {}, {}, 0.8f);
    }
    // What the game's callers do with the answer: close the dialog with the stock slide.
    std::function<void(bool)> Answer(std::vector<bool>& answers) {
        // The list is held by reference, so it must outlive every answer the dialog can still
        // give.
        return [this, &answers](bool yes) {
            answers.push_back(yes);
            Default()->Close(SceneEffects::DownFadeOutEffect, {}, {}, 0.8f);
        };
    }

private:
    std::shared_ptr<engine::AssetBundle> bundle_;
};

TEST_F(DialogTest, EveryDialogAssetBuildsItsSceneWithTheNamedChildren) {
    for (const char* asset : {"message_scene", "message_cancel_scene", "message_box_green_scene"}) {
        auto* dialog = Ask(asset);
        ASSERT_TRUE(dialog) << asset;
        for (const char* path :
             {"main_canvas/root/title_background/title_label", "main_canvas/root/message_background/message_label",
              "main_canvas/root/sure_button/label", "main_canvas/root/title_background/close_button"})
            EXPECT_TRUE(dialog->node()->Find(path)) << asset << " " << path;
        EXPECT_EQ(dialog->CanvasRoot(), dialog->node()->Find("main_canvas/root")) << asset;
        // Empties the manager and lets it settle, so the next dialog is not stacked on this one.
        Default()->Clear();
        Settle(0.1);
    }
    auto* loading = MySceneManager::GetFront()->Navigation<Corvinel::ScenesManager::LoadingScene>("loading_scene");
    EXPECT_TRUE(loading);
}

TEST_F(DialogTest, TheConfirmDialogFillsItsTextsAndAnswersThroughItsButtons) {
    Open("play");
    std::vector<bool> answers;
    auto* dialog = Ask("message_cancel_scene");
    dialog->StartMessage("Start a new game?", "Your current game will be lost.", "New deal", "Resume", Answer(answers));
    EXPECT_EQ(Text(dialog, "main_canvas/root/title_background/title_label"), "Start a new game?");
    EXPECT_EQ(Text(dialog, "main_canvas/root/message_background/message_label"), "Your current game will be lost.");
    EXPECT_EQ(Text(dialog, "main_canvas/root/sure_button/label"), "New deal");
    EXPECT_EQ(Text(dialog, "main_canvas/root/close_button/label"), "Resume");

    harness->Tap(dialog->node()->Find("main_canvas/root/sure_button"));  // still sliding in: no answer
    EXPECT_TRUE(answers.empty());
    Settle(0.5);
    harness->Tap(dialog->node()->Find("main_canvas/root/sure_button"));
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The accepted tap has already started the close, so a second button must not add a false to
    // the answers.
    harness->Tap(dialog->node()->Find("main_canvas/root/close_button"));  // closing: taken by nothing
    EXPECT_EQ(answers, std::vector<bool>{true});
    Settle(0.5);
    // Only the play scene is left, and it must be back in the Showed state after being covered.
    EXPECT_EQ(Default()->SceneCount(), 1);
    EXPECT_EQ(Default()->GetTopScene()->SceneState, "Showed");
}

TEST_F(DialogTest, BackOnTheConfirmDialogCancelsLikeItsCancelButton) {
    Open("play");
    std::vector<bool> answers;
    auto* dialog = Ask("message_cancel_scene");
    // This overload takes no button texts, unlike the one used in the test above.
    dialog->StartMessage("Clear data?", "This cannot be undone.", Answer(answers));
    EXPECT_EQ(Text(dialog, "main_canvas/root/sure_button/label"), "OK");  // empty texts keep the asset's own
    EXPECT_EQ(Text(dialog, "main_canvas/root/close_button/label"), "Cancel");
    harness->PressBack();
    harness->RunFrames(1);
    EXPECT_TRUE(answers.empty());  // the opening slide holds the key
    Settle(0.5);
    harness->PressBack();
    harness->RunFrames(1);
    // One answer in total: the early press was dropped, not kept and delivered after the slide.
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(DialogTest, TheTitleCloseButtonOfTheSimpleDialogAnswersNo) {
    Open("play");
    std::vector<bool> answers;
    auto* dialog = Ask("message_scene");
    dialog->StartMessage("Update", "A new version is ready.", "Update", Answer(answers));
    Settle(0.5);
    harness->Tap(dialog->node()->Find("main_canvas/root/title_background/close_button"));
    // The close button in the title gives the same false as a cancel button, although this dialog
    // was given only one button text.
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(DialogTest, AWindowTooTallShowsTheNoticeOverEverythingUntilResized) {
    using Corvinel::ScenesManager::SupportScene;
    using Corvinel::ScenesManager::WindowHelper;
    Open("play");
    WindowHelper::StartWindowHelper();
    // The second start is deliberate: the count of root nodes below must still be one.
    WindowHelper::StartWindowHelper();
    harness->RunFrames(2);
    int watches = 0;
    // The comparison is evaluated first and adds 1 for each root with that name.
    for (auto* r : harness->world().roots()) watches += r->name() == "WindowHelper";
    EXPECT_EQ(watches, 1);
    auto* front = MySceneManager::GetFront();
    EXPECT_EQ(front->SceneCount(), 0);

    // Height is 2.6 times the width here and 2.4 times further down, so the limit lies between the
    // two; one frame is enough for the watch to react.
    engine::Screen::main().SetSize(1000, 2600);
    harness->RunFrames(1);
    ASSERT_EQ(front->SceneCount(), 1);
    auto* notice = front->GetTopScene();
    EXPECT_TRUE(dynamic_cast<SupportScene*>(notice));
    // The layer has to be high because the notice must cover scenes of the default manager too.
    EXPECT_GT(notice->GetLayer(), 5000);
    Settle(0.1);

    engine::Screen::main().SetSize(1000, 2400);
    harness->RunFrames(1);
    // The count drops as soon as the close begins; the nodes are checked only after settling, when
    // they must be gone as well.
    EXPECT_EQ(front->SceneCount(), 0);
    Settle(0.1);
    EXPECT_TRUE(front->GetScenesInHierarchy().empty());
}

}  // namespace scenes_test
