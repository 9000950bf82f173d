#pragma once
// The quest windows the mirror's notifies refresh.
#include "quest/UIAchievement.h"
#include "quest/UIDayWeekQuest.h"
#include "quest/UIMainQuest.h"
#include "quest/UISeasonPass.h"
