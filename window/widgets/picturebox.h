#pragma once

#include <QFrame>
#include <QPixmap>
#include <QRect>

class ServerFrames;

// Picture1: draws the picture it is given at natural size inside its sunken border and turns
// keyboard and mouse input into the viewer's handler arguments. It holds no animation state.
class PictureBox : public QFrame
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Implicitly shared: taking a picture copies no pixels. presentPicture() then puts it on the
    // window at once, and says whether it drew; the picture already shown is not drawn again.
    void setPicture(const QPixmap &picture);
    bool presentPicture();
    const QPixmap &picture() const { return shown; }

    // Draws the pictures that the display keeps by a copy there instead of a repaint.
    void useServerFrames(ServerFrames *frames);

signals:
    void keyPressed(qint16 character);
    void mouseMoved(float x, float y);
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
    void drawBorder(QPainter &painter) const;
    QRect pictureArea() const;
    bool insidePicture(const QMouseEvent *event) const;

    QPixmap shown;
    ServerFrames *serverFrames = nullptr;
    // Where the window does not show `shown` yet: it changed, or the window was exposed, which
    // makes Qt put back its own, older copy of the picture.
    QRect staleArea;
    bool leftPressedInside = false;
    bool releaseEndsDoubleClick = false;
};
