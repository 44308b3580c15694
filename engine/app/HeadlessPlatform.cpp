// Headless clock: the game's own unscaled time, so runs are the same on any machine.
#include "engine/app/HeadlessPlatform.h"

#include "engine/core/Time.h"
#include "engine/render/Damage.h"

namespace engine {

double HeadlessPlatform::Now() { return Time::unscaledTime(); }

void HeadlessPlatform::PresentDamage(World&, const DrawList&, const Damage& damage) {
    ++presented_;
    drawn_pixels_ += damage.Area(display_.width, display_.height);
}

}  // namespace engine
