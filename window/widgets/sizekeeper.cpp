#include "window/widgets/sizekeeper.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

SizeKeeper::SizeKeeper(QWidget &window, std::function<void()> leaveStatesQtCannotSee)
    : QObject(&window), window(window), leaveStatesQtCannotSee(std::move(leaveStatesQtCannotSee))
{
    window.installEventFilter(this);
}

bool SizeKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window &&
        (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)) {
        // Not from inside the window system's own notification, which is still being handled.
        QMetaObject::invokeMethod(this, &SizeKeeper::restore, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void SizeKeeper::takeEnlargedSizeThenLeave()
{
    takesEnlargedSize = true;
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void SizeKeeper::restore()
{
    constexpr Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
    // Through the window's handle, which only asks: the widget's own state change would put its
    // earlier size back at once, before the compositor has let the window leave the state, and
    // a compositor that holds the state to its size would end the connection.
    if (takesEnlargedSize && window.windowState() & enlarged) {
        window.windowHandle()->setWindowStates(window.windowState() & ~enlarged);
        return;
    }
    if (window.windowState() & enlarged) {
        window.setWindowState(window.windowState() & ~enlarged);
    }
    if (window.size() != window.minimumSize()) {
        if (leaveStatesQtCannotSee) {
            leaveStatesQtCannotSee();
        }
        window.resize(window.minimumSize());
    }
}
