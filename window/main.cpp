#include "window/failurereport.h"
#include "window/pictures/carriedframes.h"
#include "window/pictures/framedecoder.h"
#include "window/platformrooms.h"
#include "window/processend.h"
#include "window/processlimits.h"
#include "window/scalesettings.h"
#include "window/session.h"
#include "window/startwatch.h"

#include <QApplication>

#include <cstdlib>

// The pictures decode while Qt connects to the display and builds the window.
int main(int argc, char *argv[])
{
    for (const QString &refusal : {ensureProcessLimits(), refuseUndrawableScales()}) {
        if (!refusal.isEmpty()) {
            return reportFailure(refusal);
        }
    }
    watchTheStart();
    endOnPlatformFailure();
    // Qt 6.8's platform integration (seen on X11) connects to the session bus as it starts, to ask
    // the desktop portal its version (with no bus, libdbus launches one and Qt waits for it), which
    // serves opening files and links from a sandbox: this program opens neither. Qt 6.4 asks
    // nothing there. A setting of the user's own stands.
    setenv("QT_NO_XDG_DESKTOP_PORTAL", "1", 0);
    FrameDecoder decoder(CarriedFrames::resources());
    QApplication app(argc, argv);
    endAtOnce(runSession(decoder));
}
