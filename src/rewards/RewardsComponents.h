// Registers the reward widgets and screens so prefabs can carry them.
#pragma once

namespace cardeloom {
void RegisterRewardsComponents();
}
