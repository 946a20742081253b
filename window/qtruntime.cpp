#include "window/qtruntime.h"

#include "window/fixedsize.h"
#include "window/mainwindow.h"
#include "window/picturebox.h"
#include "window/x11colourdepth.h"
#include "window/x11picturecache.h"
#include "window/x11windowhints.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

namespace {
constexpr std::chrono::nanoseconds countDuration{100};
// Keeps counts x 100 ns within the clock's range; that is over a year of pause.
constexpr RunTime::Counts longestWait = 1'000'000'000'000'000;
} // namespace

QtRunTime::QtRunTime(MainWindow &window)
    : window(window), wayland(WaylandConnection::ofApplication())
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform has the interface too, without a connection.
    if (x11 && x11->connection()) {
        x11Connection = x11->connection();
        const auto id = std::uint32_t(window.winId());
        if (const int depth = x11WindowDepth(x11Connection, id); depth < leastPaintableDepth) {
            raiseError("the display has " + std::to_string(depth) +
                       "-bit colour; the pictures need " + std::to_string(leastPaintableDepth) +
                       " bits a pixel or more");
        }
        const X11WindowHints hints(x11Connection, id);
        hints.offerNoResize();
        new FixedSize(window, [hints] { hints.leaveEnlargedStates(); }); // owned by the window
    } else {
        new FixedSize(window);
    }
    serverPictures = X11PictureCache::create(x11Connection, window);
    if (serverPictures) {
        window.picture1()->useServerPictures(serverPictures.get());
    }
}

QtRunTime::~QtRunTime()
{
    if (pictureDrawnSequence) {
        xcb_discard_reply(x11Connection, *pictureDrawnSequence);
    }
}

const Picture *QtRunTime::pictureOf(int imageHolder)
{
    if (imageHolder < 1 || imageHolder > MainWindow::imageHolderCount) {
        raiseError("no image holder Image" + std::to_string(imageHolder));
    }
    const PixmapPicture &picture = window.imageHolderPicture(imageHolder);
    // Sent to the server as the frame table takes it, after the first picture is on screen and
    // before the first pause: sent from a pause instead, a large picture to a busy server holds
    // the loop up past its pause, and the next pictures then flash by to catch up.
    sendAhead(imageHolder);
    return &picture;
}

void QtRunTime::sendAhead(int imageHolder)
{
    if (serverPictures) {
        serverPictures->add(window.imageHolderPicture(imageHolder).pixmap);
    }
}

void QtRunTime::show(const Picture *picture)
{
    // Every picture the engine holds came from pictureOf.
    PictureBox *box = window.picture1();
    box->setPicture(picture ? static_cast<const PixmapPicture *>(picture)->pixmap : QPixmap());
    // On screen now, so that the pause that follows shows it for its whole length.
    putOnDisplay(box->presentPicture());
}

// Sleeps against a monotonic deadline rather than counting, so the pause costs no CPU. Each
// pause runs from the end of the one before, so the time a tick spends on its rules, its picture
// and its pump is taken out of the pause instead of added to it: the period is the pause.
// The sleep is the event loop's own, so the window system is answered all along: an uncovered
// window gets its picture back, a ping its reply, and a close ends the pause at once. Input that
// comes meanwhile waits in deliver() for the pump.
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
        putOnDisplay(window.picture1()->presentPicture());
    }
}

void QtRunTime::rtcDoEvents()
{
    dispatching = true;
    waitingInput.drain([this](const HandlerCall &call) { run(call); });
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    dispatching = false;
    putOnDisplay(window.picture1()->presentPicture());
    throwIfEnded();
}

void QtRunTime::handInputTo(Form1 &form)
{
    handlers = &form;
}

void QtRunTime::deliver(const HandlerCall &call)
{
    if (dispatching) {
        run(call);
    } else if (!ending) {
        waitingInput.push(call);
    }
}

void QtRunTime::run(const HandlerCall &call)
{
    if (ending) {
        return;
    }
    try {
        call.runOn(*handlers);
    } catch (...) {
        ending = std::current_exception();
    }
}

// Qt's X11 backend sends its buffered requests when its own event loop goes idle, which never
// happens here: push them out now. A picture is followed by a round trip whose answer is awaited
// before the next picture goes out, so a fast pace cannot queue frames faster than the server
// draws them, which would hold up every other client of the display; at an ordinary pace the
// answer is long there, and nothing waits.
void QtRunTime::putOnDisplay(bool pictureDrawn)
{
    wayland.flush(); // without it, Qt would send this picture together with the next
    if (!x11Connection) {
        return;
    }
    if (pictureDrawn) {
        if (pictureDrawnSequence) {
            std::free(xcb_get_input_focus_reply(
                x11Connection, xcb_get_input_focus_cookie_t{*pictureDrawnSequence}, nullptr));
        }
        pictureDrawnSequence = xcb_get_input_focus(x11Connection).sequence;
    }
    xcb_flush(x11Connection);
}

void QtRunTime::vbaEnd()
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
