#pragma once

#include "window/windowsystem/platformmessages.h"

// What Qt's X11 messages mean to the program.
class X11Messages final : public PlatformMessages
{
public:
    // The connection broken: fatal.
    Reading read(const QString &message) const override;
};
