// Reward and mode pictures of the UI kit.
#pragma once

#include "Canvas.h"

namespace artgen {

void Coin(Image& image);
void StarPicture(Image& image);
void Chest(Image& image, bool open);
// Level 0 copper, 1 silver, 2 gold, 3 the crystal cup of a perfect month.
void Cup(Image& image, int level);
void NewGame(Image& image);
void DailyChallenge(Image& image);
// The stamp of a won daily challenge, on time or late.
void ChallengeStamp(Image& image, bool late);

}  // namespace artgen
