#include "window/scalesettings.h"

#include <QByteArrayList>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <optional>

#include <unistd.h>

namespace {
constexpr double windowWidth = 512;
constexpr double windowHeight = 384;
// The twelve pictures and the window's own buffer, each the window's size in the screen's pixels.
constexpr double windowSizedBuffers = 13;
constexpr double bytesPerPixel = 4;
// The X protocol draws at signed 16-bit coordinates: a window wider than this has pixels that no
// request reaches.
constexpr double widestDrawable = 32767;
constexpr double bytesPerMebibyte = 1 << 20;

// A setting, and of its factors the one that matters: the first that is no scale, else the
// largest.
struct Setting
{
    QString named; // NAME=value
    double factor;
};

// Qt ignores a factor it does not read as a number, and so does this.
std::optional<Setting> setting(const char *name)
{
    const QByteArray value = qgetenv(name);
    std::optional<double> chosen;
    // QT_SCREEN_SCALE_FACTORS has one entry a screen: a factor, or a name, '=' and a factor.
    for (const QByteArray &entry : value.split(';')) {
        bool number = false;
        const double factor = entry.mid(entry.lastIndexOf('=') + 1).toDouble(&number);
        if (!number) {
            continue;
        }
        if (!(factor > 0) || !std::isfinite(factor)) {
            chosen = factor;
            break;
        }
        chosen = std::max(chosen.value_or(factor), factor);
    }
    if (!chosen) {
        return std::nullopt;
    }
    return Setting{QLatin1String(name) + '=' + QString::fromLocal8Bit(value), *chosen};
}

double machineBytes()
{
    return double(sysconf(_SC_PHYS_PAGES)) * double(sysconf(_SC_PAGESIZE));
}

QString inMebibytes(double bytes)
{
    return QString::number(bytes / bytesPerMebibyte, 'f', 0) + " MiB";
}
} // namespace

QString refuseUndrawableScales()
{
    QStringList asked;
    double scale = 1;
    for (const char *name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        const std::optional<Setting> found = setting(name);
        if (!found) {
            continue;
        }
        if (!(found->factor > 0) || !std::isfinite(found->factor)) {
            return "cannot draw the window at " + found->named + ": a scale must be above 0";
        }
        // The two multiply.
        asked << found->named;
        scale *= found->factor;
    }
    const QString at = "cannot draw the window at " + asked.join(QLatin1String(" and ")) + ": ";
    const double width = windowWidth * scale;
    if (width > widestDrawable) {
        return at + "it would be " + QString::number(width, 'f', 0) + " pixels wide, beyond " +
               QString::number(widestDrawable, 'f', 0);
    }
    const double bytes = windowSizedBuffers * width * windowHeight * scale * bytesPerPixel;
    if (bytes > machineBytes()) {
        return at + "its pictures would take " + inMebibytes(bytes) + ", more than the machine's " +
               inMebibytes(machineBytes());
    }
    return {};
}
