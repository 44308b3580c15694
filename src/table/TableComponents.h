// Registers the table's components by type name so prefabs can carry them, and plugs the table's input
// gate into the step queue.
#pragma once

namespace cardeloom {

// Safe to call more than once.
void RegisterTableComponents();

}  // namespace cardeloom
