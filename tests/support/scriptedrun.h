#pragma once

#include "engine/viewer.h"
#include "tests/support/scriptedruntime.h"

// A Viewer on a scripted run time, played until the script runs out or the program ends.
struct ScriptedRun
{
    explicit ScriptedRun(int lastPump) : runTime(lastPump) {}

    // Queues an action on the viewer for the given pump.
    template <typename Action> void atPump(int pump, Action action)
    {
        runTime.atPump(pump, [this, action] { action(viewer); });
    }
    template <typename Action> void afterTick(int tick, Action action)
    {
        atPump(ScriptedRunTime::pumpEndingTick(tick), action);
    }

    // Returns true when the program ended by itself (ProgramEnd) rather than with the script.
    bool play()
    {
        try {
            viewer.run();
        } catch (const ScriptedRunTime::ScriptFinished &) {
            return false;
        } catch (const ProgramEnd &) {
            return true;
        }
    }

    ScriptedRunTime runTime;
    Viewer viewer{runTime};
};
