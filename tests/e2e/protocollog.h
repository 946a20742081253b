#pragma once

#include <QString>

// Reading the Wayland library's account of the program's protocol (WAYLAND_DEBUG=client), which
// names an object as interface@id (libwayland 1.21, Debian 12) or interface#id (1.23, Debian 13).
// The pictures' subsurface is followed in both of its modes: desynchronized, its commits apply at
// once; synchronized, they wait for the next commit of Qt's surface of the window and apply with
// it.
struct ProtocolFindings
{
    // Each commit of Qt's surface of the window that gives it a buffer of another size than
    // before while the pictures' own subsurface still shows a picture, where the subsurface stood
    // for the window's old size: "at line N: 518 x 417 to 1024 x 768", one a line.
    QString resizesWithThePicturesShown;
    // Each time the subsurface stops showing a picture before the window's commit that repaints
    // what it uncovers, so that for a moment the window's older drawing shows: "at line N".
    QString stepsAsideAheadOfTheWindow;
};

ProtocolFindings readProtocol(const QString &log);
