#include "engine/pausecounts.h"

#include <cmath>
#include <limits>

RunTime::Counts pauseCounts(float pauseCount)
{
    if (!(pauseCount >= 0)) {
        return 0;
    }
    // A float this large cannot be converted; no pointer position comes near it.
    constexpr auto most = std::numeric_limits<RunTime::Counts>::max();
    if (pauseCount >= static_cast<float>(most)) {
        return most;
    }
    return static_cast<RunTime::Counts>(std::floor(pauseCount)) + 1;
}
