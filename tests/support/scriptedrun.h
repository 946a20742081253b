#pragma once

#include "engine/form1.h"
#include "tests/support/scriptedruntime.h"

// A Form1 on a scripted run time, played until the script runs out or the program ends.
struct ScriptedRun
{
    explicit ScriptedRun(int lastPump) : runTime(lastPump) {}

    // Queues an action on the form for the given pump.
    template <typename Action> void atPump(int pump, Action action)
    {
        runTime.atPump(pump, [this, action] { action(form); });
    }
    template <typename Action> void afterTick(int tick, Action action)
    {
        atPump(ScriptedRunTime::pumpEndingTick(tick), action);
    }

    // Returns true when the program ended by itself (ProgramEnd) rather than with the script.
    bool play()
    {
        try {
            form.Form_Activate();
        } catch (const ScriptedRunTime::ScriptFinished &) {
            return false;
        } catch (const ProgramEnd &) {
            return true;
        }
    }

    ScriptedRunTime runTime;
    Form1 form{runTime};
};
