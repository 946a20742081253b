#pragma once

#include <functional>
#include <memory>
#include <vector>

class PlatformMessages;
class QString;

// Writes the program's report of a failure, one line on stderr, and returns the exit status that
// goes with it.
int reportFailure(const QString &what);

// From now on, the platform's fatal failures (no display to connect to, the display going away,
// a refused request) end the program at once with that one line and status 1, instead of Qt's
// abort or a run-on. Which of Qt's messages are such failures, and what the line says, each
// platform room tells by its reading of them, asked in the order given.
void endOnFailureAsRead(std::vector<std::unique_ptr<const PlatformMessages>> platforms);

// What to call when a platform's reading of a message says that Qt makes a new connection (the
// session's window system leaving the broken one); an empty hook, the start, calls nothing. Set
// and called on the main thread, where Qt says it.
void onPlatformReconnect(std::function<void()> hook);
