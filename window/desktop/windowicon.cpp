#include "window/desktop/windowicon.h"

#include <QIcon>
#include <QString>

namespace {
constexpr int iconSizes[] = {32, 64};
}

// Only named here: the files are read when the icon is first given to a window.
QIcon carriedWindowIcon()
{
    QIcon icon;
    for (const int size : iconSizes) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/radialview.png").arg(size));
    }
    return icon;
}
