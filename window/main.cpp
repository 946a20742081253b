#include "window/framedecoder.h"
#include "window/mainwindow.h"
#include "window/platformfailures.h"
#include "window/session.h"

#include <QApplication>

// The pictures decode while Qt connects to the display and builds the window.
int main(int argc, char *argv[])
{
    reportPlatformFailures();
    FrameDecoder decoder(MainWindow::imageHolderResources());
    QApplication app(argc, argv);
    endAtOnce(runSession(decoder));
}
