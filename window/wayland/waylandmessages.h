#pragma once

#include "window/windowsystem/platformmessages.h"

// What Qt's Wayland messages mean to the program, with what the Wayland library said beside
// them: from this object on, the library's complaints are kept for the report instead of
// written on a line of their own.
class WaylandMessages final : public PlatformMessages
{
public:
    WaylandMessages();

    // The connection broken or refused, no shell for the window, or the window's shared memory
    // not made: fatal, unless Qt makes a new connection.
    Reading read(const QString &message) const override;
    // What the library said, and what to install where Qt has no Wayland plugin.
    QString explainStartFailure(const QString &complaint) const override;
};
