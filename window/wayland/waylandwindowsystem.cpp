#include "window/wayland/waylandwindowsystem.h"

#include "window/notice/notice.h"
#include "window/wayland/waylandserverframes.h"
#include "window/widgets/picturebox.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client-core.h>

#include <string>

namespace {
// Qt 6.4 reaches its display only through the platform's native interface.
wl_display *qtDisplay()
{
    return static_cast<wl_display *>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
}

QString drawnIntoTheWindow(const QString &why)
{
    return why + "; each picture is drawn into the window";
}
} // namespace

std::unique_ptr<WaylandWindowSystem> WaylandWindowSystem::create(QWidget &window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return nullptr;
    }
    wl_display *display = qtDisplay();
    std::unique_ptr<WaylandServerFrames> frames;
    if (display) {
        std::string why;
        frames = WaylandServerFrames::create(display, window, why);
        if (!frames) {
            writeNotice(drawnIntoTheWindow(QString::fromStdString(why)));
        }
    }
    return std::unique_ptr<WaylandWindowSystem>(
        new WaylandWindowSystem(display, std::move(frames)));
}

WaylandWindowSystem::WaylandWindowSystem(wl_display *display,
                                         std::unique_ptr<WaylandServerFrames> frames)
    : display(display), frames(std::move(frames))
{}

WaylandWindowSystem::~WaylandWindowSystem() = default;

void WaylandWindowSystem::keep(const QPixmap &picture)
{
    if (frames) {
        frames->add(picture);
    }
}

void WaylandWindowSystem::present(PictureBox &box)
{
    const QRect stale = box.takeStaleArea();
    if (stale.isEmpty()) {
        return;
    }
    if (frames) {
        if (box.coversPicture(stale) && frames->show(box.picture(), box.inWindow(stale))) {
            return;
        }
        frames->yieldToRepaint();
    }
    box.repaint(stale);
}

void WaylandWindowSystem::leaveBrokenConnection()
{
    if (frames) {
        frames->connectionBroke();
    }
    display = nullptr;
    reconnected = true;
}

// Qt has made its new connection by the time the program runs again after the old one broke.
void WaylandWindowSystem::rejoin()
{
    reconnected = false;
    display = qtDisplay();
    if (frames && display && !frames->rejoin(display)) {
        writeNotice(drawnIntoTheWindow(
            QStringLiteral("the new compositor offers no subsurfaces or shared memory")));
    }
}

void WaylandWindowSystem::idle()
{
    if (reconnected) {
        rejoin();
    }
    if (frames) {
        frames->catchUp();
    }
    // A full socket or a lost compositor is left to Qt, which sends the rest when it next can
    // and reports a lost compositor itself.
    if (display) {
        wl_display_flush(display);
    }
}

// Where the compositor offers to draw no title bar (weston, mutter), Qt draws its own, and its
// maximize button asks for the state whatever the window's size limits; weston then holds the
// window to the size it configured and ends the connection at the next picture of another size.
// A title bar the compositor draws (KWin's) offers no maximize for a window of fixed size. Qt's
// own title bar is what gives the window frame margins.
bool WaylandWindowSystem::holdsEnlargedWindowsToTheirSize(const QWindow &window) const
{
    return !window.frameMargins().isNull();
}
