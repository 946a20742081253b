#pragma once

#include <span>

class QString;

// Writes one line of the program's own to stderr, starting "radialview: ": a failure, or what the
// program does instead of what it could not. Every room writes its notices here.
void writeNotice(const QString &text);

// The same line from a signal handler, where nothing may allocate or take a lock: the pieces,
// written one after another as they are.
void writeNoticeInSignal(std::span<const char *const> pieces);
