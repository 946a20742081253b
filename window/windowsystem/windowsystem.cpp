/*
 * Takes the box's stale area, which empties it, and repaints just that.
 */
#include "window/windowsystem/windowsystem.h"

#include "window/widgets/picturebox.h"

void WindowSystem::present(PictureBox &box)
{
    const QRect stale = box.takeStaleArea();
    if (!stale.isEmpty()) {
        box.repaint(stale);
    }
}
