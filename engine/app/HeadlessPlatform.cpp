// Headless clock: the game's own unscaled time, so runs are the same on any machine.
#include "engine/app/HeadlessPlatform.h"

#include "engine/core/Time.h"

namespace engine {

double HeadlessPlatform::Now() { return Time::unscaledTime(); }

}  // namespace engine
