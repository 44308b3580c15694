// Result screen: rows and buttons, then the staged pop-in of the title letters, rows and buttons.
#include "flow/LevelCompletedScene.h"

#include <fmt/format.h>

#include "data/GameData.h"
#include "engine/random/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "flow/MySolitaireHelper.h"
#include "flow/PlayScene.h"
#include "framework/BindClick.h"
#include "framework/MyAudioHelper.h"
#include "framework/MyStackHelper.h"
#include "tutorial/TutorialHelper.h"

namespace cardeloom {

namespace {
// Fills the result screen, pays out the reward once, and plays the opening animation in stages.
// StartLevelCompleted draws the reward multiple, writes the rows and wires the buttons, all of
// which end in Collect, where collected_ lets only the first call through. CustomizeOpenEffect
// replaces the standard opening with OpenRunning, a routine that hides the parts by scaling them
// to zero and brings them back group by group. That routine runs the opening callback last, after
// the given duration.
void SetLabel(engine::Node* row, const std::string& text) {
    engine::Node* n = row ? row->Find("label") : nullptr;
    if (auto* label = n ? n->GetComponent<engine::Label>() : nullptr) label->text = text;
}

// Scale up from `from` past `peak` and settle at 1.
engine::SequencePtr Pop(engine::Node* n, float from, float peak, double up, double settle) {
    // The start scale is applied at once rather than by the first tween, so a node hidden at scale
    // 0 appears in the same call.
    n->SetLocalScale({from, from, 1});
    auto seq = engine::Sequence::Create();
    seq->Append(engine::Tween::Scale(n, peak, up));
    seq->Append(engine::Tween::Scale(n, 1.0f, settle));
    return seq;
}
}  // namespace

std::string LevelCompletedScene::ToLongString(int value) {
    // Negating as long long keeps the lowest int value from overflowing. The sign is left off here
    // so that the grouping below counts digits only.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three. For 1234567
        // that is at i = 1 (six left) and i = 4 (three left), giving "1,234,567"; i > 0 prevents a
        // leading comma in "123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

void LevelCompletedScene::Collect(int multiple) {
    if (collected_) return;
    // Set before the callback runs, so a second click or a video that finishes late cannot pay out
    // again, even from inside the callback.
    collected_ = true;
    if (collect_) collect_(multiple);
}

void LevelCompletedScene::StartLevelCompleted(const SolitaireResult& r, std::function<void(int)> collect) {
    collect_ = std::move(collect);
    // Drawn once and kept in the member, so the "xN" on the buttons is the multiple that is later
    // collected.
    reward_multiple = engine::Random::Global().Range(5, 8);
    GameData& g = GameData::Get();
    g.level_easy = false;
    Corvinel::Helpers::MyAudioHelper::PlaySound("victory");
    engine::Handle<LevelCompletedScene> self(this);
    engine::Node* root = node()->Find("main_canvas/root");
    Corvinel::BindClick(root->Find("button_layouts/quit_game_button"), [self] {
        if (self && self->Available()) self->Collect(1);
    });
    engine::Node* video = root->Find("button_layouts/watch_video_button");
    engine::Node* fake = root->Find("button_layouts/fake_video_button");
    std::string multiple = fmt::format("x{}", reward_multiple);
    SetLabel(video, multiple);
    SetLabel(fake, multiple);
    Corvinel::BindClick(video, [self] {
        if (!self || !self->Available()) return;
        MySolitaireHelper::ShowRewardVideoWithLoading([self](bool watched) {
            // The video ends some time after the click, so the scene is checked again here. An
            // unfinished video collects nothing and leaves the buttons usable.
            if (self && watched) self->Collect(self->reward_multiple);
        });
    });
    // Pays the same multiple as the video button, but without showing a video.
    Corvinel::BindClick(fake, [self] {
        if (self && self->Available()) self->Collect(self->reward_multiple);
    });
    engine::Node* time_row = root->Find("default_layouts/play_time");
    engine::Node* score_row = root->Find("default_layouts/play_score");
    SetLabel(time_row, PlayScene::ToTimeString(r.play_second));
    if (time_row) time_row->SetActive(g.time_mode_setting);
    SetLabel(score_row, ToLongString(r.play_score));
    if (score_row) score_row->SetActive(g.score_mode_setting);
    SetLabel(root->Find("default_layouts/play_moves"), std::to_string(r.play_moves));
    // Until the flag is set, the fake button takes the place of the video button, so exactly one
    // of the two is switched on.
    if (!g.tutorial_level_completed_watch_video) {
        if (video) video->SetActive(false);
        if (fake) fake->SetActive(true);
        engine::Handle<engine::Node> fake_h(fake);
        Corvinel::Helpers::MyStackHelper::DelayStack(2.0f, [fake_h] {
            // The flag is set only when the two seconds are over, and even if the button has gone
            // by then; only the highlight depends on the button.
            GameData::Get().tutorial_level_completed_watch_video = true;
            if (fake_h) TutorialHelper::StartButtonTutorial(fake_h.get(), "", {0, 0}, Direction::UP, {0, 0}, {});
        });
    } else {
        if (fake) fake->SetActive(false);
        if (video) video->SetActive(true);
    }
}

bool LevelCompletedScene::CustomizeOpenEffect(std::function<void()> callback, float duration) {
    StartRoutine(OpenRunning(std::move(callback), duration));
    return true;
}

engine::Routine LevelCompletedScene::OpenRunning(std::function<void()> callback, float duration) {
    engine::Node* root = node()->Find("main_canvas/root");
    if (!root) {
        // The callback must run even when there is nothing to animate, because whoever opened the
        // screen is waiting for it.
        if (callback) callback();
        co_return;
    }
    std::string tag = EffectTag();
    auto find = [root](const char* path) { return root->Find(path); };
    const char* letters[] = {"title_y", "title_o", "title_u", "title_w", "title_i", "title_n", "title_mark"};
    const char* rows[] = {"booster_coins", "level_experience", "default_layouts/play_time",
                          "default_layouts/play_score", "default_layouts/play_moves"};
    const char* parts[] = {"title_background/level_star",       "title_background/title_pannel_background",
                           "title_background/left_wheat",       "title_background/right_wheat",
                           "title_background/title_pannel",     "button_layouts/quit_game_button",
                           "button_layouts/watch_video_button", "button_layouts/fake_video_button"};
    // Everything is hidden before the first wait; otherwise the parts would show at full size
    // while the root pops in.
    for (auto* p : parts)
        if (auto* n = find(p)) n->SetLocalScale({0, 0, 1});
    for (auto* p : rows)
        if (auto* n = find(p)) n->SetLocalScale({0, 0, 1});
    engine::Node* pannel = find("title_background/title_pannel");
    for (auto* l : letters)
        if (auto* n = pannel ? pannel->Find(l) : nullptr) n->SetLocalScale({0, 0, 1});
    Pop(root, 0.1f, 1.15f, 0.2, 0.15)->SetId(tag);
    // Matches the length of the root's pop, 0.2 + 0.15 seconds, so the parts start only when the
    // root has settled.
    co_await engine::Wait(0.35);

    if (auto* bg = find("title_background/title_pannel_background")) {
        Pop(bg, 0.1f, 1.15f, 0.2, 0.15)->SetId(tag);
        // The resting height is read before the bounce, which goes 20 below it, 10 above it and
        // back. The background, wheat, star and first letter all start without a wait between
        // them.
        float y = bg->anchoredPosition().y;
        auto bounce = engine::Sequence::Create();
        bounce->Append(engine::Tween::AnchorPosY(bg, y - 20, 0.1));
        bounce->Append(engine::Tween::AnchorPosY(bg, y + 10, 0.15));
        bounce->Append(engine::Tween::AnchorPosY(bg, y, 0.15));
        bounce->SetId(tag);
    }
    for (auto* w : {"title_background/left_wheat", "title_background/right_wheat"})
        if (auto* n = find(w)) Pop(n, 0.3f, 1.2f, 0.35, 0.15)->SetId(tag);
    if (auto* star = find("title_background/level_star")) {
        star->SetLocalScale({0.1f, 0.1f, 1});
        float y = star->anchoredPosition().y;
        auto seq = engine::Sequence::Create();
        seq->Append(engine::Tween::Scale(star, engine::Vec3{0.8f, 1, 1}, 0.35));
        seq->Append(engine::Tween::AnchorPosY(star, y + 60, 0.15));
        seq->Append(engine::Tween::AnchorPosY(star, y, 0.15));
        seq->Append(engine::Tween::Scale(star, engine::Vec3{1, 1, 1}, 0.1));
        seq->Append(engine::Tween::AnchorPosY(star, y + 30, 0.1));
        seq->Append(engine::Tween::AnchorPosY(star, y, 0.1));
        seq->SetId(tag);
        auto floating = engine::Sequence::Create();
        // The star's entrance lasts 0.35 + 0.15 + 0.15 + 0.1 + 0.1 + 0.1 = 0.95 seconds, so the
        // floating starts one second after it ends and the two never move the star at once. Change
        // this number along with the steps above.
        floating->AppendInterval(1.0 + 0.95);
        floating->Append(engine::Tween::AnchorPosY(star, y + 25, 0.9));
        floating->Append(engine::Tween::AnchorPosY(star, y, 0.9));
        floating->SetLoops(-1);
    }
    // The letters are children of this panel, which was scaled to zero above, so they would stay
    // invisible without this. It needs no pop of its own, as its letters are still at zero.
    if (pannel) pannel->SetLocalScale({1, 1, 1});
    for (auto* l : letters) {
        engine::Node* n = pannel ? pannel->Find(l) : nullptr;
        if (!n) continue;
        auto seq = engine::Sequence::Create();
        seq->Append(engine::Tween::Scale(n, 1.5f, 0.25));
        seq->Append(engine::Tween::Scale(n, 0.9f, 0.2));
        seq->Append(engine::Tween::Scale(n, 1.0f, 0.15));
        seq->SetId(tag);
        // Each letter takes 0.6 seconds but the next starts after 0.1, so they ripple. A missing
        // letter is skipped together with its wait.
        co_await engine::Wait(0.1);
    }
    for (auto* p : rows) {
        if (auto* n = find(p)) Pop(n, 0.8f, 1.1f, 0.15, 0.15)->SetId(tag);
        // Unlike the letters, a missing row still takes its 0.1 seconds, so the buttons keep their
        // timing.
        co_await engine::Wait(0.1);
    }
    co_await engine::Wait(0.1);
    if (auto* n = find("button_layouts/quit_game_button")) Pop(n, 0.8f, 1.1f, 0.15, 0.15)->SetId(tag);
    co_await engine::Wait(0.1);
    // Both buttons are popped although only one is active, so this routine need not know which one
    // StartLevelCompleted chose.
    for (auto* p : {"button_layouts/watch_video_button", "button_layouts/fake_video_button"})
        if (auto* n = find(p)) Pop(n, 0.8f, 1.1f, 0.15, 0.15)->SetId(tag);
    if (pannel) {
        // The scale is 1 here, as set above, so the panel's height swings through 1.25, 0.85 and
        // 1.12 before returning to 1. Each Join runs the move alongside the stretch just appended,
        // and the last pair restores the starting values so that the loop repeats without a jump.
        float h = pannel->localScale().y;
        float y = pannel->anchoredPosition().y;
        auto wobble = engine::Sequence::Create();
        wobble->Append(engine::Tween::Scale(pannel, engine::Vec3{1, 1.25f * h, 1}, 0.2));
        wobble->Join(engine::Tween::AnchorPosY(pannel, y + 10, 0.2));
        wobble->Append(engine::Tween::Scale(pannel, engine::Vec3{1, 0.85f * h, 1}, 0.2));
        wobble->Join(engine::Tween::AnchorPosY(pannel, y, 0.2));
        wobble->Append(engine::Tween::Scale(pannel, engine::Vec3{1, 1.12f * h, 1}, 0.2));
        wobble->Join(engine::Tween::AnchorPosY(pannel, y + 5, 0.2));
        wobble->Append(engine::Tween::Scale(pannel, engine::Vec3{1, h, 1}, 0.2));
        wobble->Join(engine::Tween::AnchorPosY(pannel, y, 0.2));
        wobble->AppendInterval(2.0);
        wobble->SetLoops(-1);
    }
    // With every letter present the stages above have waited 0.35 + 0.7 + 0.5 + 0.1 + 0.1 = 1.75
    // seconds, and the duration comes on top of that.
    co_await engine::Wait(duration);
    if (callback) callback();
}
}  // namespace cardeloom
