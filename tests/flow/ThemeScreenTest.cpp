// The themes on the real play screen: a new front redraws one card per frame with the pause button held, and
// the theme screen's card-front badge follows the coin balance 0.1 s after it changes.
#include "flow/FlowFixture.h"

#include "engine/ui/Button.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "rewards/BoosterHelper.h"
#include "rewards/MyEffectHelper.h"
#include "themes/ThemeHelper.h"
#include "themes/ThemeScene.h"

using cardeloom::BoosterHelper;
using cardeloom::ThemeCatalogue;
using cardeloom::ThemeHelper;

class ThemeScreenTest : public FlowFixture {};

// WearPokerFront returns before the cards are redrawn. The test reads the button right after the
// call has had 20 frames, then waits for its release.
TEST_F(ThemeScreenTest, ANewFrontRedrawsOneCardPerFrameWhileThePauseButtonWaits) {
    Launch();
    auto& fronts = ThemeCatalogue::Get().poker_fronts;
    ASSERT_GE(fronts.size(), 3u);
    // The front's entry goes into the game data before WearPokerFront is asked for it, and the
    // test stops there if that call returns false.
    cardeloom::GameData::Get().poker_fronts.push_back({fronts[2].identifier, true, {}});
    auto* pause = Play()
                      ->node()
                      ->Find("main_canvas/root/solitaire_board/layout_buttons/btn_pause")
                      ->GetComponent<engine::Button>();
    ASSERT_TRUE(pause->interactable);
    ASSERT_TRUE(ThemeHelper::WearPokerFront(fronts[2]));
    // At one card per frame, 20 frames leave at least 32 of the 52 cards to redraw, so the button
    // must still be held.
    harness->RunFrames(20);
    EXPECT_FALSE(pause->interactable) << "52 cards take 52 frames";
    EXPECT_TRUE(harness->RunUntil([pause] { return pause->interactable; }, 3));
    EXPECT_EQ(ThemeHelper::PokerFront(13), fronts[2].asset_path);
}

TEST_F(ThemeScreenTest, TheFrontsTabBadgeFollowsTheCoinsATenthOfASecondLater) {
    Launch();
    const int price = ThemeHelper::NextPokerFrontPrice(ThemeCatalogue::Get().poker_fronts[1]);
    // The whole balance is spent first, so the coins added next give an exact total whatever the
    // game started with.
    BoosterHelper::UseBooster(BoosterHelper::kCoins, BoosterHelper::GetBoosterNumber(BoosterHelper::kCoins));
    // One coin short of the price: the badge must stay off here, and the single coin added later
    // makes the balance equal to the price.
    BoosterHelper::RecordBoosterCoins(price - 1, 1, true);
    ThemeHelper::ViewThemeScene(nullptr);
    ASSERT_TRUE(RunUntilShowing("theme_scene", 5));
    harness->RunSeconds(1);
    auto* scene = Corvinel::ScenesManager::MySceneManager::GetDefault()->GetTopScene();
    engine::Node* tab = scene->node()->Find("main_canvas/root/button_layouts/theme_poker_front_btn");
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(cardeloom::MyEffectHelper::HasRedDot(tab));
    BoosterHelper::RecordBoosterCoins(1, 1, true);
    harness->RunSeconds(0.05);
    EXPECT_FALSE(cardeloom::MyEffectHelper::HasRedDot(tab));
    // This brings the time since the last coin to 0.15 s, past the 0.1 s delay, while the check
    // before it fell at 0.05 s.
    harness->RunSeconds(0.1);
    EXPECT_TRUE(cardeloom::MyEffectHelper::HasRedDot(tab));
}
