#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Holds a window of fixed size (its minimum size equals its maximum) at that size: a window
// manager that resizes, maximizes or makes it full-screen all the same is asked at once to put
// it back, so that what the window shows and where never changes. Once told to take the enlarged
// size, the window takes the size it is given in a maximized or full-screen state and then asks
// to leave the state; the window system's answer brings its own size back.
class SizeKeeper : public QObject
{
    Q_OBJECT

public:
    // leaveStatesQtCannotSee, if given, asks the window system to leave the enlarged states that
    // Qt's window states cannot say; it is called before the size is asked back.
    explicit SizeKeeper(QWidget &window, std::function<void()> leaveStatesQtCannotSee = {});

    // For a window system that holds a maximized or full-screen window to the size it configured
    // and that may put the window in those states whatever its size limits: lifts the maximum
    // size, so that Qt answers the state with the size given.
    void takeEnlargedSizeThenLeave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restore();

    QWidget &window;
    std::function<void()> leaveStatesQtCannotSee;
    bool takesEnlargedSize = false;
};
