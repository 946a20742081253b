#include "window/widgets/picturebox.h"

#include "window/widgets/coordinatescale.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QWindow>

#include <utility>

namespace {
// The character of the Esc key (ASCII ESC).
constexpr char16_t escapeCharacter = 0x1b;
} // namespace

PictureBox::PictureBox(QWidget *parent) : QFrame(parent)
{
    // Every pixel is painted here (border, picture, and the background below the picture), so
    // Qt need not clear anything first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    if (picture.cacheKey() == shown.cacheKey()) {
        return;
    }
    staleArea |= pictureArea();
    shown = picture;
    staleArea |= pictureArea();
}

QRect PictureBox::takeStaleArea()
{
    return std::exchange(staleArea, QRect());
}

QRect PictureBox::inWindow(QRect area) const
{
    const QRect visible(QPoint(0, 0), window()->size());
    return QRect(mapTo(window(), area.topLeft()), area.size()).intersected(visible);
}

// The window's native window is made before its children are shown.
void PictureBox::showEvent(QShowEvent *event)
{
    if (QWindow *handle = window()->windowHandle()) {
        handle->installEventFilter(this);
    }
    QFrame::showEvent(event);
}

// An exposure puts Qt's own copy of the window back on screen, whose picture is the one the box
// last painted: if the window system has copied a newer one over it since, that goes again.
bool PictureBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && paintedPicture != shown.cacheKey()) {
        staleArea |= pictureArea();
    }
    return QFrame::eventFilter(watched, event);
}

// The part of the inner area that the picture covers: it is drawn at natural size from the inner
// top-left corner and cut off at the inner edges.
QRect PictureBox::pictureArea() const
{
    const QRect inner = contentsRect();
    return QRect(inner.topLeft(), shown.deviceIndependentSize().toSize()).intersected(inner);
}

// The form's sunken two-line border, in whole logical pixels: the style's own drawing makes each
// line one device pixel wide on a scaled screen and leaves the rest of the border unpainted.
// From the outside in, the top and left lines are the dark and the shadow colours, the bottom and
// right ones the light and the midlight, each light line running the full length of its side.
void PictureBox::drawBorder(QPainter &painter) const
{
    const QPalette &colours = palette();
    QRect outer = rect();
    for (const auto &[topLeft, bottomRight] : {std::pair{colours.dark(), colours.light()},
                                               std::pair{colours.shadow(), colours.midlight()}}) {
        painter.fillRect(QRect(outer.left(), outer.top(), outer.width() - 1, 1), topLeft);
        painter.fillRect(QRect(outer.left(), outer.top(), 1, outer.height() - 1), topLeft);
        painter.fillRect(QRect(outer.left(), outer.bottom(), outer.width(), 1), bottomRight);
        painter.fillRect(QRect(outer.right(), outer.top(), 1, outer.height()), bottomRight);
        outer.adjust(1, 1, -1, -1);
    }
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!contentsRect().contains(event->rect())) {
        drawBorder(painter);
    }
    const QRect area = pictureArea();
    if (!area.contains(event->rect())) {
        painter.fillRect(contentsRect(), palette().window());
    }
    // The source is in the picture's own pixels, finer than the box's on a scaled screen.
    painter.drawPixmap(QRectF(area), shown,
                       QRectF(QPointF(0, 0), QSizeF(area.size()) * shown.devicePixelRatio()));
    // Qt puts what was painted on the window with this paint; the box's lower half lies beyond
    // the window's edge and is never painted. (Asking Qt for the visible region would allocate.)
    const QRect visible =
        rect().intersected(QRect(mapFrom(window(), QPoint(0, 0)), window()->size()));
    if (event->rect().contains(area.intersected(visible))) {
        paintedPicture = shown.cacheKey();
    }
    if (event->rect().contains(staleArea.intersected(visible))) {
        staleArea = QRect();
    }
}

// The X keyboard layer gives Ctrl+3 the text of Esc too, so the escape character is passed on
// only from the keys that mean it: Esc, and Ctrl+[ as terminals have it.
void PictureBox::keyPressEvent(QKeyEvent *event)
{
    const bool escapeKey =
        event->key() == Qt::Key_Escape ||
        (event->key() == Qt::Key_BracketLeft && event->modifiers() & Qt::ControlModifier);
    const QString text = event->text();
    if (text.isEmpty() && escapeKey) {
        emit keyPressed(escapeCharacter);
    }
    for (const QChar character : text) {
        if (character.unicode() != escapeCharacter || escapeKey) {
            emit keyPressed(character.unicode());
        }
    }
}

bool PictureBox::insidePicture(const QMouseEvent *event) const
{
    return contentsRect().contains(event->position().toPoint());
}

// Over the border nothing is reported, except while a button is held: then the box has the
// mouse captured and reports positions beyond its inner edges, negative ones included.
void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton && !insidePicture(event)) {
        return;
    }
    const QPointF units =
        CoordinateScale::unitsFromPixels(event->position() - QPointF(contentsRect().topLeft()));
    emit mouseMoved(float(units.x()), float(units.y()));
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        leftPressedInside = insidePicture(event);
    }
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const bool click = leftPressedInside && insidePicture(event) && !releaseEndsDoubleClick;
    leftPressedInside = false;
    releaseEndsDoubleClick = false;
    if (click) {
        emit clicked();
    }
}

// Qt delivers the second press of a double-click here instead of to mousePressEvent; its release
// is not a click of its own.
void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !insidePicture(event)) {
        return;
    }
    releaseEndsDoubleClick = true;
    emit doubleClicked();
}
