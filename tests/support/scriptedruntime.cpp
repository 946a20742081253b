/*
 * Logs what is asked of the run time and plays queued events back from inside pumpEvents(), so a
 * test decides exactly when input arrives. The pump count picks the events to deliver, stamps the
 * end and error records and decides when the script is over. An event has to be queued before its
 * pump begins, since earlier pumps are not looked up again.
 */
#include "tests/support/scriptedruntime.h"

#include <string>

ScriptedRunTime::ScriptedRunTime(int lastPump) : lastPump(lastPump)
{
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i] = std::make_unique<FramePicture>(int(i));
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
            shown.push_back(record.value == shownNothing ? noPicture : int(record.value));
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

const Picture *ScriptedRunTime::pictureOf(int picture)
{
    records.push_back({Call::PictureOf, RunTime::Counts(picture)});
    // The request is logged first; at() then throws for a number outside 0 ... 11.
    return frames.at(std::size_t(picture)).get();
}

void ScriptedRunTime::show(const Picture *picture)
{
    records.push_back(
        {Call::Show, picture ? RunTime::Counts(static_cast<const FramePicture *>(picture)->number)
                             : shownNothing});
}

void ScriptedRunTime::wait(Counts counts)
{
    records.push_back({Call::Wait, counts});
}

void ScriptedRunTime::pumpEvents()
{
    ++pumps;
    records.push_back({Call::Pump, RunTime::Counts(pumps)});
    const auto events = script.find(pumps);
    if (events != script.end()) {
        for (const auto &event : events->second) {
            event();
        }
    }
    // Checked after delivery, so the last pump's events still run, and one that ends the program
    // there leaves with ProgramEnd, not ScriptFinished.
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
