#pragma once

#include <QFrame>
#include <QPixmap>
#include <QRect>

// The picture box: draws the picture it is given at natural size inside its sunken border and turns
// keyboard and mouse input into the viewer's handler arguments. It holds no animation state.
class PictureBox : public QFrame
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Implicitly shared: taking a picture copies no pixels. The window system then puts it on
    // the window (WindowSystem::present); a picture the box already has is no change.
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return shown; }

    // Where the window does not show the picture yet, in the box's pixels: the picture changed,
    // or an exposure made Qt put back its own copy of the box, older than a picture the window
    // system copied over it. Empty once taken, and once the box has painted it itself.
    QRect takeStaleArea();
    // Whether the area is all of the picture, which a copy of the picture can cover.
    bool coversPicture(QRect area) const { return area == pictureArea(); }
    // The part of the area that the window shows, in the window's logical pixels.
    QRect inWindow(QRect area) const;

signals:
    void keyPressed(char16_t character);
    void mouseMoved(float x, float y);
    void clicked();
    void doubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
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
    QRect staleArea;
    // The picture that the box last painted whole, which Qt's own copy of the window holds.
    qint64 paintedPicture = 0;
    bool leftPressedInside = false;
    bool releaseEndsDoubleClick = false;
};
