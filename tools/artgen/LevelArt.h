// Pictures of the reward shell: the level badge, the experience gem, light rays, the red dot, the dark pill
// behind counters and the back of a reward card.
#pragma once

#include "Canvas.h"

namespace artgen {

void LevelBadge(Image& image);
void ExperienceGem(Image& image);
void LightRays(Image& image);
void RedDot(Image& image);
void Pill(Image& image);
void RewardCardBack(Image& image);

}  // namespace artgen
