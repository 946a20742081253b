#pragma once

class QString;

// A watch on the start, from main until the first picture is on screen, that owes nothing to
// Qt: a kernel timer and a signal, so that a display that never answers, a compositor that never
// configures the window, or a thread Qt could not make and now waits for, still end the program
// with one line naming what it waited for, and status 1.

// Arms the watch; before the application object, and before any thread is made.
void watchTheStart();

// What the start waits for from now on, said as "waited for ...": a literal, which lives for the
// program.
void startWaitsFor(const char *what);

// The first thing Qt complained of while the start goes on, kept to be named in the watch's line.
void keepStartComplaint(const QString &complaint);

// The first picture is on screen: the watch is over.
void startFinished();

// The watch is armed and not over.
bool startGoesOn();
