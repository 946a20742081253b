#pragma once

class QString;

// Writes the program's report of a failure to stderr, one line starting "radialview: ", and
// returns the exit status that goes with it.
int reportFailure(const QString &what);

// From now on, the platform's fatal failures (no display to connect to, the display going away,
// a refused request) end the program at once with that one line and status 1, instead of Qt's
// abort or a run-on.
void endOnPlatformFailure();
