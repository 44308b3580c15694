// The themes on the real play screen: a new front redraws one card per frame with the pause button held, the
// theme screen's card-front badge follows the coin balance 0.1 s after it changes, a tab's first press scrolls
// its list to the worn item once, and tapping what is worn already does nothing at all.
#include "flow/FlowFixture.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "rewards/BoosterHelper.h"
#include "rewards/MyEffectHelper.h"
#include "themes/ThemeHelper.h"
#include "themes/ThemeScene.h"

using cardeloom::BoosterHelper;
using cardeloom::GameData;
using cardeloom::ThemeCatalogue;
using cardeloom::ThemeHelper;

// Each test launches the whole game first, then changes the shared GameData, the coin balance or
// the worn theme directly, and watches the result on the live scene nodes. The tests that open the
// theme screen do so after this set-up, so its lists and badges start from the prepared state.
// Nodes are looked up by path, so a renamed node in a layout shows up here as a failed lookup.
// Time moves only through the harness, which lets a test check a state between two frames.
class ThemeScreenTest : public FlowFixture {
protected:
    // Opens the theme screen and waits until its lists are built.
    engine::Node* OpenThemes() {
        ThemeHelper::ViewThemeScene(nullptr);
        // On a timeout the caller gets null, so callers assert the result before looking anything
        // up below it.
        if (!RunUntilShowing("theme_scene", 5)) return nullptr;
        harness->RunSeconds(1.5);
        return Corvinel::ScenesManager::MySceneManager::GetDefault()->GetTopScene()->node();
    }
    static engine::Node* Tab(engine::Node* scene, const std::string& name) {
        return scene->Find("main_canvas/root/button_layouts/" + name);
    }
};

TEST_F(ThemeScreenTest, ANewFrontRedrawsOneCardPerFrameWhileThePauseButtonWaits) {
    Launch();
    auto& fronts = ThemeCatalogue::Get().poker_fronts;
    ASSERT_GE(fronts.size(), 3u);
    // The player is given the third front before wearing it; the size check above keeps index 2 in
    // range.
    cardeloom::GameData::Get().poker_fronts.push_back({fronts[2].identifier, true, {}});
    auto* pause = Play()
                      ->node()
                      ->Find("main_canvas/root/solitaire_board/layout_buttons/btn_pause")
                      ->GetComponent<engine::Button>();
    // The button has to be usable beforehand, or finding it disabled later would prove nothing
    // about the redraw.
    ASSERT_TRUE(pause->interactable);
    ASSERT_TRUE(ThemeHelper::WearPokerFront(fronts[2]));
    // Twenty frames at one card per frame leave 32 of the 52 cards to redraw, so the button must
    // still be held here.
    harness->RunFrames(20);
    EXPECT_FALSE(pause->interactable) << "52 cards take 52 frames";
    EXPECT_TRUE(harness->RunUntil([pause] { return pause->interactable; }, 3));
    EXPECT_EQ(ThemeHelper::PokerFront(13), fronts[2].asset_path);
}

TEST_F(ThemeScreenTest, TheFrontsTabBadgeFollowsTheCoinsATenthOfASecondLater) {
    Launch();
    const int price = ThemeHelper::NextPokerFrontPrice(ThemeCatalogue::Get().poker_fronts[1]);
    // Spending exactly the current balance brings it to zero, whatever a new player starts with.
    BoosterHelper::UseBooster(BoosterHelper::kCoins, BoosterHelper::GetBoosterNumber(BoosterHelper::kCoins));
    // One coin short of the next front's price: at a price of 100 the player holds 99, so no badge
    // may show, and the single coin added later makes the front affordable.
    BoosterHelper::RecordBoosterCoins(price - 1, 1, true);
    ThemeHelper::ViewThemeScene(nullptr);
    ASSERT_TRUE(RunUntilShowing("theme_scene", 5));
    harness->RunSeconds(1);
    auto* scene = Corvinel::ScenesManager::MySceneManager::GetDefault()->GetTopScene();
    engine::Node* tab = scene->node()->Find("main_canvas/root/button_layouts/theme_poker_front_btn");
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(cardeloom::MyEffectHelper::HasRedDot(tab));
    BoosterHelper::RecordBoosterCoins(1, 1, true);
    // The checks at 0.05 s and 0.15 s after the coin arrives lie on either side of the 0.1 s
    // delay, so a badge that is too early fails the first and one that is too late the second.
    harness->RunSeconds(0.05);
    EXPECT_FALSE(cardeloom::MyEffectHelper::HasRedDot(tab));
    harness->RunSeconds(0.1);
    EXPECT_TRUE(cardeloom::MyEffectHelper::HasRedDot(tab));
}

TEST_F(ThemeScreenTest, ATabsFirstPressScrollsItsListToTheWornItemOnce) {
    Launch();
    GameData& g = GameData::Get();
    const auto& backs = ThemeCatalogue::Get().poker_backgrounds;
    ASSERT_GE(backs.size(), 10u) << "enough card backs that their list scrolls";
    // The player is given every back in the catalogue, so the list is long enough to scroll and
    // its last item can be worn.
    g.poker_backgrounds.clear();
    for (const auto& b : backs) g.poker_backgrounds.push_back(b.identifier);
    // Wearing the last back makes the expected position exact: the list has to go to its maximum
    // offset.
    ASSERT_TRUE(ThemeHelper::WearPokerBackground(backs.back()));
    engine::Node* scene = OpenThemes();
    ASSERT_NE(scene, nullptr);
    engine::Node* view = scene->Find("main_canvas/root/theme_poker_background_view");
    auto* list = view->GetComponent<engine::ScrollRect>();
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, 0) << "nothing moves before the tab is pressed";

    ASSERT_TRUE(harness->Tap(Tab(scene, "theme_poker_background_btn")));
    harness->RunFrames(2);
    // Without room to scroll both offsets would be 0, and the next check would pass with nothing
    // having moved.
    ASSERT_GT(list->MaxScrollOffset().y, 0);
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, list->MaxScrollOffset().y) << "the last back is at the bottom";
    engine::Node* worn = view->Find("viewport/content/" + backs.back().identifier);
    ASSERT_NE(worn, nullptr);
    engine::Node* viewport = view->Find("viewport");
    // The item's position is brought into the viewport's own space, so it can be compared with the
    // viewport's local rectangle. Half the item's height is then taken off and added to get its
    // lower and upper edges.
    const engine::Vec3 at = viewport->InverseTransformPoint(worn->position());
    const engine::Rect shown = viewport->LocalRect();
    EXPECT_GE(at.y - worn->RectSize().y / 2, shown.y) << "the worn back is wholly inside the list";
    EXPECT_LE(at.y + worn->RectSize().y / 2, shown.max().y);

    // The list is put back to the top, so a second automatic scroll would show as an offset other
    // than 0. Another tab is pressed in between to make the next press a real return to this tab.
    list->SetScrollOffset({0, 0});
    ASSERT_TRUE(harness->Tap(Tab(scene, "theme_poker_front_btn")));
    ASSERT_TRUE(harness->Tap(Tab(scene, "theme_poker_background_btn")));
    harness->RunFrames(2);
    EXPECT_FLOAT_EQ(list->ScrollOffset().y, 0) << "only the first press scrolls";
    // A finger drags the list up from one of its items.
    engine::Node* first = view->Find("viewport/content/" + backs.front().identifier);
    // The drag starts on an item rather than on the empty list, so it also shows that the items
    // let the drag through to the scroll view. The bound of 50 is well below the 150 of the
    // finger's path and leaves room for movement lost before the drag begins.
    ASSERT_TRUE(harness->Drag(first, harness->ScreenPoint(first) + engine::Vec2{0, 150}, 10));
    EXPECT_GT(list->ScrollOffset().y, 50);
}

TEST_F(ThemeScreenTest, TappingTheWornItemOfAnyTabDoesNothing) {
    // Installs the recorder for the length of the test. A failed ASSERT returns early, and the
    // destructor still clears the global backend before the recorder it points to is destroyed.
    struct Recording {
        engine::RecordingAudio audio;
        Recording() { engine::AudioBackend::SetCurrent(&audio); }
        ~Recording() { engine::AudioBackend::SetCurrent(nullptr); }
    } sounds;
    engine::RecordingAudio& audio = sounds.audio;
    Launch();
    GameData& g = GameData::Get();
    // Two backs are needed because the end of the test taps one that is not worn.
    ASSERT_GE(g.poker_backgrounds.size(), 2u) << "a fresh player is given what no box will give";
    ASSERT_EQ(g.poker_animations.size(), 1u);
    engine::Node* scene = OpenThemes();
    ASSERT_NE(scene, nullptr);
    struct Case {
        const char* tab;
        std::string worn;  // the worn item's button, below the list's content
    };
    // The paths are built once from the current selections. Fronts and animations have their
    // button deeper in the item, while for the two kinds of background the item itself is tapped.
    const std::vector<Case> cases = {
        {"theme_poker_front_btn", "theme_poker_front_view/viewport/content/" + g.select_poker_front + "/poker_button"},
        {"theme_poker_background_btn", "theme_poker_background_view/viewport/content/" + g.select_poker_background},
        // The only animation switched on stays on.
        {"theme_animation_btn", "theme_animation_view/viewport/content/" + g.poker_animations[0] + "/default/button"},
        {"theme_play_background_btn", "theme_play_background_view/viewport/content/" + g.select_play_background},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(harness->Tap(Tab(scene, c.tab)));
        harness->RunSeconds(0.5);
        // The tab's own press may play a sound or change data, so the recorder is cleared and the
        // data captured only after it has settled. What differs afterwards comes from the tap on
        // the item.
        audio.Clear();
        const std::string before = g.ToJson();
        engine::Node* worn = scene->Find("main_canvas/root/" + c.worn);
        ASSERT_NE(worn, nullptr) << c.worn;
        ASSERT_TRUE(worn->activeInHierarchy()) << c.worn;
        ASSERT_TRUE(harness->Tap(worn));
        harness->RunSeconds(0.5);
        // The message calls front() only when the check has failed, which means the list has at
        // least one entry.
        EXPECT_TRUE(audio.Played().empty()) << c.worn << " played " << audio.Played().front();
        EXPECT_EQ(g.ToJson(), before) << c.worn;
    }
    // The same tap on a back that is not worn wears it, with its sound: the taps above did reach the items.
    const std::string other =
        g.poker_backgrounds[0] == g.select_poker_background ? g.poker_backgrounds[1] : g.poker_backgrounds[0];
    // The loop ended on the play background tab, so the backs have to be brought to the front
    // again before one can be tapped.
    ASSERT_TRUE(harness->Tap(Tab(scene, "theme_poker_background_btn")));
    harness->RunSeconds(0.5);
    audio.Clear();
    ASSERT_TRUE(harness->Tap(scene->Find("main_canvas/root/theme_poker_background_view/viewport/content/" + other)));
    EXPECT_EQ(g.select_poker_background, other);
    EXPECT_FALSE(audio.Played().empty());
}
