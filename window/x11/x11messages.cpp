#include "window/x11/x11messages.h"

// Qt's X11 plugin says this once and then ends the program itself.
PlatformMessages::Reading X11Messages::read(const QString &message) const
{
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        return Reading::fatal(QStringLiteral("lost the connection to the display"));
    }
    return Reading::notOurs();
}
