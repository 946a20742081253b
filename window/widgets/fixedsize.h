#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Holds a window of fixed size (its minimum size equals its maximum) at that size: a window
// manager that resizes, maximizes or makes it full-screen all the same is asked at once to put
// it back, so that what the window shows and where never changes.
class FixedSize : public QObject
{
    Q_OBJECT

public:
    // leaveEnlargedStates, if given, asks the window system for what Qt's window states cannot
    // say; it is called before the size is asked back.
    explicit FixedSize(QWidget &window, std::function<void()> leaveEnlargedStates = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restore();

    QWidget &window;
    std::function<void()> leaveEnlargedStates;
};
