// The promotion's node tree, built from the UI kit and the table art already in the packages, and its timers.
#include "services/HousePromotionView.h"

#include <limits>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Pacing.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "framework/EscapeInputHelper.h"
#include "framework/LoaderHelper.h"
#include "framework/Text.h"
#include "services/HousePromotionProvider.h"

namespace cardeloom {

namespace {
using engine::Color;
using engine::Node;
using engine::Vec2;

// Open builds one canvas with all the promotion's nodes, stores the callbacks and the pointers the
// timers write to, and only then starts the routine for the format. The routines drive the
// countdown text, the progress bar and the close button. An interstitial or a splash ends by
// itself through Close, while a rewarded one reports its reward and stays until it is closed.
// Button, back key and timers all leave through Close, which reports the end once and destroys the
// whole tree.
constexpr const char* kUi = "assets/builds/common/textures/ui/";

struct Promotion {
    const char* icon;        // in the UI kit
    const char* background;  // a table of the theme catalogue
    std::string title, message;
};

// The remainder picks the entry, so 7 gives case 2, the wand, and 4 lands in the default. Negative
// remainders also land there, so no number is out of range. The texts are looked up on each call.
Promotion PromotionAt(int n) {
    switch (n % 5) {
        case 0:
            return {"icon_calendar.png", "1.png", Corvinel::Localization::Text("promo_daily_title"),
                    Corvinel::Localization::Text("promo_daily_message")};
        case 1:
            return {"icon_theme.png", "2.png", Corvinel::Localization::Text("promo_themes_title"),
                    Corvinel::Localization::Text("promo_themes_message")};
        case 2:
            return {"icon_wand.png", "3.png", Corvinel::Localization::Text("promo_wand_title"),
                    Corvinel::Localization::Text("promo_wand_message")};
        case 3:
            return {"chest_closed.png", "2.png", Corvinel::Localization::Text("promo_treasure_title"),
                    Corvinel::Localization::Text("promo_treasure_message")};
        default:
            return {"icon_wheel.png", "1.png", Corvinel::Localization::Text("promo_wheel_title"),
                    Corvinel::Localization::Text("promo_wheel_message")};
    }
}

// Null when there is no loader, so callers must cope with a missing sprite: Picture falls back to
// a plain colour and ArtLoaded answers false.
std::shared_ptr<const engine::Sprite> Sprite(const std::string& name) {
    auto* loader = Corvinel::Helpers::LoaderHelper::Get();
    return loader ? loader->GetAsset<engine::Sprite>(name) : nullptr;
}

Node* Child(Node* parent, const char* name, Vec2 size, Vec2 pos) {
    Node* n = parent->CreateChild(name);
    n->SetSizeDelta(size);
    n->SetAnchoredPosition(pos);
    return n;
}

Node* Stretch(Node* parent, const char* name) {
    Node* n = parent->CreateChild(name);
    // Anchors on the parent's opposite corners with no extra size make the node cover its parent,
    // whatever size that has.
    n->SetAnchors({0, 0}, {1, 1});
    n->SetSizeDelta({0, 0});
    return n;
}

engine::Image* Picture(Node* n, const std::string& sprite, Color color = Color::White(), bool sliced = false) {
    auto* image = n->AddComponent<engine::Image>();
    image->sprite = Sprite(sprite);
    // Without a sprite the requested tint is dropped for a dark green, so a missing picture shows
    // as a green area instead of a white or tinted block.
    image->color = image->sprite ? color : Color::FromRgba8(40, 90, 60);
    if (sliced) image->type = engine::ImageType::Sliced;
    // Pictures let taps through to what lies behind them; the close button's disc has to switch
    // this back on.
    image->raycastTarget = false;
    return image;
}

engine::Label* Text(Node* n, const std::string& text, float size, Color color) {
    auto* label = n->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

std::string WithNumber(std::string text, int n) {
    // Only the first {0} is replaced, so 3 turns "in {0} s" into "in 3 s". A text without the
    // placeholder comes back unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
    return text;
}
}  // namespace

// The panel picture stands for the whole set; the other pictures are not checked here.
bool HousePromotionView::ArtLoaded() { return Sprite(std::string(kUi) + "panel.png") != nullptr; }

bool HousePromotionView::Open(AdFormat format, int promotion, Callbacks callbacks) {
    engine::World* world = engine::World::Current();
    // Nothing has been created at this point, and neither callback will run after a false result.
    if (!world) return false;
    Promotion p = PromotionAt(promotion);
    const Color ink = Color::FromRgba8(48, 40, 30);

    Node* root = world->CreateNode(kNodeName);
    root->SetAnchors({0, 0}, {1, 1});
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    root->AddComponent<engine::CanvasScaler>();
    auto* view = root->AddComponent<HousePromotionView>();
    view->format_ = format;
    view->callbacks_ = std::move(callbacks);

    // The backdrop takes every tap, so nothing of the game below can be reached while the promotion shows.
    Node* backdrop = Stretch(root, "backdrop");
    auto* shade = backdrop->AddComponent<engine::Image>();
    shade->color = Color::FromRgba8(6, 24, 14, 240);
    // The button has no action yet. Only the splash adds one below, so tapping beside the panel
    // does not close the other formats.
    backdrop->AddComponent<engine::Button>();

    Node* panel = Child(root, "panel", {960, 1480}, {0, 0});
    Picture(panel, std::string(kUi) + "panel.png", Color::White(), true);
    Node* table = Child(panel, "table", {860, 700}, {0, 300});
    Picture(table, std::string("assets/builds/themes/play_backgrounds/") + p.background);
    Node* glow = Child(table, "glow", {620, 620}, {0, 0});
    Picture(glow, std::string(kUi) + "glow.png", Color{1, 0.95f, 0.7f, 0.85f});
    Picture(Child(table, "icon", {340, 340}, {0, 0}), std::string(kUi) + p.icon);
    Node* ribbon = Child(panel, "ribbon", {900, 150}, {0, -120});
    Picture(ribbon, std::string(kUi) + "ribbon.png", Color::White(), true);
    Text(Child(ribbon, "title", {820, 130}, {0, 8}), p.title, 62, Color::White());
    Text(Child(panel, "message", {800, 260}, {0, -340}), p.message, 42, ink);
    Text(Child(panel, "tag", {400, 60}, {-220, 690}), Corvinel::Localization::Text("promo_tag"), 30, ink)->alignment =
        engine::TextAnchor::MiddleLeft;
    view->countdown_ = Text(Child(panel, "countdown", {860, 110}, {0, -540}), "", 46, Color::FromRgba8(150, 60, 20));
    Node* bar = Child(panel, "progress", {700, 40}, {0, -630});
    Picture(bar, std::string(kUi) + "progress_bg.png", Color::White(), true);
    view->progress_ = Picture(Child(bar, "fill", {700, 40}, {0, 0}), std::string(kUi) + "progress_fill.png");
    // With the filled type, fillAmount decides how much of the bar is drawn; ProgressRunning moves
    // it from 0 to 1.
    view->progress_->type = engine::ImageType::Filled;
    view->progress_->fillAmount = 0;
    // The splash runs no progress routine, so its bar would stay empty.
    bar->SetActive(format != AdFormat::AppOpen);

    view->close_button_ = Child(panel, "close_button", {120, 120}, {390, 650});
    auto* disc = Picture(view->close_button_, std::string(kUi) + "btn_grey.png", Color::FromRgba8(70, 70, 70), true);
    // Picture turned this off, but the disc must catch the tap for its button to be clicked.
    disc->raycastTarget = true;
    Picture(Child(view->close_button_, "icon", {84, 84}, {0, 0}), std::string(kUi) + "icon_close.png");
    auto* close = view->close_button_->AddComponent<engine::Button>();
    // The callbacks below capture this handle and test it before use, so one that runs after the
    // view is gone does nothing.
    engine::Handle<HousePromotionView> self(view);
    close->onClick.AddListener([self] {
        if (self) self->Close();
    });

    // The back key belongs to the promotion while it shows: it closes it when the close button is there (the
    // splash always), and never reaches the screens below.
    Corvinel::Helpers::EscapeInputHelper::Get()->Append(
        [self] {
            // During an interstitial's first three seconds the key is swallowed without closing
            // anything.
            if (self && (self->close_button_->activeSelf() || self->format_ == AdFormat::AppOpen)) self->Close();
            return true;
        },
        std::numeric_limits<int>::min(), -1, view);

    switch (format) {
        // The close button is not hidden here, so the player can leave during the countdown, and
        // then no reward is reported.
        case AdFormat::Rewarded: view->StartRoutine(view->RewardRunning()); break;
        case AdFormat::Interstitial:
            view->close_button_->SetActive(false);
            view->StartRoutine(view->CloseLaterRunning());
            break;
        default:
            view->close_button_->SetActive(false);
            // The panel's pictures and labels ignore taps and the close button is hidden, so a tap
            // on the panel reaches the backdrop as well and ends the splash.
            backdrop->GetComponent<engine::Button>()->onClick.AddListener([self] {
                if (self) self->Close();
            });
            view->StartRoutine(view->SplashRunning());
            break;
    }
    return true;
}

engine::Routine HousePromotionView::ProgressRunning(double seconds) {
    double start = engine::Time::time();
    while (engine::Time::time() - start < seconds) {
        // The fraction comes from elapsed time, not from counted frames: 2 seconds into 5 gives
        // 0.4 at any frame rate.
        progress_->fillAmount = static_cast<float>((engine::Time::time() - start) / seconds);
        engine::Pacing::RequestFrames();
        co_await engine::NextFrame();
    }
    // The loop ends without drawing the last step, so the bar is filled up here.
    progress_->fillAmount = 1;
}

engine::Routine HousePromotionView::RewardRunning() {
    // Started but not awaited, so the bar moves while the countdown below runs.
    StartRoutine(ProgressRunning(HousePromotionProvider::kRewardSeconds));
    // Counts 5, 4, 3, 2, 1 with a second each. The cast drops fractions, so a length that is not
    // whole seconds would make the text finish before the bar.
    for (int left = static_cast<int>(HousePromotionProvider::kRewardSeconds); left > 0; --left) {
        countdown_->text = WithNumber(Corvinel::Localization::Text("promo_reward_in"), left);
        co_await engine::Wait(1);
    }
    countdown_->text = Corvinel::Localization::Text("promo_reward_earned");
    // Close stops this routine, so the reward is reported only if the view stayed open for the
    // full countdown.
    if (callbacks_.rewarded) callbacks_.rewarded();
}

engine::Routine HousePromotionView::CloseLaterRunning() {
    StartRoutine(ProgressRunning(HousePromotionProvider::kCloseAfterSeconds));
    // Shows 3, 2, 1, then clears the text and brings up the close button.
    for (int left = static_cast<int>(HousePromotionProvider::kCloseAfterSeconds); left > 0; --left) {
        countdown_->text = WithNumber(Corvinel::Localization::Text("promo_close_in"), left);
        co_await engine::Wait(1);
    }
    countdown_->text.clear();
    close_button_->SetActive(true);
    // A promotion between games never holds the table for long.
    co_await engine::Wait(HousePromotionProvider::kInterstitialSeconds - HousePromotionProvider::kCloseAfterSeconds);
    // Reached 8 seconds after the start, 3 counted down and 5 more waited, unless the player
    // closed it earlier.
    Close();
}

engine::Routine HousePromotionView::SplashRunning() {
    co_await engine::Wait(HousePromotionProvider::kSplashSeconds);
    Close();
}

void HousePromotionView::Close() {
    // A tap, the back key and a timer can each ask to close; only the first call gets through, so
    // closed is reported once.
    if (closed_) return;
    closed_ = true;
    StopAllRoutines();
    if (Corvinel::Helpers::EscapeInputHelper::Exists()) Corvinel::Helpers::EscapeInputHelper::Get()->Remove(this);
    if (callbacks_.closed) callbacks_.closed();
    // Destroyed last, so the callback still runs with the view in place. The component sits on the
    // root node, so the backdrop and panel go with it.
    engine::Destroy(node());
}

void HousePromotionView::OnDestroy() {
    // Covers a view destroyed without Close, whose back key entry would otherwise remain. The
    // closed callback does not run on that path.
    if (Corvinel::Helpers::EscapeInputHelper::Exists()) Corvinel::Helpers::EscapeInputHelper::Get()->Remove(this);
}

}  // namespace cardeloom
