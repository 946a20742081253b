#include "window/accessibility/accessibilitygate.h"

#include <QAccessible>

#include <cstring>

#include <dlfcn.h>

// The program defines Qt's two entry points that the widgets call (through the dynamic linker,
// which finds the program's own definitions first), and passes the calls on to Qt's once open.
// Qt's own library calls them inside itself without the dynamic linker, so only what the widgets
// ask is held back, which is all that asks before the first picture.

namespace {
bool opened = false;

// Qt's own definition of an entry point the program defines too.
template <typename Function> Function qtsOwnEntryPoint(const char *mangledName)
{
    void *const address = dlsym(RTLD_NEXT, mangledName);
    Function function = nullptr;
    static_assert(sizeof function == sizeof address);
    std::memcpy(&function, &address, sizeof function);
    return function;
}

bool qtsIsActive()
{
    static const auto isActive = qtsOwnEntryPoint<bool (*)()>("_ZN11QAccessible8isActiveEv");
    return isActive && isActive();
}
} // namespace

bool QAccessible::isActive()
{
    return opened && qtsIsActive();
}

void QAccessible::updateAccessibility(QAccessibleEvent *event)
{
    static const auto update = qtsOwnEntryPoint<void (*)(QAccessibleEvent *)>(
        "_ZN11QAccessible19updateAccessibilityEP16QAccessibleEvent");
    if (opened && update) {
        update(event);
    }
}

void openAccessibility()
{
    opened = true;
    // The first question brings up the bridge, which a screen reader already running then finds.
    qtsIsActive();
}
