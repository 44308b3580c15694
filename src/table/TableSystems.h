// Everything on and under the board, for the files that work with the board's piles and systems together.
#pragma once

#include "table/AvailableSystem.h"
#include "table/CollectSoundSystem.h"
#include "table/CollectStack.h"
#include "table/DisableSystem.h"
#include "table/MovesSystem.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/ScoreSystem.h"
#include "table/SolitaireBoard.h"
#include "table/StepBufferSystem.h"
#include "table/TableAids.h"
#include "table/TimingSystem.h"
