#pragma once

#include "window/accessibility/viewerdescription.h"

#include <QAccessible>
#include <QTimer>

class PictureBox;
class Viewer;

// What screen readers learn of the picture box, through Qt's accessibility: the "engine
// mechanism", an animation, whose description is the viewer's run state and the picture shown
// and whose help lists the keys. A reader that asks gets the state of that moment. Changes are
// looked for four times a second while a reader listens, rather than at every tick, and reported
// as worthReporting() says. While no reader listens, nothing is looked at, timed or sent. The
// window around the box is a window to readers, not the client area Qt takes a plain widget for.
class MechanismAccessibility : public QAccessible::ActivationObserver
{
public:
    MechanismAccessibility(PictureBox &box, const Viewer &viewer);
    ~MechanismAccessibility() override;

    MechanismAccessibility(const MechanismAccessibility &) = delete;
    MechanismAccessibility &operator=(const MechanismAccessibility &) = delete;

    // Opens Qt's accessibility (accessibilitygate.h); once the first picture is on screen.
    void open();

    void accessibilityActiveChanged(bool active) override;

    const Viewer &viewer() const { return shown; }

private:
    void reportChange();

    PictureBox &box;
    const Viewer &shown;
    QTimer watch;
    ReportedView told;
};
