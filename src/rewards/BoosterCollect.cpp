// The collect routine that pays reward lines with flying coins and magic, and the ways to start it: at once,
// or through the step queue framed by the top bar.
#include <algorithm>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITweens.h"
#include "framework/MyAudioHelper.h"
#include "framework/MyStackHelper.h"
#include "framework/ScenesManager/BaseScene.h"
#include "framework/StringExtension.h"
#include "framework/UIEffectHelper.h"
#include "rewards/BoosterHelper.h"
#include "rewards/MainMenuHelper.h"
#include "rewards/MainMenuUI.h"
#include "rewards/RewardEffects.h"

namespace cardeloom {

using Corvinel::Helpers::MyStackHelper;
using Corvinel::ScenesManager::BaseScene;

namespace {

// Pays reward lines by flying pictures from the middle of the screen to their counters. Two entry
// points wrap the routine in three queue steps and one starts it directly; each credits the lines
// at once and calls back when there is no play scene. While it runs, the routine keeps a token of
// its own in the step queue, and it removes that token before it wakes the queue. Pictures can
// vanish during a wait, so they are held by handles and the payment never depends on them.
constexpr const char* kMagicButton = "main_canvas/root/solitaire_board/layout_buttons/booster_magic";

// Skips lines below 1, as the routine does.
void CreditAtOnce(const std::vector<BoosterConfig>& boosters) {
    for (const auto& b : boosters)
        if (b.number >= 1) BoosterHelper::RecordBooster(b.booster, b.number, 1, true);
}

// "x1,234" with its label fading as it rises to world height y.
void AmountLabel(engine::Node* label, float world_y) {
    engine::Node* number = label->Find("number");
    auto* text = number ? number->GetComponent<engine::Label>() : nullptr;
    engine::Vec3 p = label->position();
    auto seq = engine::Sequence::Create();
    // The label rests for 1 s, then rises and fades together during the next second, because Join
    // runs beside the appended move.
    seq->AppendInterval(1);
    seq->Append(engine::Tween::Move(label, {p.x, world_y, p.z}, 1));
    if (text) seq->Join(engine::Fade(text, 0, 1));
    // The label may be destroyed with its parent before the 2 s are over, so the callback tests a
    // handle instead of keeping the bare pointer.
    engine::Handle<engine::Node> h(label);
    seq->AppendCallback([h] {
        if (h) engine::Destroy(h.get());
    });
    seq->SetTarget(label);
}

}  // namespace

// The lines and the callback are taken by value: the routine lives on across its waits, when the
// caller's own objects may be gone.
engine::Routine BoosterHelper::CollectBoosters(engine::Handle<BaseScene> play_scene,
                                               std::vector<BoosterConfig> boosters, std::function<void()> callback) {
    co_await engine::EndOfFrame();
    // A fresh key for each run lets two collects overlap, each deleting only its own token.
    const std::string key = engine::NewGuid();
    MyStackHelper::AppendStack(key);

    engine::Node* menu = MainMenuHelper::main_menu_transform.get();
    // Coins fly to the top bar's icon only if the bar exists, carries its MainMenuUI and has that
    // child; otherwise the overlay and a fixed point stand in.
    engine::Node* coin_icon = menu && menu->GetComponent<MainMenuUI>() ? menu->Find("booster_coins/icon") : nullptr;
    engine::Handle<engine::Node> parent(coin_icon ? menu : Corvinel::Helpers::UIEffectHelper::Get(32767));
    const engine::Vec3 coin_target = coin_icon ? coin_icon->position() : RewardEffects::Units(parent.get(), {3, 5, 0});
    engine::Node* magic_button = play_scene ? play_scene->node()->Find(kMagicButton) : nullptr;
    const engine::Vec3 magic_target =
        magic_button ? magic_button->position() : RewardEffects::Units(parent.get(), {0, -4, 0});

    for (const BoosterConfig& line : boosters) {
        if (line.number < 1) continue;
        const std::string prefab = "reward_fly_" + line.booster + "_ui";
        // Every line that is not coins takes this branch: one picture, one flight of 1 s, then the
        // magic balance.
        if (line.booster != kCoins) {
            engine::Node* fly = parent ? RewardEffects::Create(prefab, parent.get()) : nullptr;
            engine::Handle<engine::Node> fly_h(fly);
            if (fly) {
                fly->SetPosition(RewardEffects::Units(fly, {0, 0, 0}));
                RewardEffects::CurveTo(fly, magic_target, 1);
            }
            RewardEffects::HoldInput(1);
            co_await engine::Wait(1);
            if (fly_h) engine::Destroy(fly_h.get());
            // Outside the picture's test, so the amount is paid even when no picture could be made
            // or it has gone.
            RecordBoosterMagic(line.number, 1, true);
            continue;
        }

        Corvinel::Helpers::MyAudioHelper::PlaySound("coin_shengcheng");
        std::vector<engine::Handle<engine::Node>> copies;
        // Twelve coins, 0.02 s apart, take 0.24 s to appear.
        for (int i = 0; i < 12; ++i) {
            if (engine::Node* coin = parent ? RewardEffects::Create(prefab, parent.get()) : nullptr) {
                auto* group = RewardEffects::Group(coin);
                group->alpha = 0;
                engine::Fade(group, 1, 0.15);
                engine::Vec3 at = RewardEffects::InsideDisc(0.4f, 0.25f);
                coin->SetPosition(RewardEffects::Units(coin, at));
                // Inserting at the front makes the newest coin the first to leave.
                copies.insert(copies.begin(), engine::Handle<engine::Node>(coin));
            }
            co_await engine::Wait(0.02);
        }
        if (engine::Node* label =
                parent ? RewardEffects::Create("reward_booster_coins_label_ui", parent.get()) : nullptr) {
            label->SetPosition(RewardEffects::Units(label, {0, -1, 0}));
            RewardEffects::SetText(label, "number",
                                   "x" + Corvinel::Extensions::StringExtension::ToLongString(line.number));
            AmountLabel(label, RewardEffects::Units(label, {0, 0.2f, 0}).y);
        }
        RewardEffects::HoldInput(0.15);
        // Longer than it looks: with the 0.02 s after the last coin this covers that coin's 0.15 s
        // fade-in before the flights begin.
        co_await engine::Wait(0.15);

        // The balance changes on a timer of its own, so it is paid even if this routine is stopped.
        auto pay = engine::Sequence::Create();
        // Twelve departures 0.1 s apart take 1.2 s, so the balance changes while coins are still
        // leaving. With no copies, the two waits of 0.3 s still put the payment before the
        // callback.
        pay->AppendInterval(0.4);
        // The amount is copied because the line belongs to the routine, which may have ended by
        // then.
        pay->AppendCallback([amount = line.number] { RecordBoosterCoins(amount, 1, true); });
        for (auto& copy : copies) {
            if (copy) RewardEffects::FlyToTarget(copy.get(), coin_target, 0.8f, 0, true);
            RewardEffects::HoldInput(0.1);
            co_await engine::Wait(0.1);
        }
        RewardEffects::HoldInput(0.3);
        co_await engine::Wait(0.3);
    }
    RewardEffects::HoldInput(0.3);
    co_await engine::Wait(0.3);
    // The token must go before the queue is updated, or the queue would still find this run in it.
    // The callback comes last, after both.
    MyStackHelper::DeleteStack(key);
    MyStackHelper::UpdateStack();
    if (callback) callback();
}

void BoosterHelper::CollectBoostersFromShowFreeCoins(const std::vector<BoosterConfig>& boosters,
                                                     std::function<void()> callback) {
    BaseScene* scene = RewardPlayScene();
    if (!scene) {
        CreditAtOnce(boosters);
        if (callback) callback();
        return;
    }
    scene->StartRoutine(CollectBoosters(engine::Handle<BaseScene>(scene), boosters, std::move(callback)));
}

namespace {
// Show the bar without the box progress, collect (taking over the queue), hide the bar.
std::vector<MyStackHelper::StackMethod> CollectSteps(BaseScene* scene, const std::vector<BoosterConfig>& boosters,
                                                     std::function<void()> callback) {
    // The steps run later, when the scene may have been destroyed, so they keep a handle and
    // copies of the lines and callback.
    engine::Handle<BaseScene> h(scene);
    std::vector<MyStackHelper::StackMethod> steps;
    steps.push_back(MainMenuHelper::ViewMenuStep(scene->node()->Find("main_canvas"), false));
    steps.push_back([h, boosters, callback] {
        // With the scene gone the lines are still paid, and false tells the queue that nothing was
        // started; true leaves the queue to the routine, which updates it at its end.
        if (!h) {
            CreditAtOnce(boosters);
            if (callback) callback();
            return false;
        }
        h->StartRoutine(BoosterHelper::CollectBoosters(h, boosters, callback));
        return true;
    });
    steps.push_back(MainMenuHelper::DestoryMenuStep());
    return steps;
}
}  // namespace

// The queue is cleared before the scene is looked up, so pending steps are dropped even when the
// lines are credited at once.
void BoosterHelper::CollectBoostersByStack(const std::vector<BoosterConfig>& boosters, std::function<void()> callback) {
    MyStackHelper::ClearStack();
    BaseScene* scene = RewardPlayScene();
    if (!scene) {
        CreditAtOnce(boosters);
        if (callback) callback();
        return;
    }
    for (auto& step : CollectSteps(scene, boosters, std::move(callback))) MyStackHelper::AppendStack(std::move(step));
    // Comes after the loop, so all three steps are queued before the queue is bound to the scene.
    MyStackHelper::BanndingScene(scene);
}

void BoosterHelper::CollectBoostersByStackNoBannding(const std::vector<BoosterConfig>& boosters,
                                                     std::function<void()> callback) {
    BaseScene* scene = RewardPlayScene();
    if (!scene) {
        CreditAtOnce(boosters);
        if (callback) callback();
        return;
    }
    // Only the pending steps move back; hold tokens of presentations running now are kept.
    auto steps = CollectSteps(scene, boosters, std::move(callback));
    auto& queue = MyStackHelper::stack_queue;
    // One range insert keeps the order: with A and B pending, the queue becomes show, collect,
    // hide, A, B. Inserting step by step at the front would reverse the three.
    queue.insert(queue.begin(), steps.begin(), steps.end());
}

}  // namespace cardeloom
