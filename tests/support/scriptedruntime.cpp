/*
 * Stands in for the platform: each request from the engine is appended to one log, and the count
 * of pumps is the clock that fires the queued events. Control goes back to the test by exception,
 * from the pump that reaches lastPump, from endProgram or from raiseError. An event has to be
 * queued before its pump begins, since the count only grows.
 */
#include "tests/support/scriptedruntime.h"

#include "engine/imageholder.h"

#include <string>

ScriptedRunTime::ScriptedRunTime(int lastPump) : lastPump(lastPump)
{
    // Frame numbers start at 1, which leaves 0 free to mean no picture in the log.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = std::make_unique<FramePicture>(int(i) + 1);
    }
    // Enough room that logging during a run does not allocate.
    records.reserve(std::size_t(4 * (lastPump + 2)));
}

void ScriptedRunTime::atPump(int pump, std::function<void()> event)
{
    script[pump].push_back(std::move(event));
}

std::vector<int> ScriptedRunTime::framesShown() const
{
    std::vector<int> shown;
    for (const Record &record : records) {
        if (record.call == Call::Show) {
            shown.push_back(int(record.value));
        }
    }
    return shown;
}

std::vector<RunTime::Counts> ScriptedRunTime::waits() const
{
    std::vector<RunTime::Counts> counts;
    for (const Record &record : records) {
        if (record.call == Call::Wait) {
            counts.push_back(record.value);
        }
    }
    return counts;
}

const Picture *ScriptedRunTime::pictureOf(int imageHolder)
{
    records.push_back({Call::PictureOf, RunTime::Counts(imageHolder)});
    return frames.at(imageHolderIndex(imageHolder)).get();
}

void ScriptedRunTime::show(const Picture *picture)
{
    // The cast relies on each non-null picture having come from pictureOf.
    const int frame = picture ? static_cast<const FramePicture *>(picture)->frame : 0;
    records.push_back({Call::Show, RunTime::Counts(frame)});
}

void ScriptedRunTime::wait(Counts counts)
{
    records.push_back({Call::Wait, counts});
}

void ScriptedRunTime::pumpEvents()
{
    ++pumps;
    records.push_back({Call::Pump, RunTime::Counts(pumps)});
    // An event may queue more for a later pump, as inserting into a map keeps this iterator valid,
    // but not for this one, whose vector is being walked.
    const auto events = script.find(pumps);
    if (events != script.end()) {
        for (const auto &event : events->second) {
            event();
        }
    }
    if (pumps >= lastPump) {
        throw ScriptFinished{};
    }
}

void ScriptedRunTime::endProgram()
{
    records.push_back({Call::End, RunTime::Counts(pumps)});
    throw ProgramEnd{};
}

void ScriptedRunTime::raiseError(std::string_view message)
{
    records.push_back({Call::Error, RunTime::Counts(pumps)});
    throw RunTimeError(std::string(message));
}
