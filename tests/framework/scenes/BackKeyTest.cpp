// The back key through the pointer dispatcher: handler priorities, the top scene of the first manager with a
// stack, busy keys, blocked scenes, and the button binding.
#include "SceneFixture.h"

#include "framework/EscapeButtonControler.h"
#include "framework/ScenesManager/SceneEffects.h"

namespace scenes_test {

using Corvinel::Helpers::EscapeButtonControler;

namespace {
// Runs a frame after the press, so the counters a test checks next already reflect the key.
void Back(engine::testing::Harness& h) {
    h.PressBack();
    h.RunFrames(1);
}
}  // namespace

TEST_F(SceneFixture, BackReachesTheTopSceneOfTheFrontManagerFirst) {
    int play_backs = 0, loading_backs = 0;
    auto* play = Open("play");
    play->OnEscClick = [&] { ++play_backs; };
    auto* loading = MySceneManager::GetFront()->Navigation(MakeSceneObject("loading"), {}, {}, 0.8f);
    loading->OnEscClick = [&] { ++loading_backs; };
    // The key is ignored while a scene effect runs, so both openings must finish before the first
    // press.
    Settle(0.1);
    Back(*harness);
    EXPECT_EQ(loading_backs, 1);
    EXPECT_EQ(play_backs, 0);

    // Emptying the front stack leaves the default manager as the next one with a scene. Clearing
    // also starts a closing effect, which has to end before the key is accepted again.
    MySceneManager::GetFront()->Clear();
    Settle(0.1);
    Back(*harness);  // an empty front stack passes the key on
    EXPECT_EQ(loading_backs, 1);
    EXPECT_EQ(play_backs, 1);
}

TEST_F(SceneFixture, BackGoesToTheTopDialogNotTheSceneBelow) {
    int play_backs = 0, dialog_backs = 0;
    auto* play = Open("play");
    play->OnEscClick = [&] { ++play_backs; };
    auto* dialog = Pop("dialog");
    dialog->OnEscClick = [&] { ++dialog_backs; };
    Settle();
    Back(*harness);
    EXPECT_EQ(dialog_backs, 1);
    EXPECT_EQ(play_backs, 0);
}

TEST_F(SceneFixture, BackIsIgnoredWhileAnySceneEffectRuns) {
    int backs = 0;
    auto* play = Open("play");
    play->OnEscClick = [&] { ++backs; };
    // No settling here: the key has to arrive while the hide is still playing.
    Default()->Hiding(play, Corvinel::ScenesManager::SceneEffects::DownFadeOutEffect);
    Back(*harness);
    EXPECT_EQ(backs, 0);
    Settle(0.5);
    // Hiding leaves the scene stacked. The node is made active before the second press, so the
    // result does not depend on the state the hide left it in.
    play->node()->SetActive(true);
    Back(*harness);
    EXPECT_EQ(backs, 1);
}

TEST_F(SceneFixture, ABlockedTopSceneConsumesTheKeyWithoutAction) {
    int play_backs = 0, fallback = 0;
    auto* play = Open("play");
    play->OnEscClick = [&] { ++play_backs; };
    // A lower order is asked earlier, so this handler at 20 stands behind the scene handling. Its
    // count staying at zero proves that the blocked scene consumed the key and did not pass it on.
    Escape()->Append(
        [&] {
            ++fallback;
            return true;
        },
        20);
    // The same token variable goes to both calls, because the block is lifted by the token it was
    // set with.
    std::string token;
    play->AppendGraphicRaycaster(token);
    Back(*harness);
    EXPECT_EQ(play_backs, 0);
    EXPECT_EQ(fallback, 0);
    play->DeleteGraphicRaycaster(token);
    Back(*harness);
    EXPECT_EQ(play_backs, 1);
}

TEST_F(SceneFixture, HandlersOfEqualOrderAreAskedInTheOrderAdded) {
    std::vector<std::string> asked;
    auto* escape = Escape();
    // Empties the handler list first, so that the expected sequences hold just the handlers added
    // below.
    escape->Clear();
    // The addresses of these variables serve as owner keys; their values are not used.
    int a = 0, b = 0, c = 0;
    escape->Append(
        [&] {
            asked.push_back("b");
            return false;
        },
        5, -1, &b);
    escape->Append(
        [&] {
            asked.push_back("c");
            return false;
        },
        5, -1, &c);
    escape->Append(
        [&] {
            asked.push_back("a");
            return false;
        },
        1, -1, &a);
    // Sharing the key &b drops the earlier entry and queues this one behind c. With every handler
    // returning false the key runs through the whole list: a at order 1, then c and b2 at order 5.
    escape->Append(
        [&] {
            asked.push_back("b2");
            return false;
        },
        5, -1, &b);  // replaces b, now last of 5
    escape->EscapeKeyDown();
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "c", "b2"}));
    escape->Remove(static_cast<const void*>(&c));
    // Order 0 puts this ahead of a at order 1, and returning true ends the search, so a and b2 are
    // not asked. It is registered under the number 42 and is removed by that number below.
    escape->Append(
        [&] {
            asked.push_back("g");
            return true;
        },
        0, 42);
    asked.clear();
    escape->EscapeKeyDown();
    EXPECT_EQ(asked, std::vector<std::string>{"g"});
    escape->Remove(42);
    asked.clear();
    escape->EscapeKeyDown();
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b2"}));
}

TEST_F(SceneFixture, BusyKeysAreCountedOnce) {
    auto* escape = Escape();
    escape->AppendBusy("k");
    // Keys behave as a set: the second append of "k" changes nothing, so a single removal ends the
    // busy state.
    escape->AppendBusy("k");
    escape->RemoveBusy("k");
    EXPECT_FALSE(escape->IsBusying());
    escape->RemoveBusy("absent");
    escape->AppendBusy("x");
    escape->ClearBusy();
    EXPECT_FALSE(escape->IsBusying());
}

TEST_F(SceneFixture, TheBoundCloseButtonAnswersBackOnlyWhileItCanBeClicked) {
    auto* play = Open("play");
    engine::Node* button_node = play->node()->Find("main_canvas/root/button");
    auto* button = button_node->GetComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Adding the component fills the scene's OnEscClick at once, before another frame has run.
    button_node->AddComponent<EscapeButtonControler>();
    ASSERT_TRUE(play->OnEscClick);

    Back(*harness);
    EXPECT_EQ(clicks, 1);
    // The button is disabled in two ways, first by its flag and then by its inactive node, and
    // each is undone before the next step. The count stays at 1 through both and reaches 2 after
    // the last press.
    button->interactable = false;
    Back(*harness);
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    button_node->SetActive(false);
    Back(*harness);
    EXPECT_EQ(clicks, 1);
    button_node->SetActive(true);
    Back(*harness);
    EXPECT_EQ(clicks, 2);
}

}  // namespace scenes_test
