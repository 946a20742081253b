#include "window/runtime/qtruntime.h"

#include "window/pictures/carriedframes.h"
#include "window/pictures/framesource.h"
#include "window/widgets/picturebox.h"
#include "window/windowsystem/windowsystem.h"

#include <QCoreApplication>

#include <algorithm>
#include <string>

namespace {
constexpr std::chrono::nanoseconds countDuration{100};
// Keeps counts x 100 ns within the clock's range; that is over a year of pause.
constexpr RunTime::Counts longestWait = 1'000'000'000'000'000;
} // namespace

QtRunTime::QtRunTime(MainWindow &window, WindowSystem &windowSystem, FrameSource &pictures)
    : window(window), windowSystem(windowSystem), pictures(pictures)
{}

const Picture *QtRunTime::pictureOf(int picture)
{
    if (picture < 0 || picture >= MainWindow::imageHolderCount) {
        raiseError("there is no " + CarriedFrames::named(picture));
    }
    // The other pictures are decoded and sent only after the first has gone out. On X11 nothing
    // may compete with it until the server has drawn it: the pictures go to the server whole,
    // and the wait here is for the answer to the round trip that followed it. A Wayland
    // compositor maps the pictures' memory instead of being sent them, and nothing waits.
    windowSystem.awaitDrawn();
    // Sent to the display as the frame table takes it, after the first picture and before the
    // first pause: sent from a pause instead, a large picture to a busy server holds the loop up
    // past its pause, and the next pictures then flash by to catch up.
    sendAhead(picture);
    return &holderPicture(picture);
}

const PixmapPicture &QtRunTime::holderPicture(int picture)
{
    auto &held = holderPictures[std::size_t(picture)];
    if (!held) {
        const QPixmap taken = pictures.take(picture, window.devicePixelRatioF());
        window.setImageHolderPicture(picture, taken);
        held = std::make_unique<const PixmapPicture>(taken);
    }
    return *held;
}

void QtRunTime::sendAhead(int picture)
{
    windowSystem.keep(holderPicture(picture).pixmap);
}

// Decoded and sent to the display before the window is shown, and held by the picture box from
// the start: the window's first paint, the first that the display shows of it, has it in place
// of an empty box, and it is on the window when the engine shows it. The others decode once it
// has gone out, on X11 once the server has drawn it (see pictureOf).
void QtRunTime::showFirstPicture()
{
    sendAhead(0);
    window.pictureBox()->setPicture(holderPicture(0).pixmap);
}

void QtRunTime::show(const Picture *picture)
{
    // Every picture the engine holds came from pictureOf.
    window.pictureBox()->setPicture(picture ? static_cast<const PixmapPicture *>(picture)->pixmap
                                            : QPixmap());
    // On screen now, so that the pause that follows shows it for its whole length.
    presentAndIdle();
}

// After a new picture, and after each turn of the event loop: an exposure may have made Qt put
// back its own, older copy of the picture box, and the picture then goes back over it.
void QtRunTime::presentAndIdle()
{
    windowSystem.present(*window.pictureBox());
    windowSystem.idle();
}

// Sleeps against a monotonic deadline rather than counting, so the pause costs no CPU. Each
// pause runs from the end of the one before, so the time a tick spends on its rules, its picture
// and its pump is taken out of the pause instead of added to it: the period is the pause.
// The sleep is the event loop's own, so the window system is answered all along: an uncovered
// window gets its picture back, a ping its reply, and a close, Esc or a double-click ends the
// pause at once. Other input that comes meanwhile waits in deliver() for the pump.
void QtRunTime::wait(Counts counts)
{
    const auto now = std::chrono::steady_clock::now();
    const auto pause = countDuration * std::int64_t(std::min(counts, longestWait));
    pauseEnd = pauseEnd ? std::max(now, *pauseEnd + pause) : now + pause;
    if (*pauseEnd <= now) {
        return;
    }
    pauseTimer.wakeAt(*pauseEnd);
    while (!ending && std::chrono::steady_clock::now() < *pauseEnd) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        presentAndIdle();
    }
}

void QtRunTime::pumpEvents()
{
    dispatching = true;
    waitingInput.drain([this](const HandlerCall &call) { run(call); });
    afterWaitingInput.reset();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    dispatching = false;
    presentAndIdle();
    throwIfEnded();
}

void QtRunTime::handInputTo(Viewer &viewer)
{
    engine = &viewer;
}

void QtRunTime::deliver(const HandlerCall &call)
{
    if (dispatching) {
        run(call);
    } else if (!ending && !endsTheProgram(call)) {
        waitingInput.push(call);
    }
}

// The call is tried on a copy of the viewer as the next pump will find it, with the calls that
// wait before this one already run there; the copy is never shown. An end the handler raises
// there is the program's end now, so that Esc and the double-click end it at once however long
// the pause, as a close does, and the handlers alone still say which input ends it. Whatever
// else the call does waits for the pump.
bool QtRunTime::endsTheProgram(const HandlerCall &call)
{
    if (!afterWaitingInput) {
        afterWaitingInput.emplace(*engine);
    }
    try {
        call.runOn(*afterWaitingInput);
    } catch (...) {
        ending = std::current_exception();
        return true;
    }
    return false;
}

void QtRunTime::run(const HandlerCall &call)
{
    if (ending) {
        return;
    }
    try {
        call.runOn(*engine);
    } catch (...) {
        ending = std::current_exception();
    }
}

void QtRunTime::endProgram()
{
    throw ProgramEnd{};
}

void QtRunTime::raiseError(std::string_view message)
{
    throw RunTimeError(std::string(message));
}

void QtRunTime::endFromWindowSystem()
{
    if (!ending) {
        ending = std::make_exception_ptr(ProgramEnd{});
    }
}

void QtRunTime::throwIfEnded() const
{
    if (ending) {
        std::rethrow_exception(ending);
    }
}
