#include "window/wayland/picturesubsurface.h"

#include "window/wayland/waylandglobals.h"

#include <wayland-client.h>

#include <limits>

PictureSubsurface::PictureSubsurface(WaylandGlobals &globals, std::function<void()> frameDone)
    : globals(globals), frameDone(std::move(frameDone)),
      surface(wl_compositor_create_surface(globals.compositor()))
{
    // Input goes through to the window below, whose surface Qt knows; Qt would drop pointer
    // events on a surface it did not make.
    const WaylandOwned<wl_region> noInput(wl_compositor_create_region(globals.compositor()));
    wl_surface_set_input_region(surface.get(), noInput.get());
    // Every pixel of a picture is opaque: the compositor need not draw the window below it.
    const WaylandOwned<wl_region> opaque(wl_compositor_create_region(globals.compositor()));
    wl_region_add(opaque.get(), 0, 0, std::numeric_limits<std::int16_t>::max(),
                  std::numeric_limits<std::int16_t>::max());
    wl_surface_set_opaque_region(surface.get(), opaque.get());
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

void PictureSubsurface::show(wl_buffer *buffer, int bufferScale, QSize pixels)
{
    static const wl_callback_listener frameListener = {onFrameDone};
    wl_surface_attach(surface.get(), buffer, 0, 0);
    wl_surface_set_buffer_scale(surface.get(), bufferScale);
    wl_surface_damage_buffer(surface.get(), 0, 0, pixels.width(), pixels.height());
    pendingFrame.reset(wl_surface_frame(surface.get()));
    wl_callback_add_listener(pendingFrame.get(), &frameListener, this);
    wl_surface_commit(surface.get());
    wl_display_flush(globals.display());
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

void PictureSubsurface::stepAside()
{
    if (showing && subsurface) {
        wl_surface_attach(surface.get(), nullptr, 0, 0);
        wl_surface_commit(surface.get());
        wl_display_flush(globals.display());
        showing = false;
    }
}
