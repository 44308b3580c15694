// Lifecycle hooks of the game. The record is committed to the store on every trip to the background, so a
// process killed while away loses nothing.
#include "app/SolitaireApp.h"

#include <string>

#include "data/GameData.h"
#include "data/StatisticsHelper.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "flow/MySolitaireHelper.h"
#include "framework/AudioHelper.h"
#include "services/GoogleAdHelper.h"

namespace cardeloom {

void SolitaireApp::OnAppStart() {
    // The developer console's device check has no devices listed in this build.
    UIEffectHelper::Get(32767);
    engine::Handle<SolitaireApp> self(this);
    MySolitaireHelper::AppStart([self] {
        if (self) self->StartRoutine(self->StartLongTimeOperation());
    });
}

void SolitaireApp::OnAppResume() {
    if (!GameData::FlushAndCommit()) engine::Log::Error("the player record could not be committed");
}

bool SolitaireApp::ShowsAppOpen(float leave_second) {
    return leave_second > kAppOpenAbsence && StatisticsHelper::IsRealityPlayer();
}

void SolitaireApp::OnAppActive(float leave_second) {
    if (ShowsAppOpen(leave_second)) GoogleAdHelper::Get()->ShowAppOpenAd();
}

void SolitaireApp::OnAppExit() {
    if (!GameData::FlushAndCommit()) engine::Log::Error("the player record could not be committed");
}

engine::Routine SolitaireApp::StartLongTimeOperation() {
    StatisticsHelper::UpdateStatistics();
    co_await engine::NextFrame();
    // A player who muted the game hears no advertisement either.
    GoogleAdHelper::SetApplicationMuted(Corvinel::Helpers::AudioHelper::GetSound()->IsMuteVolume());
    GoogleAdHelper::Get()->Initialize();
}

engine::Node* UIEffectHelper::Get(int sorting_order) {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    std::string name = "UIEffectHelper_" + std::to_string(sorting_order);
    if (engine::Node* found = world->Find(name)) return found;
    engine::Node* node = world->CreateNode(name);
    auto* canvas = node->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sorting_order;
    node->AddComponent<engine::CanvasScaler>();
    return node;
}

}  // namespace cardeloom
