#pragma once
// Declared with the tables, whose rows take it; the mirror keeps it.
#include "data/ShopUserStateData.h"
