// The play aids the card table calls into: hints, the idle hint, the magic wand and replay, plus the
// registration of their component types for prefabs.
#pragma once

#include "assist/AutoHintSystem.h"
#include "assist/HintSystem.h"
#include "assist/ReplaySystem.h"
#include "assist/ResurrectionSystem.h"

namespace cardeloom {

// Registers the aids' components (and the dialogs') under their type names and gives every board built from
// now on its aids; safe to call more than once.
void RegisterAssistComponents();

}  // namespace cardeloom
