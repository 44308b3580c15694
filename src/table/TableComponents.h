// Registers the table's components by type name so prefabs can carry them.
#pragma once

namespace cardeloom {

// Safe to call more than once.
void RegisterTableComponents();

}  // namespace cardeloom
