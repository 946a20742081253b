#pragma once

#include "window/windowsystem/windowsystem.h"
#include "window/x11/x11windowhints.h"
#include "window/x11/x11windowloss.h"

#include <QtGlobal>

#include <memory>
#include <optional>

class QWidget;
class X11ServerFrames;
struct xcb_connection_t;

// The viewer's window on an X server: the frames kept in the server, the hints that keep the
// window at its size, the pacing of pictures by the server's answers, and the end of the program
// when another client destroys the window.
class X11WindowSystem final : public WindowSystem
{
public:
    // The display of the given top-level window, or nullptr when Qt does not run on X11. Throws
    // RunTimeError when the server cannot show the pictures (a colour palette).
    static std::unique_ptr<X11WindowSystem> create(QWidget &window);
    ~X11WindowSystem() override;

    void keep(const QPixmap &picture) override;
    // A copy in the server where it keeps the picture at the window's scale, else a repaint;
    // then a round trip, whose answer the next picture waits for.
    void present(PictureBox &box) override;
    void idle() override;
    void awaitDrawn() override;
    void leaveStatesQtCannotSee() override;
    const char *showingWaitsFor() const override { return "the X server to show the window"; }

private:
    X11WindowSystem(xcb_connection_t *connection, QWidget &window);

    xcb_connection_t *connection;
    X11WindowHints hints;
    X11WindowLoss loss;
    std::unique_ptr<X11ServerFrames> frames;
    // The round trip sent after the last picture, whose answer says the server has drawn it.
    std::optional<unsigned int> pictureDrawnSequence;
    qint64 pacedPicture = 0; // the last picture followed by a round trip
};
