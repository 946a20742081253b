#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

// Another client may destroy the program's top-level window (`xdotool windowclose`); Qt then
// goes on with no window, and the viewer with nothing on screen and nothing to end it. While
// this object lives, the window destroyed by anyone but Qt is closed as the window manager
// closes it, which ends the program with status 0.
class X11WindowLoss final : public QAbstractNativeEventFilter
{
public:
    explicit X11WindowLoss(QWidget &window);
    ~X11WindowLoss() override;

    X11WindowLoss(const X11WindowLoss &) = delete;
    X11WindowLoss &operator=(const X11WindowLoss &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QWidget &window;
};
