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
#include "framework/UIEffectHelper.h"
#include "services/AppActiveHelper.h"
#include "services/GoogleAdHelper.h"

namespace cardeloom {

void SolitaireApp::OnAppStart() {
    // The developer console's device check has no devices listed in this build.
    Corvinel::Helpers::UIEffectHelper::Get(32767);
    AppActiveHelper::Get();  // watches the focus from the start, for listeners added later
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

}  // namespace cardeloom
