#include "window/session.h"

#include "window/accessibility/mechanismaccessibility.h"
#include "window/desktop/windowicon.h"
#include "window/failurereport.h"
#include "window/pictures/carriedframes.h"
#include "window/pictures/framedecoder.h"
#include "window/platformrooms.h"
#include "window/startwatch.h"
#include "window/widgets/picturebox.h"
#include "window/widgets/sizekeeper.h"
#include "window/windowsystem/windowsystem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QWindow>

// The viewer's frame table takes one picture from each image holder, which carries one picture.
static_assert(Viewer::pictureCount == MainWindow::imageHolderCount);
static_assert(Viewer::pictureCount == CarriedFrames::count);

namespace {
int reportError(const RunTimeError &error)
{
    return reportFailure(QString::fromStdString(error.what()));
}
} // namespace

Session::Session()
    : Session(std::make_unique<FrameDecoder>(CarriedFrames::resources()), nullptr, {})
{}

Session::Session(FrameDecoder &decoder, const RunTimeLayer &layer)
    : Session(nullptr, &decoder, layer)
{}

Session::Session(std::unique_ptr<FrameDecoder> ownDecoder, FrameDecoder *decoder,
                 const RunTimeLayer &layer)
    : ownDecoder(std::move(ownDecoder)), pictures(decoder ? *decoder : *this->ownDecoder),
      windowSystem(chooseWindowSystem(window)), runTime(window, *windowSystem, pictures),
      layer(layer ? layer(runTime) : nullptr), engine(this->layer ? *this->layer : runTime)
{
    sizeKeeper = new SizeKeeper(window, [this] { windowSystem->leaveStatesQtCannotSee(); });
    onPlatformReconnect([this] { windowSystem->leaveBrokenConnection(); });
    connectInput();
    accessibility = std::make_unique<MechanismAccessibility>(*window.pictureBox(), engine);
}

Session::~Session()
{
    onPlatformReconnect({});
}

void Session::connectInput()
{
    runTime.handInputTo(engine);
    PictureBox *box = window.pictureBox();
    QObject::connect(box, &PictureBox::keyPressed, box, [this](char16_t character) {
        runTime.deliver(HandlerCall::keyPress(character));
    });
    QObject::connect(box, &PictureBox::mouseMoved, box,
                     [this](float x, float y) { runTime.deliver(HandlerCall::mouseMove(x, y)); });
    QObject::connect(box, &PictureBox::clicked, box,
                     [this] { runTime.deliver(HandlerCall::click()); });
    QObject::connect(box, &PictureBox::doubleClicked, box,
                     [this] { runTime.deliver(HandlerCall::doubleClick()); });
    QObject::connect(&window, &MainWindow::closeRequested, &window,
                     [this] { runTime.endFromWindowSystem(); });
}

// A window system that never shows the window is ended by the start's watch.
void Session::waitUntilExposed()
{
    startWaitsFor(windowSystem->showingWaitsFor());
    while (!window.windowHandle()->isExposed()) {
        runTime.throwIfEnded();
        // Input that arrives before the viewer starts waits in the run time for the first pump.
        // Qt's own holding back of input (ExcludeUserInputEvents) would not do: under the glib loop
        // what it holds is not dispatched by a later pump until some other event comes.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

int Session::run()
{
    try {
        runTime.showFirstPicture();
        window.show();
        waitUntilExposed();
        startWaitsFor("the display to draw the first picture");
        // Known once the window is shown: whether Qt draws its title bar there.
        if (windowSystem->holdsEnlargedWindowsToTheirSize(*window.windowHandle())) {
            sizeKeeper->takeEnlargedSizeThenLeave();
        }
        // The first pump comes after the first picture is on screen (drawn, where the display
        // says so): the start's watch is over then. The icon is read and sent there too, so that
        // it costs the start-up nothing; the window manager puts it in the title bar it has drawn.
        // Qt's accessibility opens then as well: its bridge connects to the session bus, where
        // there is none launching one, and the main thread waits for it.
        QMetaObject::invokeMethod(
            &window,
            [this] {
                startFinished();
                window.setWindowIcon(carriedWindowIcon());
                accessibility->open();
            },
            Qt::QueuedConnection);
        engine.run();
    } catch (const ProgramEnd &) {
        window.hide();
        return 0;
    } catch (const RunTimeError &error) {
        return reportError(error);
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
        return reportError(error);
    }
}
