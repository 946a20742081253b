#include "window/wayland/picturesubsurface.h"

#include "window/wayland/waylandglobals.h"

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <limits>

namespace {
constexpr std::int32_t pixelBytes = 4; // one XRGB8888 pixel

// Input goes through to the window below, whose surface Qt knows; Qt would drop pointer events
// on a surface it did not make. Every pixel of a picture is opaque: the compositor need not draw
// what lies below it.
WaylandOwned<wl_surface> pictureSurface(wl_compositor *compositor)
{
    WaylandOwned<wl_surface> made(wl_compositor_create_surface(compositor));
    const WaylandOwned<wl_region> noInput(wl_compositor_create_region(compositor));
    wl_surface_set_input_region(made.get(), noInput.get());
    const WaylandOwned<wl_region> opaque(wl_compositor_create_region(compositor));
    wl_region_add(opaque.get(), 0, 0, std::numeric_limits<std::int16_t>::max(),
                  std::numeric_limits<std::int16_t>::max());
    wl_surface_set_opaque_region(made.get(), opaque.get());
    return made;
}

// A surface shows its subsurfaces only while it has a buffer of its own: the stack's is this.
WaylandOwned<wl_shm_pool> onePixel(wl_shm *shm)
{
    const int fd = memfd_create("radialview-stack", MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    WaylandOwned<wl_shm_pool> pool(
        ftruncate(fd, pixelBytes) == 0 ? wl_shm_create_pool(shm, fd, pixelBytes) : nullptr);
    close(fd);
    return pool;
}
} // namespace

PictureSubsurface::PictureSubsurface(WaylandGlobals &globals, std::function<void()> frameDone)
    : globals(globals), frameDone(std::move(frameDone)),
      surface(pictureSurface(globals.compositor())), pixelPool(onePixel(globals.shm()))
{
    if (pixelPool) {
        pixel.reset(wl_shm_pool_create_buffer(pixelPool.get(), 0, 1, 1, pixelBytes,
                                              WL_SHM_FORMAT_XRGB8888));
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

// The layers are synchronized with the stack: what is asked of them here takes effect with the
// stack's next commit, all at once. A buffer of another size or scale than the stack's takes the
// other layers' buffers off, or their larger pictures would show around it; each gets its own
// again when next raised.
PictureSubsurface::Layer &PictureSubsurface::raise(std::size_t picture, wl_buffer *buffer,
                                                   int bufferScale, QSize pixels)
{
    if (picture >= layers.size()) {
        layers.resize(picture + 1);
    }
    Layer &layer = layers[picture];
    if (!layer.surface) {
        layer.surface = pictureSurface(globals.compositor());
        layer.subsurface.reset(wl_subcompositor_get_subsurface(globals.subcompositor(),
                                                               layer.surface.get(), surface.get()));
    }
    if (pixels != stackPixels || bufferScale != stackScale) {
        for (Layer &other : layers) {
            if (other.attached) {
                wl_surface_attach(other.surface.get(), nullptr, 0, 0);
                wl_surface_commit(other.surface.get());
                other.attached = nullptr;
            }
        }
        stackPixels = pixels;
        stackScale = bufferScale;
    }
    if (layer.attached != buffer) {
        wl_surface_attach(layer.surface.get(), buffer, 0, 0);
        wl_surface_set_buffer_scale(layer.surface.get(), bufferScale);
        wl_surface_damage_buffer(layer.surface.get(), 0, 0, pixels.width(), pixels.height());
        wl_surface_commit(layer.surface.get());
        layer.attached = buffer;
    }
    if (onTop != picture) {
        wl_subsurface_place_above(layer.subsurface.get(),
                                  onTop ? layers[*onTop].surface.get() : surface.get());
        onTop = picture;
    }
    return layer;
}

void PictureSubsurface::show(std::size_t picture, wl_buffer *buffer, int bufferScale, QSize pixels,
                             bool askForCallback)
{
    static const wl_callback_listener frameListener = {onFrameDone};
    Layer &layer = raise(picture, buffer, bufferScale, pixels);
    if (askForCallback) {
        pendingFrame.reset(wl_surface_frame(layer.surface.get()));
        wl_callback_add_listener(pendingFrame.get(), &frameListener, this);
        wl_surface_commit(layer.surface.get());
    }
    if (!showing) {
        wl_surface_attach(surface.get(), pixel.get(), 0, 0);
        wl_surface_damage_buffer(surface.get(), 0, 0, 1, 1);
    }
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
