// The table's component types under the names prefabs use.
#include "table/TableComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "table/CollectStack.h"
#include "table/DisableSystem.h"
#include "table/HandSystemHelper.h"
#include "table/MovesSystem.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/ScoreSystem.h"
#include "table/SolitaireBoard.h"
#include "table/TimingSystem.h"

namespace cardeloom {

void RegisterTableComponents() {
    using engine::ComponentRegistry;
    if (ComponentRegistry::Has("SolitaireBoard")) return;
    Corvinel::Helpers::HandSystemHelper::Install();
    ComponentRegistry::Register<NormalPoker>("NormalPoker");
    ComponentRegistry::Register<SolitaireBoard>("SolitaireBoard");
    ComponentRegistry::Register<NormalStack>("NormalStack");
    ComponentRegistry::Register<CollectStack>("CollectStack");
    ComponentRegistry::Register<NextHideStack>("NextHideStack");
    ComponentRegistry::Register<NextOpenStack>("NextOpenStack");
    ComponentRegistry::Register<DisableSystem>("DisableSystem");
    ComponentRegistry::Register<ScoreSystem>("ScoreSystem");
    ComponentRegistry::Register<TimingSystem>("TimingSystem");
    ComponentRegistry::Register<MovesSystem>("MovesSystem");
}

}  // namespace cardeloom
