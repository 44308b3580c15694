// The pause menu's buttons and its own slide-up open and close animations.
#include "flow/PlayStartScene.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITweens.h"
#include "flow/DesktopPlay.h"
#include "flow/MySolitaireHelper.h"
#include "flow/PlayScene.h"
#include "framework/BindClick.h"
#include "framework/MySystemHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/ScenesManager/ScreenSizeHelper.h"
#include "rewards/ChallengesHelper.h"
#include "rewards/MainMenuHelper.h"
#include "table/SolitaireBoard.h"

namespace cardeloom {

using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;
using Corvinel::ScenesManager::ScreenSizeHelper;

namespace {
// Wires the pause menu in StartPlay and animates its panel with two effect overrides. The clicks
// hold a handle and act only while the scene is available. Closing goes through CloseMenu, which
// removes the attached menu before the scene itself is closed. The effects return false when the
// panel is missing; otherwise they start tweens and report completion through the callback at the
// end of the sequence.
engine::CanvasGroup* Group(engine::Node* n) { return n->GetOrAddComponent<engine::CanvasGroup>(); }
}  // namespace

// Today's key must be absent from both lists for a dot: a date found only in the expired list
// suppresses it just as one in daily_challenges does.
bool PlayStartScene::ChallengeRedDot(const SolitaireStart& solitaire_start) {
    if (solitaire_start.daily_challenges) return false;
    GameData& g = GameData::Get();
    std::string today = MySolitaireHelper::DateKey(Corvinel::Helpers::MySystemHelper::Now());
    auto has = [&](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), today) != list.end();
    };
    return !has(g.daily_challenges) && !has(g.daily_challenges_expired);
}

void PlayStartScene::CloseMenu() {
    MainMenuHelper::DestoryMenu();
    MySceneManager::GetDefault()->Close(this, SceneEffects::DownFadeOutEffect);
}

void PlayStartScene::StartPlay(const SolitaireStart& solitaire_start) {
    engine::Node* root = node()->Find("main_canvas/root");
    MainMenuHelper::CreateMenu(root, true);
    engine::Handle<PlayStartScene> self(this);
    auto close = [self] {
        if (self && self->Available()) self->CloseMenu();
    };
    Corvinel::BindClick(node()->Find("main_canvas/root/background/button_layouts_2/close_button"), close);
    // A tap on the dimmed area outside the panel closes the menu too.
    if (root) {
        auto* outside = root->GetComponent<engine::Button>();
        if (!outside) outside = root->AddComponent<engine::Button>();
        // The root may already carry a button with listeners; clearing them first keeps one tap
        // from running several closures.
        outside->onClick.RemoveAllListeners();
        outside->onClick.AddListener(close);
    }
    Corvinel::BindClick(node()->Find("main_canvas/root/background/button_layouts_1/replay_button"), [self] {
        if (!self || !self->Available()) return;
        // The menu closes first, and the play scene is then looked up afresh, so the replay does
        // not depend on this menu. Without a play scene or a board the click only closes it.
        self->CloseMenu();
        if (PlayScene* play = MySolitaireHelper::FindPlayScene())
            if (SolitaireBoard* board = play->Board()) board->LevelReplay();
    });
    engine::Node* challenges = node()->Find("main_canvas/root/background/button_layouts_1/challenges_button");
    Corvinel::BindClick(challenges, [self] {
        if (!self || !self->Available()) return;
        // The calendar opens on today's date, and this handler leaves the pause menu open.
        ChallengesHelper::ShowChallenges(Corvinel::Helpers::MySystemHelper::Now(), {}, false);
    });
    if (engine::Node* icon = challenges ? challenges->Find("icon") : nullptr) {
        // Decided once per StartPlay. The other branch removes a dot that an earlier call may have
        // left on the icon.
        if (ChallengeRedDot(solitaire_start)) PlayScene::AddRedDot(icon, {30, 25}, 0.8f);
        else PlayScene::RemoveRedDot(icon);
    }
    Corvinel::BindClick(node()->Find("main_canvas/root/background/button_layouts_2/keys_button"), [self] {
        if (self && self->Available()) DesktopPlay::ShowHelp();
    });
    Corvinel::BindClick(node()->Find("main_canvas/root/background/button_layouts_1/new_game_button"), [self] {
        if (!self || !self->Available()) return;
        // The new deal starts from the ad's callback, not directly from the click.
        MySolitaireHelper::ShowInterstitialAd([] { MySolitaireHelper::PlayNormalSoltaireLevel(); });
    });
}

bool PlayStartScene::CustomizeOpenEffect(std::function<void()> callback, float duration) {
    engine::Node* panel = node()->Find("main_canvas/root/background");
    if (!panel) return false;
    float banner = ScreenSizeHelper::GetHeightInPixels();
    auto* group = Group(panel);
    group->alpha = 0;
    // Transparency and the hidden position are set at once, because the slide starts only after
    // the delay; otherwise the panel would sit in its old place until then.
    panel->SetAnchoredPosition({panel->anchoredPosition().x, kHiddenY});
    std::string tag = EffectTag();
    engine::Fade(group, 1, 0.4)->SetId(tag);
    auto seq = engine::Sequence::Create();
    // The duration argument is used as a delay before the slide, not as its length. The movement
    // then takes 0.3 + 0.1 = 0.4 s, as long as the fade, which does not wait.
    seq->AppendInterval(duration);
    // The panel overshoots by 50 and settles back: with a height of 60 it rises from -700 to 160
    // and comes to rest at 110.
    seq->Append(engine::Tween::AnchorPosY(panel, banner + 100, 0.3));
    seq->Append(engine::Tween::AnchorPosY(panel, banner + 50, 0.1));
    seq->AppendCallback([callback] {
        if (callback) callback();
    });
    seq->SetId(tag);
    return true;
}

bool PlayStartScene::CustomizeCloseEffect(std::function<void()> callback, float duration) {
    engine::Node* panel = node()->Find("main_canvas/root/background");
    if (!panel) return false;
    float banner = ScreenSizeHelper::GetHeightInPixels();
    std::string tag = EffectTag();
    engine::Fade(Group(panel), 0, 0.45)->SetId(tag);
    engine::Handle<PlayStartScene> self(this);
    auto seq = engine::Sequence::Create();
    seq->AppendInterval(duration);
    // The close mirrors the opening: a short lift of 0.1 s, then a drop of 0.35 s to the hidden
    // position. Together they match the 0.45 s fade when the delay is 0.
    seq->Append(engine::Tween::AnchorPosY(panel, banner + 100, 0.1));
    seq->Append(engine::Tween::AnchorPosY(panel, kHiddenY, 0.35));
    seq->AppendCallback([self, callback] {
        if (callback) callback();
        // The callback runs first and may end the scene's life, so the handle is tested before the
        // node is touched.
        if (self) self->node()->SetActive(false);
    });
    seq->SetId(tag);
    return true;
}
}  // namespace cardeloom
