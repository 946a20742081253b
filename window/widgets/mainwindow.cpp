#include "window/widgets/mainwindow.h"

#include "ui_mainwindow.h"
#include "window/widgets/picturebox.h"

#include <QCloseEvent>
#include <QRegion>

MainWindow::MainWindow(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    ui->pictureBox->setFocus();
    holders = {ui->Image1, ui->Image2, ui->Image3, ui->Image4,  ui->Image5,  ui->Image6,
               ui->Image7, ui->Image8, ui->Image9, ui->Image10, ui->Image11, ui->Image12};
}

MainWindow::~MainWindow() = default;

PictureBox *MainWindow::pictureBox() const
{
    return ui->pictureBox;
}

void MainWindow::setImageHolderPicture(int picture, const QPixmap &pixmap)
{
    holders.at(std::size_t(picture))->setPixmap(pixmap);
}

QPixmap MainWindow::imageHolderPicture(int picture) const
{
    return holders.at(std::size_t(picture))->pixmap();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closeRequested();
}

// A window given more room than the form's size (for a moment in a maximized or full-screen
// state, where the compositor insists on its own size) shows the form's picture box, cut to the
// form's size, in its middle on the form's background.
void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize form = minimumSize();
    const QSize room = size().expandedTo(form);
    const QPoint corner((room.width() - form.width()) / 2, (room.height() - form.height()) / 2);
    PictureBox *box = ui->pictureBox;
    if (box->pos() == corner) {
        return;
    }
    box->move(corner);
    if (corner.isNull()) {
        box->clearMask();
    } else {
        box->setMask(QRegion(QRect(QPoint(0, 0), form)));
    }
}
