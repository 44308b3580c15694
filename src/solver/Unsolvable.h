// The early unsolvability test: cards that can never make their first move because every place they could
// go lies buried under cards of the same kind. Cheap enough to run on every position the search keeps.
#pragma once

#include "solver/SearchState.h"

namespace solver::search {

// True only when the position is certainly lost; false says nothing.
bool Deadlocked(const State& s);

}  // namespace solver::search
