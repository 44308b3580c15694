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

// Fills the engine's component registry with the table's types and installs the hand helper, on
// the first call only, using the registry itself as the record that this was done.
void RegisterTableComponents() {
    using engine::ComponentRegistry;
    // SolitaireBoard stands for the whole list: registering it elsewhere beforehand would make
    // this return early, skipping Install and the other types.
    if (ComponentRegistry::Has<SolitaireBoard>()) return;
    Corvinel::Helpers::HandSystemHelper::Install();
    ComponentRegistry::Register<NormalPoker>();
    ComponentRegistry::Register<SolitaireBoard>();
    ComponentRegistry::Register<NormalStack>();
    ComponentRegistry::Register<CollectStack>();
    ComponentRegistry::Register<NextHideStack>();
    ComponentRegistry::Register<NextOpenStack>();
    ComponentRegistry::Register<DisableSystem>();
    ComponentRegistry::Register<ScoreSystem>();
    ComponentRegistry::Register<TimingSystem>();
    ComponentRegistry::Register<MovesSystem>();
}

}  // namespace cardeloom
