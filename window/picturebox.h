#pragma once

#include <QFrame>
#include <QPixmap>
#include <QRect>

class X11PictureCache;

// Picture1: draws the picture it is given at natural size inside its sunken border and turns
// keyboard and mouse input into the viewer's handler arguments. It holds no animation state.
class PictureBox : public QFrame
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Implicitly shared: showing a picture copies no pixels. Showing the picture already shown
    // repaints nothing.
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return shown; }

    // Shows the pictures that the cache holds by copying them in the X server instead of
    // repainting; presentPicture() then puts a changed picture on the window.
    void useServerPictures(const X11PictureCache *cache);
    void presentPicture();

signals:
    void keyPressed(qint16 keyAscii);
    void mouseMoved(qint16 button, qint16 shift, float x, float y);
    void clicked();
    void doubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QRect pictureArea() const;
    bool insidePicture(const QMouseEvent *event) const;

    QPixmap shown;
    const X11PictureCache *serverPictures = nullptr;
    // The window does not show `shown` yet: it changed, or the window was exposed, which makes
    // Qt put back its own, older copy of the picture.
    bool presentPending = false;
    bool leftPressedInside = false;
    bool releaseEndsDoubleClick = false;
};
