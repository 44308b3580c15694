// Every component type the game's prefabs can name. Each folder registers its own types (a type is named once,
// by its TypeName()); the package builder's list of types is written from this registry at build time.
#pragma once

namespace cardeloom {

// Safe to call more than once.
void RegisterGameComponents();

}  // namespace cardeloom
