#pragma once

#include "engine/runtime.h"

// How many counts a pause makes for delay count k: the counter runs 0, 1, 2, ... while it does
// not exceed k, so floor(k) + 1 counts for k >= 0 and none for a negative k (or NaN).
RunTime::Counts delayCounts(float k);
