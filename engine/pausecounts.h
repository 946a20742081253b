#pragma once

#include "engine/runtime.h"

// How many counts a pause makes for a pause count: the counter runs 0, 1, 2, ... while it does
// not exceed the pause count, so floor(pauseCount) + 1 counts for a pause count >= 0 and none
// for a negative one (or NaN).
RunTime::Counts pauseCounts(float pauseCount);
