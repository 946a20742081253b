#include "window/session.h"

#include "window/picturebox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
constexpr int exposeTimeoutMs = 20000;
constexpr int exposePollMs = 20;

int reportError(const char *what)
{
    std::cerr << "radialview: " << what << '\n';
    return 1;
}
} // namespace

Session::Session()
{
    connectInput();
}

Session::Session(FrameDecoder &decoder) : window(decoder)
{
    connectInput();
}

void Session::connectInput()
{
    runTime.handInputTo(engine);
    PictureBox *box = window.picture1();
    QObject::connect(box, &PictureBox::keyPressed, box,
                     [this](qint16 keyAscii) { runTime.deliver(HandlerCall::keyPress(keyAscii)); });
    QObject::connect(box, &PictureBox::mouseMoved, box,
                     [this](qint16 button, qint16 shift, float x, float y) {
                         runTime.deliver(HandlerCall::mouseMove(button, shift, x, y));
                     });
    QObject::connect(box, &PictureBox::clicked, box,
                     [this] { runTime.deliver(HandlerCall::click()); });
    QObject::connect(box, &PictureBox::doubleClicked, box,
                     [this] { runTime.deliver(HandlerCall::dblClick()); });
    QObject::connect(&window, &MainWindow::closeRequested, &window,
                     [this] { runTime.endFromWindowSystem(); });
}

void Session::waitUntilExposed()
{
    QTimer wakeUp;
    wakeUp.start(exposePollMs);
    QElapsedTimer waited;
    waited.start();
    while (!window.windowHandle()->isExposed()) {
        runTime.throwIfEnded();
        if (waited.hasExpired(exposeTimeoutMs)) {
            throw RunTimeError("the window system never showed the window");
        }
        // Input that arrives before Activate waits in the run time for the first pump. Qt's own
        // holding back of input (ExcludeUserInputEvents) would not do: under the glib loop what
        // it holds is not dispatched by a later pump until some other event comes.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

int Session::run()
{
    try {
        window.show();
        // While the server maps the window: the pictures, whose decoding went on while the window
        // was built, and the first of them to the server, so that Activate has only to show it.
        window.takePictures();
        runTime.sendAhead(1);
        waitUntilExposed();
        engine.Form_Activate();
    } catch (const ProgramEnd &) {
        window.hide();
        return 0;
    } catch (const RunTimeError &error) {
        return reportError(error.what());
    }
}

int runSession(FrameDecoder &decoder)
{
    // Before any window exists: Wayland reads the app id when a window is made, and the
    // compositor matches it to the menu entry of that name.
    QGuiApplication::setDesktopFileName(QStringLiteral(RADIALVIEW_APP_ID));
    try {
        Session session(decoder);
        return session.run();
    } catch (const RunTimeError &error) {
        return reportError(error.what());
    }
}

void endAtOnce(int status)
{
#if defined(__SANITIZE_ADDRESS__)
    // The leak check would otherwise run at exit, which this skips.
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(status);
}
