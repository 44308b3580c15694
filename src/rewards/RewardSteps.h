// The daily features the play flow calls: missions, the daily bonus and the prize wheel.
#pragma once

#include "rewards/DailyBonusHelper.h"
#include "rewards/DailyMissionHelper.h"
#include "rewards/WheelHelper.h"
