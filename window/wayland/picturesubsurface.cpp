#include "window/wayland/picturesubsurface.h"

#include "window/wayland/sharedmemorypool.h"
#include "window/wayland/waylandeventqueue.h"
#include "window/wayland/waylandglobals.h"

#include <wayland-client.h>

#include <limits>

namespace {
// A pixel of shared memory, zero and so clear in a format with alpha; the compositor keeps its
// pool mapped.
constexpr std::int32_t pixelBytes = 4;
constexpr std::int32_t clearWidth = 1;
} // namespace

PictureSubsurface::PictureSubsurface(WaylandEventQueue &queue, WaylandGlobals &globals,
                                     std::function<void()> frameDone)
    : queue(queue), globals(globals), frameDone(std::move(frameDone)),
      surface(wl_compositor_create_surface(globals.compositor())),
      opaque(wl_compositor_create_region(globals.compositor())),
      clearPool(makeSharedMemoryPool(globals.shm(), "radialview-clear-pixel", nullptr, pixelBytes))
{
    // Input goes through to the window below, whose surface Qt knows; Qt would drop pointer
    // events on a surface it did not make.
    const WaylandOwned<wl_region> noInput(wl_compositor_create_region(globals.compositor()));
    wl_surface_set_input_region(surface.get(), noInput.get());
    // Every pixel of a picture is opaque: the compositor need not draw the window below it.
    wl_region_add(opaque.get(), 0, 0, std::numeric_limits<std::int16_t>::max(),
                  std::numeric_limits<std::int16_t>::max());
    if (clearPool) {
        clearPixel.reset(wl_shm_pool_create_buffer(clearPool.get(), 0, clearWidth, clearWidth,
                                                   pixelBytes, WL_SHM_FORMAT_ARGB8888));
    }
}

PictureSubsurface::~PictureSubsurface() = default;

void PictureSubsurface::follow(wl_surface *parent)
{
    subsurface.reset();
    giveUpFrame();
    placing.reset();
    windowSurface = parent;
    position = QPoint(-1, -1);
    showing = false;
    if (!parent) {
        return;
    }
    subsurface.reset(
        wl_subcompositor_get_subsurface(globals.subcompositor(), surface.get(), parent));
    // Its pictures go to the screen when committed, not with Qt's next commit of the window.
    wl_subsurface_set_desync(subsurface.get());
    waitsForWindow = false;
    showClearPixel();
}

// A compositor that repaints only what changed (weston) gives an unmapped surface no output: a
// commit that maps it again asks for no repaint, and the callback for that picture waits for
// whatever repaints the screen next, input or another window, for ever on an idle desktop. So
// the surface stays mapped from the window's first commit on, and what stands aside is a clear
// pixel, which shows nothing and hides nothing.
void PictureSubsurface::showClearPixel()
{
    wl_surface_set_opaque_region(surface.get(), nullptr);
    wl_surface_attach(surface.get(), clearPixel.get(), 0, 0);
    wl_surface_set_buffer_scale(surface.get(), 1);
    wl_surface_damage_buffer(surface.get(), 0, 0, clearWidth, clearWidth);
    wl_surface_commit(surface.get());
    wl_display_flush(queue.display());
    showing = false;
}

// A subsurface takes a new place only with its parent's next commit, which Qt makes when it next
// repaints the window: shown before, a picture would stand where the subsurface was (at first,
// over Qt's title bar). The commit is known to have applied once the compositor calls back for
// it.
PictureSubsurface::Placement PictureSubsurface::placeAt(QPoint at)
{
    static const wl_callback_listener placedListener = {onPlaced};
    if (at == position) {
        return placing ? Placement::Pending : Placement::Placed;
    }
    wl_subsurface_set_position(subsurface.get(), at.x(), at.y());
    position = at;
    placing = queue.frameOnQueue(windowSurface);
    wl_callback_add_listener(placing.get(), &placedListener, this);
    return Placement::Asked;
}

void PictureSubsurface::onPlaced(void *data, wl_callback *, std::uint32_t)
{
    static_cast<PictureSubsurface *>(data)->placing.reset();
}

void PictureSubsurface::show(wl_buffer *buffer, int bufferScale, QSize pixels, bool askCallback)
{
    static const wl_callback_listener frameListener = {onFrameDone};
    if (waitsForWindow) {
        // A clear pixel still waiting for the window's commit is applied together with this.
        wl_subsurface_set_desync(subsurface.get());
        waitsForWindow = false;
    }
    if (!showing) {
        wl_surface_set_opaque_region(surface.get(), opaque.get());
    }
    wl_surface_attach(surface.get(), buffer, 0, 0);
    wl_surface_set_buffer_scale(surface.get(), bufferScale);
    wl_surface_damage_buffer(surface.get(), 0, 0, pixels.width(), pixels.height());
    if (askCallback) {
        pendingFrame.reset(wl_surface_frame(surface.get()));
        wl_callback_add_listener(pendingFrame.get(), &frameListener, this);
    }
    wl_surface_commit(surface.get());
    wl_display_flush(queue.display());
    showing = true;
}

void PictureSubsurface::onFrameDone(void *data, wl_callback *, std::uint32_t)
{
    auto *self = static_cast<PictureSubsurface *>(data);
    self->pendingFrame.reset();
    self->frameDone();
}

void PictureSubsurface::giveUpFrame()
{
    pendingFrame.reset();
}

// Stepped aside at once, the surface would show for a moment what Qt's surface held before the
// repaint it makes way for: an older picture, or the window at its old size (seen on mutter at a
// maximize). Synchronized with the window, the clear pixel applies in the same commit as the
// repaint.
void PictureSubsurface::stepAside()
{
    if (showing && subsurface) {
        wl_subsurface_set_sync(subsurface.get());
        waitsForWindow = true;
        showClearPixel();
    }
}

void PictureSubsurface::leavePlace()
{
    giveUpFrame();
    stepAside();
    placing.reset();
    position = QPoint(-1, -1);
}
