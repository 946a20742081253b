#pragma once

#include <QObject>

#include <functional>

class QWidget;
struct wl_surface;

// Qt's Wayland surface of the window, which Qt makes when it shows the window, before the
// window is exposed, and anew each time it shows it. Asked of Qt only when the window is exposed
// or its platform surface changes: Qt's native interface allocates on every question, and the
// tick loop allocates nothing. Also tells when the window takes another size or state, which Qt
// answers with a commit of the surface at its new size.
class WindowSurfaceWatch final : public QObject
{
public:
    // `reshaped` is called when the window's size or state changes, before Qt repaints it so.
    WindowSurfaceWatch(QWidget &window, std::function<void()> reshaped);

    // Qt's surface as of the last exposure, or nullptr.
    wl_surface *current() const { return surface; }
    // Qt's connection broke: its surface is gone with it.
    void forget() { surface = nullptr; }
    // Asks Qt again, for the surface it made on a new connection.
    void refresh() { surface = askQt(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    wl_surface *askQt() const;

    QWidget &window;
    std::function<void()> reshaped;
    wl_surface *surface = nullptr;
    bool saidNoSurface = false;
};
