/*
 * Keeps a cached pointer to the window's Wayland surface current by filtering the events of its
 * QWindow, none of which it consumes. Platform surface and expose events replace the pointer,
 * while a real change of size or state calls the owner's callback instead.
 */
#include "window/wayland/windowsurfacewatch.h"

#include "window/notice/notice.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <qpa/qplatformnativeinterface.h>

WindowSurfaceWatch::WindowSurfaceWatch(QWidget &window, std::function<void()> reshaped)
    : window(window), reshaped(std::move(reshaped))
{
    // The handle is null until the widget has a native window, so that must exist before the watch
    // is constructed.
    window.windowHandle()->installEventFilter(this);
    surface = askQt();
}

wl_surface *WindowSurfaceWatch::askQt() const
{
    static const QByteArray resource = QByteArrayLiteral("surface");
    QWindow *handle = window.windowHandle();
    return handle ? static_cast<wl_surface *>(
                        QGuiApplication::platformNativeInterface()->nativeResourceForWindow(
                            resource, handle))
                  : nullptr;
}

// The window's own handling of a new size or state comes after its filters: the repaint at the
// new size, and the commit that shows it, come later still.
bool WindowSurfaceWatch::eventFilter(QObject *watched, QEvent *event)
{
    // A resize event that repeats the old size, say 640 x 480 again, does not count.
    const bool resized =
        event->type() == QEvent::Resize &&
        static_cast<QResizeEvent *>(event)->size() != static_cast<QResizeEvent *>(event)->oldSize();
    const bool stateChanged = event->type() == QEvent::WindowStateChange &&
                              static_cast<QWindowStateChangeEvent *>(event)->oldState() !=
                                  window.windowHandle()->windowStates();
    if (resized || stateChanged) {
        reshaped();
    } else if (event->type() == QEvent::PlatformSurface) {
        // This event arrives before the destruction, so the pointer is dropped while the surface
        // still stands.
        const bool going = static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
                           QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed;
        surface = going ? nullptr : askQt();
    } else if (event->type() == QEvent::Expose) {
        surface = askQt();
        // Expose events also come when a window is hidden, where a missing surface is normal; the
        // flag limits the notice to one per watch.
        if (!surface && window.windowHandle()->isExposed() && !saidNoSurface) {
            writeNotice(QStringLiteral("Qt gives no Wayland surface for the window; each picture "
                                       "is drawn into the window"));
            saidNoSurface = true;
        }
    }
    return QObject::eventFilter(watched, event);
}
