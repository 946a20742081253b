#include "window/processlimits.h"

#include <csignal>

#include <sys/resource.h>

namespace {
struct Need
{
    int resource;
    const char *what;   // the limit, as the line names it
    const char *ulimit; // the shell's option that sets it
    rlim_t least;
    rlim_t unit; // the line's unit, in the limit's own
    const char *unitName;
};

// Measured on Debian 12: at most 15 descriptors open at once on Wayland (the start failed at
// 19) and 10 on X11 (13); four times the most, for other plugins (input methods, themes,
// accessibility's bus).
constexpr rlim_t leastDescriptors = 64;
// Measured on Debian 12: the start on X11 went without a failed thread from about 130 000 kB, on
// Wayland from about 150 000 kB; each thread reserves its stack and an allocator arena. Room
// beside that for the 2x pictures of a scaled screen (38 MB) and a later Qt.
constexpr rlim_t leastAddressSpace = rlim_t(256) << 20;
constexpr rlim_t kilobyte = 1024;

constexpr Need needs[] = {
    {RLIMIT_NOFILE, "open files", "-n", leastDescriptors, 1, ""},
    {RLIMIT_AS, "address space", "-v", leastAddressSpace, kilobyte, " kB"},
};

QString inUnits(rlim_t amount, const Need &need)
{
    return QString::number(amount / need.unit) + QLatin1String(need.unitName);
}
} // namespace

QString ensureProcessLimits()
{
    std::signal(SIGXFSZ, SIG_IGN);
    for (const Need &need : needs) {
        rlimit limit{};
        if (getrlimit(need.resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
            limit.rlim_cur >= need.least) {
            continue;
        }
        if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= need.least) {
            limit.rlim_cur = need.least;
            if (setrlimit(need.resource, &limit) == 0) {
                continue;
            }
        }
        return QStringLiteral("the limit on %1 is %2 (ulimit %3); the program needs %4")
            .arg(QLatin1String(need.what), inUnits(limit.rlim_cur, need),
                 QLatin1String(need.ulimit), inUnits(need.least, need));
    }
    return {};
}
