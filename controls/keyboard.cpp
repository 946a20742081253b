#include "engine/form1.h"
#include "engine/runtime.h"

void Form1::Picture1_KeyPress(std::int16_t KeyAscii)
{
    if (KeyAscii == 27) {
        runTime.vbaEnd();
    }
    switch (KeyAscii) {
    case u'-':
        n = -1;
        break;
    case u'+':
        n = 3;
        break;
    case u'/':
        n = -2;
        break;
    case u'*':
        n = 2;
        break;
    default:
        break;
    }
}
