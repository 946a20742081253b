#pragma once

// Turns the platform's fatal failures (no display to connect to, the display going away) into a
// one-line report on stderr and exit status 1, instead of Qt's abort or a run-on.
void reportPlatformFailures();
