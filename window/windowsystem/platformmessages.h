#pragma once

#include <QString>

// How a platform room reads the messages that Qt writes for its platform, for the failure
// report: which are the platform's failures, and the one line the report gives each. The report
// asks the rooms in turn; the first that claims a message decides, and one that no room claims
// goes on to Qt's own handler.
class PlatformMessages
{
public:
    struct Reading
    {
        enum class Meaning
        {
            NotOurs,   // not this platform's failure
            Fatal,     // the program ends at once, its report saying `line`
            CarriesOn, // a failure the platform recovers from: the message goes on to Qt's
            // the connection broke and Qt makes a new one at once: the window system leaves the
            // old one (WindowSystem::leaveBrokenConnection), and the message goes on to Qt's
            Reconnects,
        };

        static Reading notOurs() { return {}; }
        static Reading carriesOn() { return {Meaning::CarriesOn, {}}; }
        static Reading reconnects() { return {Meaning::Reconnects, {}}; }
        static Reading fatal(const QString &line) { return {Meaning::Fatal, line}; }

        Meaning meaning = Meaning::NotOurs;
        QString line;
    };

    PlatformMessages() = default;
    PlatformMessages(const PlatformMessages &) = delete;
    PlatformMessages &operator=(const PlatformMessages &) = delete;
    virtual ~PlatformMessages() = default;

    // What one of Qt's messages means, while the platform runs. Called on the thread Qt writes
    // it on, before Qt goes on.
    virtual Reading read(const QString &message) const = 0;

    // Why the platform did not start, given the first complaint of its plugin, where this room
    // can say more than the complaint (what its library said, what to install); empty where it
    // cannot.
    virtual QString explainStartFailure([[maybe_unused]] const QString &complaint) const
    {
        return {};
    }
};
