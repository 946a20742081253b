#include "window/widgets/fixedsize.h"

#include <QEvent>
#include <QWidget>

FixedSize::FixedSize(QWidget &window, std::function<void()> leaveEnlargedStates)
    : QObject(&window), window(window), leaveEnlargedStates(std::move(leaveEnlargedStates))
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

void FixedSize::restore()
{
    constexpr Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (window.windowState() & enlarged) {
        window.setWindowState(window.windowState() & ~enlarged);
    }
    if (window.size() != window.minimumSize()) {
        if (leaveEnlargedStates) {
            leaveEnlargedStates();
        }
        window.resize(window.minimumSize());
    }
}
