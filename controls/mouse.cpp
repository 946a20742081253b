#include "engine/form1.h"
#include "engine/runtime.h"

#include <cmath>

void Form1::Picture1_MouseMove([[maybe_unused]] std::int16_t Button,
                               [[maybe_unused]] std::int16_t Shift, float X, float Y)
{
    if (nm == 0) {
        // Real coordinates always give a finite product; anything else must not stop the viewer,
        // so it leaves the pace as it was.
        const float product = (X * 50.0f) * Y;
        if (std::isfinite(product)) {
            k = product;
        }
    } else {
        k = 50000;
        n = Y >= yyy ? 2 : -2;
        yyy = Y;
    }
}

void Form1::Picture1_Click()
{
    if (nm == 0) {
        n1 = n;
        mm1 = mm;
        m1 = m;
    }
    nm = (nm + 1) % 2;
    if (nm == 0) {
        n = n1;
        mm = mm1;
        m = m1;
    }
}

void Form1::Picture1_DblClick()
{
    runTime.vbaEnd();
}
