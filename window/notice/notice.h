#pragma once

class QString;

// Writes one line of the program's own to stderr, starting "radialview: ": a failure, or what the
// program does instead of what it could not. Every room writes its notices here.
void writeNotice(const QString &text);
