// Registers the play flow's screens so their prefabs can carry them.
#pragma once

namespace cardeloom {

void RegisterFlowComponents();

}  // namespace cardeloom
