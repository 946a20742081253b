#pragma once

#include <QString>

// What the process must be allowed for Qt to start and the pictures to show, read before Qt
// starts: too few file descriptors hang Qt's X11 backing store or abort GLib, and too little
// address space leaves Qt without the threads it then waits for. A soft limit below the need is
// raised where the hard limit allows. A limit on file sizes no longer kills the program with a
// signal when the pictures' shared memory would pass it: the resize fails, and that is reported.
// Returns the one line that says which limit is too small and what the program needs, or an
// empty string when the start may go on.
QString ensureProcessLimits();
