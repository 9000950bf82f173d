#pragma once
#include "stage/search/UIWorldMap.h"
#include "stage/search/UIWorldMapSelect.h"
#include "stage/totalwar/UITotalWar.h"
