// The opening of a full box: it flies to the middle, bounces open once per reward and flips each reward card
// onto its slot; a tap on the screen then closes it and lets the coin counters count up.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITweens.h"
#include "framework/AudioHelper.h"
#include "framework/BindClick.h"
#include "framework/LoaderHelper.h"
#include "framework/MyStackHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/StringExtension.h"
#include "framework/UIEffectHelper.h"
#include "rewards/BoosterHelper.h"
#include "rewards/RewardEffects.h"
#include "rewards/TreasureBoxHelper.h"
#include "table/TableAssets.h"

namespace cardeloom {

using Corvinel::Helpers::MyAudioHelper;
using Corvinel::Helpers::MyStackHelper;
using Corvinel::ScenesManager::BaseScene;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

namespace {

// 120, 90 and 60 degrees on a circle of 600 whose centre lies 300 below the canvas centre.
const engine::Vec3 kSlotPositions[] = {{-300, 219.6f, 0}, {0, 300, 0}, {300, 219.6f, 0}};

// Gives the target for Move and MovePath, which is why the offset is converted by Units first; the
// slot positions go to LocalMove instead, so the two kinds must not be mixed.
engine::Vec3 At(engine::Node* box, float x, float y) { return RewardEffects::Units(box, {x, y, 0}); }

// The box squashes, stretches and drops a little, then shows its open lid (0.4 s).
engine::Routine StartOpenRewardRunning(engine::Handle<engine::Node> box) {
    // A missing box ends the bounce at once and the cards still come. The handle is tested again
    // after each wait, because the box can be destroyed while the routine sleeps.
    if (!box) co_return;
    engine::Tween::Scale(box.get(), engine::Vec3{1.2f, 0.85f, 1}, 0.2);
    co_await engine::Wait(0.2);
    if (!box) co_return;
    engine::Tween::Scale(box.get(), engine::Vec3{0.8f, 1.2f, 1}, 0.2);
    engine::Tween::Move(box.get(), At(box.get(), 0, -2), 0.2);
    co_await engine::Wait(0.2);
    if (!box) co_return;
    // These two tweens are not waited for: the routine returns 0.4 s after its start while they
    // run on for up to 0.2 s under the flight of the card.
    engine::Tween::Move(box.get(), At(box.get(), 0, -3), 0.15);
    engine::Tween::Scale(box.get(), engine::Vec3{1, 1, 1}, 0.2);
    // From the second reward on the lid is already open, so the swap changes nothing and only the
    // bounce repeats.
    if (engine::Node* closed = box->Find("closed")) closed->SetActive(false);
    if (engine::Node* open = box->Find("open")) open->SetActive(true);
}

// The card turns from its back to its face while it moves to its slot, then bobs for ever.
engine::Routine OpenRewardRunning(engine::Handle<engine::Node> card, engine::Vec3 position) {
    if (!card) co_return;
    MyAudioHelper::PlaySound("reward_baoxiang");
    engine::Node* front = card->Find("front");
    engine::Node* back = card->Find("background");
    // The flip is faked by width: the back widens from 0 to 0.15 s and narrows until 0.25 s, then
    // the face widens from 0.3 to 0.4 s. The face starts at zero width so that it stays hidden
    // until its turn.
    if (front) front->SetLocalScale({0, 1, 1});
    engine::Tween::LocalMove(card.get(), position, 0.25);
    if (back) {
        back->SetLocalScale({0, 1, 1});
        engine::Tween::Scale(back, engine::Vec3{1, 1, 1}, 0.15);
    }
    co_await engine::Wait(0.15);
    if (!card) co_return;
    // The child is looked up again, as the pointer taken before the wait may no longer be valid.
    if ((back = card->Find("background"))) engine::Tween::Scale(back, engine::Vec3{0, 1, 1}, 0.1);
    co_await engine::Wait(0.1);
    if (!card) co_return;
    auto& random = engine::Random::Global();
    // Random values keep the cards from bobbing in step. A card in the middle slot with a rise of
    // 25 swings between 300 and 325. The bob starts only now, 0.25 s in, because the flight to the
    // slot drives the same height until then.
    float rise = random.Range(20.f, 30.f), period = random.Range(2.f, 3.f);
    engine::Tween::LocalMoveY(card.get(), position.y + rise, period)
        ->SetEase(engine::Ease::InOutSine)
        ->SetLoops(-1, engine::LoopType::Yoyo);
    co_await engine::Wait(0.05);
    if (!card) co_return;
    if ((front = card->Find("front"))) engine::Tween::Scale(front, engine::Vec3{1, 1, 1}, 0.1);
    co_await engine::Wait(0.1);
}

void ShowPicture(engine::Handle<engine::Node> card, const ThemeRewardItem& theme) {
    std::string picture = theme.picture;
    // The load may finish after the card or the reward list is gone, so the callback holds a
    // handle and its own copy of the name instead of the theme reference. When the sprite is
    // absent the card keeps the picture it was built with.
    Corvinel::Helpers::LoaderHelper::Get()->LoadBundles({theme.asset_bundle}, [card, picture] {
        engine::Node* icon = card ? card->Find("front/icon") : nullptr;
        auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
        if (!image) return;
        if (auto sprite = TableAssets::GetSprite(picture)) image->sprite = sprite;
        else engine::Log::Warning("reward picture {} is not loaded", picture);
    });
}

}  // namespace

void TreasureBoxHelper::StartTreasureBoxReward(engine::Vec3 start_postion, const TreasureBoxConfig& treasure_box_config,
                                               std::function<void()> callback) {
    // Both themes are picked before it is known whether the box uses them. The one list made here
    // is paid and then shown, so the cards match what the record received.
    auto rewards = DrawRewards(treasure_box_config, ThemeHelper::RandomThemePlayBackground(),
                               ThemeHelper::RandomThemePokerBackground());
    // Paid before the first frame of the opening, so nothing is lost if the opening is cut short.
    PayRewards(rewards);
    // With no play screen there is nothing to animate on. The coins are already in the record, so
    // the counters are told and the callback runs before this method returns.
    BaseScene* scene = RewardPlayScene();
    if (!scene) {
        BoosterHelper::BoosterInvoke(BoosterHelper::kCoins);
        if (callback) callback();
        return;
    }
    // The routine takes its arguments by value and so owns them; the caller's box and list may be
    // gone by its first wait.
    scene->StartRoutine(OpenRunning(start_postion, std::move(rewards), std::move(callback)));
}

engine::Routine TreasureBoxHelper::OpenRunning(engine::Vec3 start_postion, std::vector<Reward> rewards,
                                               std::function<void()> callback) {
    std::string busy;
    // The token filled in here must be handed back to DeleteInputBusy; that happens when the popup
    // fails and again after the last card.
    MyStackHelper::AppendInputBusy(busy);
    engine::Node* overlay = Corvinel::Helpers::UIEffectHelper::Get(32767);
    engine::Handle<engine::Node> box(overlay ? RewardEffects::Create("reward_box_level_star.prefab", overlay)
                                             : nullptr);
    if (box) {
        box->SetPosition(start_postion);
        box->SetLocalScale({0.5f, 0.5f, 1});
        // The flight takes 0.8 s and the first Move of the sequence below starts at 1.4 s, so the
        // two never pull the box at the same time.
        engine::Tween::MovePath(box.get(), {At(box.get(), -2, 5), At(box.get(), 0, 0)}, 0.8,
                                engine::PathType::CatmullRom);
        auto seq = engine::Sequence::Create();
        seq->AppendInterval(0.3);
        seq->Append(engine::Tween::Scale(box.get(), 1.0f, 0.5));
        seq->AppendInterval(0.6);
        seq->Append(engine::Tween::Move(box.get(), At(box.get(), 0, 0.5f), 0.15));
        seq->Append(engine::Tween::Move(box.get(), At(box.get(), 0, -3), 0.25));
        seq->Join(engine::Tween::Scale(box.get(), engine::Vec3{0.9f, 1.1f, 1}, 0.05));
        seq->AppendInterval(0.2);
        seq->Append(engine::Tween::Scale(box.get(), engine::Vec3{1, 1, 1}, 0.05));
        seq->Append(engine::Tween::Scale(box.get(), engine::Vec3{0.9f, 1.1f, 1}, 0.2));
        seq->SetTarget(box.get());
        // The steps add up to 2.25 s, as the joined stretch runs inside the 0.25 s drop; with the
        // margin the wait is 2.45 s.
        co_await engine::Wait(seq->FullDuration() + 0.2);
    }

    MyAudioHelper::PlaySound("open_chest");
    auto* screen = MySceneManager::GetDefault()->Popup<BaseScene>("treasure_box_reward_scene",
                                                                  SceneEffects::ColorFadeInEffect, {}, {}, 0.8f);
    engine::Handle<BaseScene> screen_h(screen);
    engine::Handle<engine::Node> canvas(screen ? screen->node()->Find("normal_canvas") : nullptr);
    // The rewards are already paid, so a popup that fails costs only the show: the box goes, input
    // is released, the counters are told and the callback runs without a tap.
    if (!screen || !canvas) {
        if (box) engine::Destroy(box.get());
        MyStackHelper::DeleteInputBusy(busy);
        BoosterHelper::BoosterInvoke(BoosterHelper::kCoins);
        if (callback) callback();
        MyStackHelper::UpdateStack();
        co_return;
    }
    // From here the box is a child of the popup, like the cards, and is destroyed with it.
    if (box) box->SetParent(canvas.get(), true);
    // The message stays hidden until the cards are out, since a tap does nothing before the click
    // is bound at the end.
    if (engine::Node* message = canvas->Find("bg/message_label")) message->SetActive(false);

    co_await engine::Wait(0.5);
    if (box) {
        if (engine::Node* light = RewardEffects::Create("level_completed_light.prefab", box.get())) {
            light->SetPosition(box->position() + engine::Vec3{0, 0.6f * RewardEffects::UnitLength(box.get()), 0});
            light->SetLocalScale({0.6f, 0.6f, 1});
            light->SetAsFirstSibling();
            RewardEffects::Group(light)->alpha = 226.f / 255.f;
            // A full turn ends where it began, so with linear ease the endless loop shows no jump;
            // the light turns 30 degrees a second.
            engine::Tween::LocalRotate(light, {0, 0, -360}, 12, engine::RotateMode::FastBeyond360)
                ->SetEase(engine::Ease::Linear)
                ->SetLoops(-1);
        }
    }

    size_t slot = 0;
    for (const Reward& r : rewards) {
        // Rewards beyond the three slots are not shown, though they have been paid.
        if (!canvas || slot >= std::size(kSlotPositions)) break;
        co_await StartOpenRewardRunning(box);
        const char* prefab = r.kind == Reward::Kind::PlayBackground    ? "treasure_box_reward_play_background.prefab"
                             : r.kind == Reward::Kind::PokerBackground ? "treasure_box_reward_poker_background.prefab"
                                                                       : "treasure_box_reward_booster_coins.prefab";
        engine::Handle<engine::Node> card(canvas ? RewardEffects::Create(prefab, canvas.get()) : nullptr);
        // The slot number has not moved on yet, so a card that cannot be built leaves no gap: the
        // next one takes its place.
        if (!card) continue;
        if (box) card->SetPosition(box->position());
        if (r.kind == Reward::Kind::Coins)
            RewardEffects::SetText(card.get(), "front/number_label",
                                   "x" + Corvinel::Extensions::StringExtension::ToLongString(r.coins));
        else ShowPicture(card, r.theme);
        // Waiting here brings the rewards one after another, about 0.8 s each with the bounce, so
        // three take about 2.4 s.
        co_await OpenRewardRunning(card, kSlotPositions[slot++]);
    }

    // Input is released before the canvas is tested, so it does not stay blocked when the popup
    // has gone meanwhile.
    MyStackHelper::DeleteInputBusy(busy);
    if (!canvas) co_return;
    if (engine::Node* message = canvas->Find("bg/message_label")) message->SetActive(true);
    engine::Node* bg = canvas->Find("bg");
    if (bg && !bg->GetComponent<engine::Button>()) bg->AddComponent<engine::Button>();
    Corvinel::BindClick(canvas.get(), "bg", [screen_h, callback] {
        if (!screen_h || !screen_h->Available()) return;
        // The empty handler takes the place of this one before the fade starts, so a second tap
        // cannot run the callback twice.
        Corvinel::BindClick(screen_h->node(), "normal_canvas/bg", {});
        BoosterHelper::BoosterInvoke(BoosterHelper::kCoins);
        MySceneManager::GetDefault()->Close(screen_h.get(), SceneEffects::ColorFadeOutEffect);
        if (callback) callback();
    });
}

}  // namespace cardeloom
