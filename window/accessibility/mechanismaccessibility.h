#pragma once

#include "window/accessibility/viewerdescription.h"

#include <QAccessible>
#include <QTimer>

class PictureBox;
class Viewer;

// What screen readers learn of the picture box, through Qt's accessibility: the "engine
// mechanism", an animation, whose description is the viewer's run state and the picture shown
// and whose help lists the keys. A reader that asks gets the state of that moment. Changes are
// reported while a reader listens, looked for a few times a second rather than at every tick: a
// change of the run state, and in a state that does not run, a step to another picture. A running
// picture changes ten times a second, hundreds at the fastest pace; reported, it would flood the
// reader and the bus. While no reader listens, nothing is looked at, timed or sent.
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
    RunState reportedState = RunState::Stopped;
    int reportedPicture = 0;
};
