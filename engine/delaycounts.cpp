#include "engine/delaycounts.h"

#include <cmath>
#include <limits>

RunTime::Counts delayCounts(float k)
{
    if (!(k >= 0)) {
        return 0;
    }
    // A float this large cannot be converted; no pointer position comes near it.
    constexpr auto most = std::numeric_limits<RunTime::Counts>::max();
    if (k >= static_cast<float>(most)) {
        return most;
    }
    return static_cast<RunTime::Counts>(std::floor(k)) + 1;
}
