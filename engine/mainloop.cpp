#include "engine/delaycounts.h"
#include "engine/form1.h"
#include "engine/runtime.h"

#include <string>

void Form1::Form_Activate()
{
    pic[0] = runTime.pictureOf(1);
    runTime.show(pic[0]);
    for (int slot = 1; slot <= 11; ++slot) {
        pic[slot] = runTime.pictureOf(slot + 1);
        runTime.rtcDoEvents();
    }
    n = 1;
    k = 1000000;

    for (;;) {
        applyTickRules();
        if (l < 0 || l >= frameTableSlots) {
            runTime.raiseError("Subscript out of range: frame index " + std::to_string(l));
        }
        runTime.show(pic[l]);
        delay();
    }
}

void Form1::delay()
{
    runTime.wait(delayCounts(k));
    runTime.rtcDoEvents();
}
