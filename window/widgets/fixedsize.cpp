#include "window/widgets/fixedsize.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

FixedSize::FixedSize(QWidget &window, std::function<void()> leaveStatesQtCannotSee)
    : QObject(&window), window(window), leaveStatesQtCannotSee(std::move(leaveStatesQtCannotSee))
{
    window.installEventFilter(this);
}

bool FixedSize::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window &&
        (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)) {
        // Not from inside the window system's own notification, which is still being handled.
        QMetaObject::invokeMethod(this, &FixedSize::restore, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void FixedSize::takeEnlargedSizeThenLeave()
{
    takesEnlargedSize = true;
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void FixedSize::restore()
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
