#include "window/processend.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

void endAtOnce(int status)
{
#if defined(__SANITIZE_ADDRESS__)
    // The leak check would otherwise run at exit, which this skips.
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(status);
}
