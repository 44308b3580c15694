// The game's sound effects, one recipe per sound key.
#pragma once

#include "Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace soundgen {

struct SoundRecipe {
    std::string key;  // the key the game plays, also the file name
    std::function<Buffer()> make;
};

const std::vector<SoundRecipe>& SoundRecipes();

// Frequency of the note `semitones` above middle C.
double Note(double semitones);

}  // namespace soundgen
