#pragma once

#include "window/wayland/framepacer.h"
#include "window/windowsystem/serverframes.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;
struct wl_buffer;
struct wl_callback;
struct wl_compositor;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_shm_pool;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;

// The frame pictures in shared-memory buffers that the compositor holds, shown on surfaces of
// their own, a stack of them on a subsurface of the window's placed over the picture box's inner
// area: each picture's surface keeps its buffer, and a tick raises the picture's surface to the
// top of the stack and commits the stack alone, with no copy and no repaint of the window
// through Qt. No buffer is taken off a surface, so the compositor sends no buffer release, which
// would wake Qt's event threads and its main loop each picture. Pictures are never written once
// handed over. All its requests and events go through an event queue of its own, so Qt's queue
// never sees them.
class WaylandServerFrames final : public QObject, public ServerFrames
{
public:
    // Frames for the window on Qt's display, or nullptr, with the reason in `why`, where the
    // compositor offers no subsurfaces or shared memory.
    static std::unique_ptr<WaylandServerFrames> create(wl_display *display, QWidget &window,
                                                       std::string &why);
    ~WaylandServerFrames() override;

    WaylandServerFrames(const WaylandServerFrames &) = delete;
    WaylandServerFrames &operator=(const WaylandServerFrames &) = delete;

    void add(const QPixmap &picture) override;
    // Also false while Qt has no surface for the window, and on a fractional buffer scale.
    bool canDraw(const QPixmap &picture) const override;
    // Paced by the compositor's frame callbacks (see FramePacer): may wait up to the pacer's
    // patience, or hold the picture back for catchUp().
    bool draw(const QPixmap &picture, QRect target) override;
    // Takes the picture surface off the window, which it lies above.
    void yieldToRepaint() override;

    // Sends the picture held back while the compositor was not ready, once it is.
    void catchUp();

protected:
    // Watches the window for the moments Qt may give it another surface.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Frame
    {
        qint64 cacheKey; // of the QPixmap it holds
        QSize pixels;
        int stride;
        wl_shm_pool *pool;              // the picture's own memory, mapped once by the compositor
        std::vector<wl_buffer *> crops; // one per visible size asked for, made when first asked
        std::vector<QSize> cropSizes;
        // Its place in the stack, made when it is first shown, and what is attached there.
        wl_surface *surface = nullptr;
        wl_subsurface *subsurface = nullptr;
        QSize attachedPixels;
    };

    WaylandServerFrames(wl_display *display, QWidget &window);
    bool bindGlobals();
    wl_surface *makeSurface() const;
    wl_surface *windowSurface() const;
    bool followWindowSurface();
    void giveUpFrame();
    bool placedAt(QRect target);
    std::optional<std::size_t> find(const QPixmap &picture) const;
    wl_buffer *bufferFor(Frame &frame, QSize pixels);
    void raise(Frame &frame, QSize pixels, int bufferScale);
    void commit(std::size_t frame, QRect target, FramePacer::Clock::time_point offered);
    void readEventsUntil(FramePacer::Clock::time_point deadline);

    static void onGlobal(void *data, wl_registry *registry, std::uint32_t name,
                         const char *interface, std::uint32_t version);
    static void onGlobalRemove(void *data, wl_registry *registry, std::uint32_t name);
    static void onFrameDone(void *data, wl_callback *callback, std::uint32_t time);
    static void onPlaced(void *data, wl_callback *callback, std::uint32_t time);

    QWidget &topLevel;
    wl_display *display;
    wl_event_queue *queue = nullptr;
    wl_display *displayOnQueue = nullptr; // a wrapper whose requests make proxies on `queue`
    wl_registry *registry = nullptr;
    wl_compositor *compositor = nullptr;
    wl_subcompositor *subcompositor = nullptr;
    wl_shm *shm = nullptr;
    wl_surface *surface = nullptr; // the stack's, a pixel of its own beneath the pictures
    wl_subsurface *subsurface = nullptr;
    wl_shm_pool *pixelPool = nullptr;
    wl_buffer *pixel = nullptr;
    std::optional<std::size_t> onTop; // the frame whose surface is at the top of the stack
    QSize stackPixels;                // the crop and buffer scale every attached picture has
    int stackScale = 0;
    wl_surface *parent = nullptr; // Qt's surface of the window, which Qt makes anew on each show
    QPoint position{-1, -1};      // of `surface` on `parent`, in the parent's surface units
    wl_callback *pendingFrame = nullptr;
    wl_callback *placing = nullptr; // for the commit of the window that places `surface`
    FramePacer pacer;
    std::size_t held = 0; // the picture held back, while the pacer holds one
    QRect heldTarget;
    bool showing = false; // a buffer is attached to `surface`
    mutable bool saidNoSurface = false;
    // Qt's surface of the window, asked of Qt again only after the window was exposed or its
    // platform surface changed: asking allocates, and a tick asks twice.
    mutable wl_surface *knownSurface = nullptr;
    mutable bool surfaceKnown = false;
    std::vector<Frame> frames; // a dozen: looked through, not hashed
};
