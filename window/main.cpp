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
    FrameDecoder decoder(CarriedFrames::resources());
    QApplication app(argc, argv);
    endAtOnce(runSession(decoder));
}
