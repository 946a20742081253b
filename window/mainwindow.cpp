#include "window/mainwindow.h"

#include "engine/runtime.h"
#include "ui_form1.h"

#include <QCloseEvent>

MainWindow::MainWindow(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::Form1>())
{
    ui->setupUi(this);
    const std::array<const QLabel *, imageHolderCount> holders = {
        ui->Image1, ui->Image2, ui->Image3, ui->Image4,  ui->Image5,  ui->Image6,
        ui->Image7, ui->Image8, ui->Image9, ui->Image10, ui->Image11, ui->Image12};
    for (std::size_t i = 0; i < holders.size(); ++i) {
        const QPixmap pixmap = holders[i]->pixmap();
        if (pixmap.isNull()) {
            throw RunTimeError("the picture of " + holders[i]->objectName().toStdString() +
                               " does not decode");
        }
        holderPictures[i] = std::make_unique<const PixmapPicture>(pixmap);
    }
    ui->Picture1->setFocus();
}

MainWindow::~MainWindow() = default;

PictureBox *MainWindow::picture1() const
{
    return ui->Picture1;
}

const PixmapPicture &MainWindow::imageHolderPicture(int imageHolder) const
{
    return *holderPictures.at(std::size_t(imageHolder - 1));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closeRequested();
}
