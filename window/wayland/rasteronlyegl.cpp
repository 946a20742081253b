// Why the program defines EGL entry points of its own, though it never draws with OpenGL.
//
// Qt 6.4's Wayland client decides whether a window may have Qt's title bar by asking its client
// buffer integration, and asking it sets it up: the wayland-egl plugin initializes EGL, which
// loads Mesa's software renderer and LLVM, about 50 MB of peak memory and 40 ms of start-up, for
// a window that only ever draws with the CPU. These definitions are exported from the executable
// (see the link option on it), which comes first in the symbol search order of every library
// loaded later: the plugin finds an EGL display with no configuration, the integration is valid,
// Qt draws its title bar, and no EGL vendor library or driver is ever loaded.
//
// Only Qt 6.4 needs it: later Qt no longer sets up the integration to decide about the title bar,
// never calls these for a raster window, and loads no EGL plugin at all. On X11 Qt makes no EGL
// display for a raster window either.
//
// The cost: nothing in this process can use OpenGL or EGL, on any platform, as on a machine
// without a driver. The program makes no OpenGL context; a widget that needs one would find no
// configuration. Only the program is built with this; the tests and benchmarks are not.

#include <EGL/egl.h>

namespace {
// A display handle that is no driver's; only its address is used.
char noDriver;
constexpr EGLint eglMajor = 1;
// eglGetPlatformDisplay is EGL 1.5.
constexpr EGLint eglMinor = 5;
} // namespace

extern "C" {

EGLDisplay eglGetPlatformDisplay(EGLenum, void *, const EGLAttrib *)
{
    return &noDriver;
}

EGLDisplay eglGetDisplay(EGLNativeDisplayType)
{
    return &noDriver;
}

EGLBoolean eglInitialize(EGLDisplay display, EGLint *major, EGLint *minor)
{
    if (display != &noDriver) {
        return EGL_FALSE;
    }
    if (major) {
        *major = eglMajor;
    }
    if (minor) {
        *minor = eglMinor;
    }
    return EGL_TRUE;
}

EGLBoolean eglTerminate(EGLDisplay)
{
    return EGL_TRUE;
}

// The client extensions lead Qt to ask for a Wayland display by platform.
const char *eglQueryString(EGLDisplay display, EGLint name)
{
    if (name == EGL_EXTENSIONS) {
        return display == EGL_NO_DISPLAY ? "EGL_EXT_platform_base EGL_KHR_platform_wayland" : "";
    }
    if (name == EGL_VERSION) {
        return "1.5";
    }
    return "";
}

__eglMustCastToProperFunctionPointerType eglGetProcAddress(const char *)
{
    return nullptr;
}

EGLBoolean eglBindAPI(EGLenum)
{
    return EGL_TRUE;
}

EGLint eglGetError()
{
    return EGL_SUCCESS;
}

EGLBoolean eglGetConfigs(EGLDisplay, EGLConfig *, EGLint, EGLint *count)
{
    if (count) {
        *count = 0;
    }
    return EGL_TRUE;
}

EGLBoolean eglChooseConfig(EGLDisplay, const EGLint *, EGLConfig *, EGLint, EGLint *count)
{
    return eglGetConfigs(EGL_NO_DISPLAY, nullptr, 0, count);
}
}
