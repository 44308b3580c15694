// The application object on the root prefab: starts the play flow, flushes the player record when the game
// leaves the foreground or quits, and may show an app-open advertisement after a long absence.
#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "framework/Program.h"

namespace cardeloom {

class SolitaireApp : public Corvinel::Program {
public:
    static constexpr float kAppOpenAbsence = 300;  // seconds in the background before an app-open advertisement

    void OnAppStart() override;
    void OnAppResume() override;
    void OnAppActive(float leave_second) override;
    void OnAppExit() override;

    // Run once the first game is up: statistics rows, then the advertising service.
    engine::Routine StartLongTimeOperation();
    // Whether coming back after leave_second seconds shows an app-open advertisement.
    static bool ShowsAppOpen(float leave_second);

    std::string TypeName() const override { return "SolitaireApp"; }
};

}  // namespace cardeloom
