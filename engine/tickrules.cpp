#include "engine/form1.h"

// Each rule sees what the rules before it left. Every remainder is taken of a non-negative sum,
// because m and mm are never both 1.
void Form1::applyTickRules()
{
    if (n == -1) {
        l = (l + 11) % 12;
        mm = 0;
        m = 1;
        n = 1;
    }
    if (n == 3) {
        l = (l + 1) % 12;
        m = 0;
        mm = 1;
        n = 1;
    }
    if (n == -2) {
        l = (l + 11 + m + mm) % 12;
        mm = 0;
        m = 0;
        n = 0;
    }
    if (n == 2) {
        l = (l + 1 - m - mm) % 12;
        mm = 0;
        m = 0;
        n = 0;
    }
    if (n != 0 && m == 0) {
        l = (l + n) % 12;
    }
    if (m == 1) {
        l = (l + 11) % 12;
    }
}
