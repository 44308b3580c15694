// The registrations of every folder, bottom up.
#include "app/GameComponents.h"

#include "app/SolitaireApp.h"
#include "assist/TableAssists.h"
#include "engine/assets/ComponentRegistry.h"
#include "flow/FlowComponents.h"
#include "framework/FrameworkComponents.h"
#include "rewards/RewardsComponents.h"
#include "services/ServiceComponents.h"
#include "table/TableComponents.h"
#include "themes/ThemesComponents.h"
#include "tutorial/TutorialHelper.h"

namespace cardeloom {

// Makes the component types known to the registry by calling each folder's own function, engine
// first, so a folder added later needs its call here too.
void RegisterGameComponents() {
    engine::RegisterEngineComponents();
    Corvinel::RegisterFrameworkComponents();
    RegisterTableComponents();
    RegisterAssistComponents();
    RegisterTutorialComponents();
    RegisterRewardsComponents();
    RegisterThemesComponents();
    RegisterServiceComponents();
    RegisterFlowComponents();
    // The app's own component has no folder function, so it is registered directly by type.
    engine::ComponentRegistry::Register<SolitaireApp>();
}

}  // namespace cardeloom
