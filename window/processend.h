#pragma once

// Ends the process with the status now, as the program's own end does, without taking the
// platform down first: Qt 6.4's Wayland display can wait forever in its destructor for its
// event thread.
[[noreturn]] void endAtOnce(int status);
