#include "window/wayland/picturesubsurface.h"

#include "window/wayland/sharedmemorypool.h"
#include "window/wayland/waylandglobals.h"

#include <viewporter-client-protocol.h>
#include <wayland-client.h>

#include <limits>

namespace {
// A pixel of shared memory, zero and so clear in a format with alpha; the compositor keeps its
// pool mapped.
constexpr std::int32_t pixelBytes = 4;
constexpr std::int32_t clearWidth = 1;
// A viewport's source or destination that is not set: the whole buffer, at its own size.
constexpr std::int32_t unset = -1;
// All of a surface or buffer, however large.
constexpr std::int32_t everywhere = std::numeric_limits<std::int32_t>::max();

wl_fixed_t inSurfaceUnits(int pixels, int bufferScale)
{
    return wl_fixed_from_double(double(pixels) / bufferScale);
}
} // namespace

PictureSubsurface::PictureSubsurface(WaylandGlobals &globals, std::function<void()> frameDone)
    : globals(globals), frameDone(std::move(frameDone)),
      surface(wl_compositor_create_surface(globals.compositor())),
      viewport(wp_viewporter_get_viewport(globals.viewporter(), surface.get())),
      opaque(wl_compositor_create_region(globals.compositor())),
      clearPool(makeSharedMemoryPool(globals.shm(), "radialview-clear-pixel", pixelBytes))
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
    wp_viewport_set_source(viewport.get(), wl_fixed_from_int(unset), wl_fixed_from_int(unset),
                           wl_fixed_from_int(unset), wl_fixed_from_int(unset));
    wp_viewport_set_destination(viewport.get(), unset, unset);
    wl_surface_damage_buffer(surface.get(), 0, 0, clearWidth, clearWidth);
    wl_surface_commit(surface.get());
    wl_display_flush(globals.display());
    attached = clearPixel.get();
    firstShowing = false;
    attachedScale = 1;
    shownSize = QSize();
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
    placing = globals.frameOnQueue(windowSurface);
    wl_callback_add_listener(placing.get(), &placedListener, this);
    return Placement::Asked;
}

void PictureSubsurface::onPlaced(void *data, wl_callback *, std::uint32_t)
{
    static_cast<PictureSubsurface *>(data)->placing.reset();
}

// A picture is a new source for the viewport and the damage that says the surface changed. A
// compositor that holds the sheet (weston) draws anew only for a buffer attached with the commit,
// and is given the same sheet again, which it holds on to: it releases nothing. One that released
// the sheet while showing it first has copied all of it, and the new source is enough. Either way
// no message comes back for a picture.
void PictureSubsurface::show(wl_buffer *sheet, QRect place, int bufferScale, QSize size,
                             bool askCallback)
{
    static const wl_callback_listener frameListener = {onFrameDone};
    static const wl_buffer_listener sheetListener = {onSheetReleased};
    if (waitsForWindow) {
        // A clear pixel still waiting for the window's commit is applied together with this.
        wl_subsurface_set_desync(subsurface.get());
        waitsForWindow = false;
    }
    if (sheet != heardSheet) {
        wl_buffer_add_listener(sheet, &sheetListener, this);
        heardSheet = sheet;
        firstShowing = true;
    }
    if (attached != sheet) {
        wl_surface_set_opaque_region(surface.get(), opaque.get());
        wl_surface_attach(surface.get(), sheet, 0, 0);
        // A compositor that copies the sheet into a texture of its own takes all of it now.
        wl_surface_damage_buffer(surface.get(), 0, 0, everywhere, everywhere);
        attached = sheet;
    } else if (!compositorCopies) {
        wl_surface_attach(surface.get(), sheet, 0, 0);
    }
    if (bufferScale != attachedScale) {
        wl_surface_set_buffer_scale(surface.get(), bufferScale);
        attachedScale = bufferScale;
    }
    wp_viewport_set_source(viewport.get(), inSurfaceUnits(place.x(), bufferScale),
                           inSurfaceUnits(place.y(), bufferScale),
                           inSurfaceUnits(place.width(), bufferScale),
                           inSurfaceUnits(place.height(), bufferScale));
    if (size != shownSize) {
        wp_viewport_set_destination(viewport.get(), size.width(), size.height());
        shownSize = size;
    }
    wl_surface_damage(surface.get(), 0, 0, size.width(), size.height());
    if (askCallback) {
        pendingFrame.reset(wl_surface_frame(surface.get()));
        wl_callback_add_listener(pendingFrame.get(), &frameListener, this);
    }
    wl_surface_commit(surface.get());
    wl_display_flush(globals.display());
}

void PictureSubsurface::onSheetReleased(void *data, wl_buffer *)
{
    auto *self = static_cast<PictureSubsurface *>(data);
    if (self->firstShowing) {
        self->compositorCopies = true;
    }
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
    if (attached != clearPixel.get() && subsurface) {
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
